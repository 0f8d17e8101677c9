/*
 * Checks the helpers of FenetresLecon.h. fonduPause takes a position, a length and a start frame
 * and gives an end flag and an optional opacity. nomAnimation cuts a name out of a path. The
 * remaining functions place the video, floating and shared-screen windows for a given screen or
 * window size. Table cases run as gtest value parameters, and each is named by its nom field.
 */
#include "media/FenetresLecon.h"

#include <gtest/gtest.h>

// One fonduPause case. `fin` is compared with finVideo, and `opacite` with the returned opacity.
struct CasFondu
{
    const char* nom;
    int16_t position, longueur, depart;
    bool fin;
    int opacite; // -1: unchanged
};

class FonduPause : public ::testing::TestWithParam<CasFondu>
{};

TEST_P(FonduPause, FadesFromTheFifthFrameAfterTheMouseLeft)
{
    const auto& c = GetParam();
    const Fondu f = fonduPause(c.position, c.longueur, c.depart);
    EXPECT_EQ(f.finVideo, c.fin);
    // An empty optional maps to -1, so a single integer checks both whether an opacity is set and
    // its value.
    EXPECT_EQ(f.opacite.has_value() ? *f.opacite : -1, c.opacite);
}

// Opacity starts at 255 when position − depart reaches 5, then drops by 5 a frame: 10 gives 230
// and 47 gives 45. At 48, before 5, or when the position lies before depart, it is left unchanged.
// At the end, fin is set with 250.
INSTANTIATE_TEST_SUITE_P(
    Images, FonduPause,
    ::testing::Values(CasFondu{"UnderTheMouse", 100, 250, 100, false, -1},
                      CasFondu{"FourthFrameStillUnchanged", 104, 250, 100, false, -1},
                      CasFondu{"FifthFrameStarts", 105, 250, 100, false, 255},
                      CasFondu{"TenthFrame", 110, 250, 100, false, 230},
                      CasFondu{"FortySeventhFrameLowest", 147, 250, 100, false, 45},
                      CasFondu{"FortyEighthFrameKeeps", 148, 250, 100, false, -1},
                      CasFondu{"FrameZeroKeeps", 0, 250, 0, false, -1},
                      CasFondu{"SoughtBackwardKeeps", 20, 250, 200, false, -1},
                      CasFondu{"FarBackwardWrapsAndKeeps", 1, 32000, 32000, false, -1},
                      CasFondu{"EndNearlyOpaque", 250, 250, 240, true, 250},
                      CasFondu{"EndOfAnEmptyPlayer", 0, 0, 0, true, 250}),
    [](const auto& i) { return std::string(i.param.nom); });

// C01L02.avi is the last ten characters and C01L02 are its first six. A name shorter than that,
// such as T.swf, comes back whole, and an empty string stays empty.
TEST(NomAnimation, SixCharactersStartingTheLastTen)
{
    EXPECT_EQ(nomAnimation(QStringLiteral("/media/cdrom/COURS/anim/C01L02.avi")), QStringLiteral("C01L02"));
    EXPECT_EQ(nomAnimation(QStringLiteral("T.swf")), QStringLiteral("T.swf"));
    EXPECT_EQ(nomAnimation(QString()), QString());
}

struct CasVideoZoom
{
    const char* nom;
    QString document;
    QSize fenetre, ecran;
    QRect zoom, normale;
    bool naturelle;
};

class VideoZoom : public ::testing::TestWithParam<CasVideoZoom>
{};

// One document name drives both placements. In these cases a hyphen before the extension makes the
// normal placement equal to the zoom and turns off natural size.
TEST_P(VideoZoom, SizeFollowsTheDocumentsName)
{
    const auto& c = GetParam();
    EXPECT_EQ(placeVideoZoom(c.document, c.fenetre, c.ecran), c.zoom);
    const PlaceNormale n = placeVideoNormale(c.document, c.fenetre);
    EXPECT_EQ(n.place, c.normale);
    EXPECT_EQ(n.naturelle, c.naturelle);
}

// In the last case a 288-high window centres the 795-high video: (288 − 795) / 2 = -253.5, which
// becomes -253.
INSTANTIATE_TEST_SUITE_P(
    Documents, VideoZoom,
    ::testing::Values(
        CasVideoZoom{"UsualDocument", QStringLiteral("/c/C01L02-Saisir.pdf"), {1024, 768}, {1024, 768},
                     {112, 70, 800, 627}, {202, 153, 620, 462}, true},
        CasVideoZoom{"HyphenBeforeExtensionIsLarge", QStringLiteral("/c/C01L02-Saisir-.pdf"), {1280, 1024},
                     {1280, 1024}, {128, 114, 1024, 795}, {128, 114, 1024, 795}, false},
        CasVideoZoom{"LowerThirdWindowCentresTheLargeVideoInIt", QStringLiteral("x-.pdf"), {1024, 288}, {1024, 768},
                     {0, -253, 1024, 795}, {0, -253, 1024, 795}, false}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(VideoFlottante, FourThirdsOfTheBottomRightQuarter)
{
    // The bottom-right quarter, with odd sizes rounded down: a width of 1279 gives 639 wide
    // starting at 640.
    EXPECT_EQ(placeFenetreFlottante({1024, 768}), QRect(512, 384, 512, 384));
    EXPECT_EQ(placeFenetreFlottante({1279, 1023}), QRect(640, 512, 639, 511));
    EXPECT_EQ(hauteurVideoFlottante(512), 385);
    EXPECT_EQ(hauteurFenetreFlottante(400), 301);
    EXPECT_EQ(hauteurFlashFlottante(512), 368) << "512 / 1.344 - 200 twips";
    EXPECT_EQ(placeVideoMoyenne({1024, 768}), QRect(112, 70, 800, 627));
    EXPECT_EQ(placeVideoEcran({1280, 1024}), QRect(0, 0, 1280, 1024));
}

TEST(EcranPartage, ProgramAboveDocumentBelow)
{
    // On a 1024 × 768 screen the program gets the top 480 rows and the document the remaining 288
    // below them.
    EXPECT_EQ(placeLogicielAvecDocument({1024, 768}), QRect(0, 0, 1024, 480));
    EXPECT_EQ(placeDocumentBascule({1024, 768}), QRect(0, 480, 1024, 288));
    EXPECT_EQ(hauteurPanneauBascule({1024, 768}), 263);
    EXPECT_EQ(placeFenetrePause({1024, 768}, 96), QPoint(0, 768 - 96 - 27)) << "400 twips above the bottom";
}
