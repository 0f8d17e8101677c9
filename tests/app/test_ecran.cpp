/*
 * Checks how a 1024×768 design measured in twips is fitted to the real screen, the guard on window
 * opacity, and the resizing of a whole widget tree. EchelleEcran is built from a screen size and
 * converts design rectangles and font sizes. The opacity helpers take only values from 0 to 255
 * once the value is read as an unsigned 16-bit number. adapterEcran must give the same geometry
 * however many times it runs.
 */
#include "app/Ecran.h"
#include "app/fenetres/AideFenetres.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

struct CasEchelle
{
    const char* nom;
    QSize ecran;
    // Design position and size in twips; 15 twips make one design pixel, so 1500 becomes 100 on
    // the design screen.
    int gauche, haut, largeur, hauteur; // twips
    QRectF attendu;                     // pixels
    // Expected pixel size of that font, scaled by the horizontal ratio only.
    double police;                      // a 11-pixel design font
};

class Echelle : public ::testing::TestWithParam<CasEchelle>
{};

TEST_P(Echelle, DesignTwipsBecomeScreenPixels)
{
    const auto& c = GetParam();
    const EchelleEcran e(c.ecran);
    const QRectF r = e.placeTwips(c.gauche, c.haut, c.largeur, c.hauteur);
    EXPECT_NEAR(r.x(), c.attendu.x(), 1e-9);
    EXPECT_NEAR(r.y(), c.attendu.y(), 1e-9);
    EXPECT_NEAR(r.width(), c.attendu.width(), 1e-9);
    EXPECT_NEAR(r.height(), c.attendu.height(), 1e-9);
    EXPECT_NEAR(e.police(11), c.police, 1e-9);
}

// The two axes scale apart. At 1280×1024, x scales by 1280/1024 = 1.25 and y by 1024/768 = 4/3, so
// 1500 twips (100 design pixels) become 125 and 133.33, and the font becomes 11 × 1.25 = 13.75. At
// 1920×768 only x grows, by 1.875.
INSTANTIATE_TEST_SUITE_P(
    Ecrans, Echelle,
    ::testing::Values(
        CasEchelle{"DesignScreenUnchanged", {1024, 768}, 1500, 1500, 3000, 450, {100, 100, 200, 30}, 11},
        CasEchelle{"Screen1280x1024", {1280, 1024}, 1500, 1500, 3000, 450, {125, 400.0 / 3, 250, 40}, 13.75},
        CasEchelle{"SmallerScreen", {800, 600}, 1536, 1152, 15360, 11520, {80, 60, 800, 600}, 11 * 800 / 1024.0},
        CasEchelle{"WideScreenStretchesOnlyAcross", {1920, 768}, 15, 15, 15, 15, {1.875, 1, 1.875, 1}, 20.625}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(Opacite, OnlyBelow256AsAnUnsigned16BitNumber)
{
    EXPECT_TRUE(opaciteApplicable(0));
    EXPECT_TRUE(opaciteApplicable(255));
    EXPECT_FALSE(opaciteApplicable(256));
    EXPECT_FALSE(opaciteApplicable(280));
    // The int -1 is seen as 65535 and refused like any value above 255.
    EXPECT_FALSE(opaciteApplicable(-1)) << "65535 unsigned";
    EXPECT_FALSE(opaciteApplicable(-200));
}

TEST(Opacite, AppliedToTheWindowOrLeftAlone)
{
    QWidget w;
    EXPECT_EQ(reglerOpacite(&w, 255), 0);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    EXPECT_EQ(reglerOpacite(&w, 45), 0);
    // 45 of 255 gives about 0.176; the window stores it only roughly, hence the loose tolerance.
    EXPECT_NEAR(w.windowOpacity(), 45 / 255.0, 1e-2);
    // A refused value returns 1 and leaves the opacity set by the previous call.
    EXPECT_EQ(reglerOpacite(&w, 256), 1);
    EXPECT_NEAR(w.windowOpacity(), 45 / 255.0, 1e-2) << "unchanged";
}

TEST(AdapterEcran, ScalesEveryControlOnceFromItsDesign)
{
    QWidget fenetre;
    auto* cadre = new QWidget(&fenetre);
    cadre->setGeometry(100, 50, 400, 300);
    auto* etiquette = new QLabel(cadre);
    etiquette->setGeometry(10, 20, 100, 30);
    QFont f = etiquette->font();
    f.setPixelSize(11);
    etiquette->setFont(f);

    // Built from the same screen size that adapterEcran uses, so the expected rectangles match its
    // own scaling.
    const QSize ecran = tailleEcran();
    const EchelleEcran e(ecran);
    // Two passes: the second must scale from each widget's stored design geometry, not from the
    // already scaled one, or sizes would grow with each call.
    for (int fois = 0; fois < 2; ++fois) {
        adapterEcran(&fenetre);
        EXPECT_EQ(fenetre.geometry(), QRect(QPoint(0, 0), ecran));
        EXPECT_EQ(cadre->geometry(), e.place(QRectF(100, 50, 400, 300)).toRect()) << "call " << fois;
        EXPECT_EQ(etiquette->geometry(), e.place(QRectF(10, 20, 100, 30)).toRect()) << "call " << fois;
        EXPECT_EQ(etiquette->font().pixelSize(), qRound(e.police(11)));
    }
}
