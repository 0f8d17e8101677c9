// The control the windows use: the ComposantVideo operations on LecteurAVI and
// the picture it paints.
#include "OutilsVideo.h"
#include "media/fenetres/lecteurs/LecteurAVI.h"

#include <gtest/gtest.h>

namespace {

// Time only moves when a test moves `temps`, and playback only steps when avancer is called, so
// positions are exact.
class LecteurAVITest : public testing::Test
{
protected:
    void SetUp() override
    {
        lecteur.lecture().definirSourceTemps(&temps);
        // The factory returns an empty pointer, so playback runs with no sound device.
        lecteur.lecture().definirFabriqueSortie([] { return std::unique_ptr<SortieAudio>(); });
        lecteur.resize(320, 240);
    }
    SourceTempsManuelle temps;
    LecteurAVI lecteur;
    // The tests drive the player through ComposantVideo, as the windows do; `lecteur` stays
    // reachable for its own members.
    ComposantVideo& composant = lecteur;
};

TEST_F(LecteurAVITest, OperationsDuComposant)
{
    Annonces espion(&composant, &ComposantVideo::PositionChanged);
    const QString chemin = videoTest("msvideo1_pcm.avi");
    composant.setFileName(chemin);
    EXPECT_EQ(composant.fileName(), chemin);
    EXPECT_EQ(composant.length(), 59);
    EXPECT_EQ(composant.position(), 0);
    composant.setCommand(ComposantVideo::Lire);
    // At 10 frames a second, 0.4 s after Lire the position is 4. After Arreter, setPosition(25)
    // goes there and the next 0.4 s leaves it, so the spy sees 0, 4, 25.
    temps.us += 400000;
    lecteur.lecture().avancer();
    EXPECT_EQ(composant.position(), 4);
    composant.setCommand(ComposantVideo::Arreter);
    composant.setPosition(25);
    temps.us += 400000;
    lecteur.lecture().avancer();
    EXPECT_EQ(composant.position(), 25);
    EXPECT_EQ(espion.valeurs, (std::vector<int>{0, 4, 25}));

    // An empty name unloads the video: length and position fall back to 0.
    composant.setFileName("");
    EXPECT_EQ(composant.fileName(), "");
    EXPECT_EQ(composant.length(), 0);
    EXPECT_EQ(composant.position(), 0);
}

TEST_F(LecteurAVITest, FichierAbsentGardeSonNomEtNeMontreRien)
{
    const QString chemin = videoTest("absent.avi");
    composant.setFileName(chemin);
    // With a missing file, neither Lire nor setPosition may move anything, and the name is still
    // kept.
    composant.setCommand(ComposantVideo::Lire);
    composant.setPosition(3);
    EXPECT_EQ(composant.fileName(), chemin);
    EXPECT_EQ(composant.length(), 0);
    EXPECT_EQ(composant.position(), 0);
}

TEST_F(LecteurAVITest, LongueurEtPositionSurSeizeBits)
{
    composant.setFileName(videoTest("long.avi"));
    // long.avi is longer than 16 bits can count, so length and position stop at 32767.
    EXPECT_EQ(composant.length(), int16_t(32767));
    composant.setCommand(ComposantVideo::Arreter);
    composant.setPosition(32767);
    EXPECT_EQ(composant.position(), int16_t(32767));
}

// The picture fills the control, scaled; with the natural size it keeps its own
// size, centred, and the rest is black.
TEST_F(LecteurAVITest, ImageDansLeRectangleDuControle)
{
    composant.setFileName(videoTest("mjpeg_adpcm_ima.avi"));
    composant.setCommand(ComposantVideo::Arreter);
    composant.setPosition(37);

    struct Cas { const char* nom; bool naturelle; QSize controle; QRect image; };
    // In the natural cases the picture keeps a 160 × 120 size. It is centred in 400 × 300 at (120,
    // 90), and in 80 × 120 it shrinks to 80 × 60 with the same shape, centred at y 30.
    const Cas cas[] = {
        {"rempli", false, {320, 240}, {0, 0, 320, 240}},
        {"rempli, autre forme", false, {300, 100}, {0, 0, 300, 100}},
        {"naturelle", true, {400, 300}, {120, 90, 160, 120}},
        {"naturelle reduite", true, {80, 120}, {0, 30, 80, 60}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lecteur.resize(c.controle);
        composant.setNaturalSize(c.naturelle);
        composant.refresh();
        EXPECT_EQ(lecteur.rectangleImage(), c.image);
        const QImage vu = lecteur.grab().toImage();
        // The frame number is read only inside the expected rectangle, so a picture drawn anywhere
        // else fails the check.
        EXPECT_EQ(lireMotif(vu, c.image), 37);
        // Only with a left margin is there a strip outside the picture, and that strip must be
        // black.
        if (c.image.left() > 0) {
            EXPECT_EQ(vu.pixel(2, c.controle.height() / 2), qRgb(0, 0, 0));
        }
    }
}

} // namespace
