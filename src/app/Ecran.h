#pragma once
// The windows are drawn for a 1024 x 768 screen at 96 dpi (15 twips a pixel).
// These rules bring a design place or font to the real screen: a horizontal
// length of v twips becomes v / 15 x (screen width / 1024) pixels, a vertical
// one v / 15 x (screen height / 768), whatever the screen's dpi.
#include <QRectF>
#include <QSize>
#include <cstdint>

constexpr int largeurDessin = 1024;
constexpr int hauteurDessin = 768;
constexpr int twipsParPixel = 15;

struct EchelleEcran
{
    double fx = 1.0; // screen pixels per design pixel, horizontally
    double fy = 1.0; // and vertically

    explicit EchelleEcran(QSize ecran = QSize(largeurDessin, hauteurDessin))
        : fx(double(ecran.width()) / largeurDessin), fy(double(ecran.height()) / hauteurDessin)
    {
    }

    double x(double pixelsDessin) const { return pixelsDessin * fx; }
    double y(double pixelsDessin) const { return pixelsDessin * fy; }
    // A place given in design pixels.
    QRectF place(const QRectF& dessin) const
    {
        return QRectF(x(dessin.x()), y(dessin.y()), x(dessin.width()), y(dessin.height()));
    }
    // A place given in design twips.
    QRectF placeTwips(int gauche, int haut, int largeur, int hauteur) const
    {
        constexpr double t = twipsParPixel;
        return place(QRectF(gauche / t, haut / t, largeur / t, hauteur / t));
    }
    // A font keeps its design pixel height multiplied by the horizontal factor.
    double police(double pixelsDessin) const { return pixelsDessin * fx; }
};

// Twips of design to pixels of design.
constexpr double pixelsDeTwips(int twips) { return double(twips) / twipsParPixel; }

// A window's opacity is changed only for an alpha below 256, read as an
// unsigned 16-bit number: 256 and more, or a negative value, change nothing.
constexpr bool opaciteApplicable(int16_t alpha) { return uint16_t(alpha) < 256; }
