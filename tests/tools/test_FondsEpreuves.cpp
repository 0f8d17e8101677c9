// The assessment windows' buttons are transparent hot zones over their
// backgrounds: each background must show a button exactly where each zone is.
#include "assessment/DispositionEpreuves.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Builds the rectangle straight from x, y, l and h, without scaling, to match the pixels of the
// 1024x768 backgrounds.
QRect rect(const ZoneTwips& z) { return QRect(z.x(), z.y(), z.l(), z.h()); }

// Sum of the absolute channel differences: 0 for equal colours, up to 765 for black against white.
int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Mean colour step across the zone's outline: the pixel just inside each edge
// against the pixel 3 px outside.
double contrasteDuBord(const QImage& img, const QRect& r)
{
    long total = 0, n = 0;
    auto mesurer = [&](QPoint dedans, QPoint dehors) {
        // Outside points that fall off the image are skipped, so a zone on the picture border
        // reads nothing out of range.
        if (!img.rect().contains(dehors))
            return;
        total += difference(img.pixel(dedans), img.pixel(dehors));
        ++n;
    };
    // Each edge is sampled from 4 px after its start to 4 px before its end, so corner pixels are
    // left out.
    for (int x = r.left() + 4; x <= r.right() - 4; ++x) {
        mesurer({x, r.top()}, {x, r.top() - 3});
        mesurer({x, r.bottom()}, {x, r.bottom() + 3});
    }
    for (int y = r.top() + 4; y <= r.bottom() - 4; ++y) {
        mesurer({r.left(), y}, {r.left() - 3, y});
        mesurer({r.right(), y}, {r.right() + 3, y});
    }
    // A zone with no sample reports 0, which fails the > 120 check.
    return n ? double(total) / n : 0;
}

// Spread of the luminance inside the zone: a pictogram, not a flat surface.
double detailInterieur(const QImage& img, const QRect& r)
{
    // The 3 px inset keeps the button's own outline out of the measure.
    const QRect dedans = r.adjusted(3, 3, -3, -3);
    double somme = 0, carres = 0;
    int n = 0;
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x) {
            const double l = qGray(img.pixel(x, y));
            somme += l;
            carres += l * l;
            ++n;
        }
    const double m = somme / n;
    // Standard deviation as sqrt(mean of squares - square of mean). A flat fill gives 0, so the >
    // 12 threshold asks for real contrast inside.
    return std::sqrt(carres / n - m * m);
}

struct Fond
{
    const char* nom;
    QString chemin;
    std::vector<ZoneTwips> zones;
};

std::vector<Fond> fonds()
{
    const QString cours = QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/COURS-TABLEUR/fonds/");
    const QString images = QStringLiteral(PEDAVIN_SOURCE_DIR "/assets/images/");
    std::vector<Fond> f;
    // All five questionnaire backgrounds carry the same five zones: the three travail::commandes,
    // corriger and quitter.
    const char* qcm[] = {"QCM1", "QCM2", "QCM3", "QCM4", "QCM5"};
    for (int n = 1; n <= 5; ++n)
        f.push_back({qcm[n - 1], cours + QStringLiteral("QCM%1.jpg").arg(n),
                     {travail::commandes[0], travail::commandes[1], travail::commandes[2], travail::corriger,
                      travail::quitter}});
    f.push_back({"exo1", images + QStringLiteral("exo1.jpg"),
                 {exo1::zonesReponse[0], exo1::zonesReponse[1], exo1::zonesReponse[2], exo1::retour}});
    f.push_back({"lancetest", images + QStringLiteral("lancetest.jpg"), {form7::demarrer, form7::fermer}});
    return f;
}
} // namespace

TEST(FondsEpreuves, EachHotZoneLiesOnADrawnButton)
{
    for (const Fond& f : fonds()) {
        SCOPED_TRACE(f.nom);
        // Converted so every background is read in one 32-bit RGB format whatever the JPEG decoded
        // to.
        const QImage img = QImage(f.chemin).convertToFormat(QImage::Format_RGB32);
        // ASSERT ends the test here, since every zone is placed for a 1024 by 768 background.
        ASSERT_EQ(img.size(), QSize(1024, 768));
        for (const ZoneTwips& z : f.zones) {
            const QRect r = rect(z);
            SCOPED_TRACE(testing::Message() << r.x() << "," << r.y());
            EXPECT_GT(contrasteDuBord(img, r), 120) << "the button's edge does not follow the zone";
            EXPECT_GT(detailInterieur(img, r), 12) << "no pictogram inside the zone";
        }
    }
}

TEST(FondsEpreuves, TheCancellationWindowsPictureCoversItsTallerSize)
{
    const QImage img(QStringLiteral(PEDAVIN_SOURCE_DIR "/assets/images/deblocage.jpg"));
    // The image covers the enlarged window. Its height is hauteur plus hauteur / diviseurAgrandi,
    // then divided by 15 and rounded; its width is largeur / 15.
    EXPECT_EQ(img.size(), QSize(passwordin::largeur / 15,
                                qRound((passwordin::hauteur + passwordin::hauteur / passwordin::diviseurAgrandi) / 15)));
}
