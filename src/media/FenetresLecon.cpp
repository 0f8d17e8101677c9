/*
 * Geometry and arithmetic for the windows that show the lesson beside the main window, with no
 * state of its own. Callers pass screen and window sizes in pixels and get rectangles, points,
 * heights, a caption name or a fade step back. Several rules hinge on a document whose name has
 * "-" as its fifth character from the end, which picks the large 1024 x 795 video size.
 */
#include "media/FenetresLecon.h"

#include "media/DispositionMedia.h"

#include <cmath>

QString nomAnimation(const QString& cheminAnimation)
{
    // Paths shorter than 10 characters start at 0: "abc.avi" gives "abc.av".
    const qsizetype debut = std::max<qsizetype>(0, cheminAnimation.size() - 10);
    return cheminAnimation.mid(debut, 6);
}

Fondu fonduPause(int16_t position, int16_t longueur, int16_t depart)
{
    Fondu f;
    // At the last frame finVideo is set and the opacity is 250; the fade below is skipped then.
    if (position == longueur) {
        f.finVideo = true;
        f.opacite = int16_t(250);
    }
    // Example: position 100, depart 60 gives c 40 and alpha 280 - 200 = 80; c 5 gives 255; c 4
    // gives 260, which is left alone; position 0 never fades.
    const auto c = int16_t(position - depart);
    if (position != longueur && position != 0 && c < 48) {
        // A 16-bit result: a large backward distance wraps, and anything
        // read as 256 or more leaves the opacity alone.
        const auto alpha = int16_t(280 - 5 * int(c));
        if (uint16_t(alpha) < 256)
            f.opacite = alpha;
    }
    return f;
}

namespace {
bool documentLarge(const QString& cheminDocument)
{
    // For "cours-.pdf" the character at size - 5 is the '-', so the document counts as large.
    return cheminDocument.size() >= 5 && cheminDocument.at(cheminDocument.size() - 5) == QLatin1Char('-');
}

// Integer halves: an area smaller than the rectangle gives negative coordinates.
QRect centre(QSize dans, int l, int h) { return QRect((dans.width() - l) / 2, (dans.height() - h) / 2, l, h); }
} // namespace

QRect placeVideoZoom(const QString& cheminDocument, QSize fenetre, QSize ecran)
{
    return documentLarge(cheminDocument) ? centre(fenetre, 1024, 795) : centre(ecran, 800, 627);
}

QRect placeVideoEcran(QSize ecran) { return QRect(QPoint(0, 0), ecran); }

QRect placeVideoMoyenne(QSize ecran) { return centre(ecran, 800, 627); }

PlaceNormale placeVideoNormale(const QString& cheminDocument, QSize fenetre)
{
    if (documentLarge(cheminDocument))
        return {centre(fenetre, 1024, 795), false};
    return {centre(fenetre, 620, 462), true};
}

QRect placeFenetreFlottante(QSize ecran)
{
    const int l = ecran.width() / 2, h = ecran.height() / 2;
    // Example: 1920 x 1080 gives (960, 540, 960, 540).
    return QRect(ecran.width() - l, ecran.height() - h, l, h);
}

int hauteurVideoFlottante(int largeurInterieure) { return int(std::lround(largeurInterieure / 1.33)); }

int hauteurFlashFlottante(int largeurInterieure)
{
    // Subtracts 200 twips as pixels (about 13.3): width 672 gives 500 - 13.33, rounded to 487.
    return int(std::lround(largeurInterieure / 1.344 - 200.0 / 15));
}

int hauteurFenetreFlottante(int largeur) { return int(std::lround(largeur / 1.33)); }

QRect placeLogicielAvecDocument(QSize ecran) { return QRect(0, 0, ecran.width(), ecran.height() * 5 / 8); }

QRect placeDocumentBascule(QSize ecran)
{
    const int haut = ecran.height() * 5 / 8;
    // With 1080 pixels high the program gets 675 and the document starts at 675 with 405; integer
    // division truncates both.
    return QRect(0, haut, ecran.width(), ecran.height() * 3 / 8);
}

// Truncated, not rounded: 1080 / 2.92 is 369.86, giving 369.
int hauteurPanneauBascule(QSize ecran) { return int(ecran.height() / 2.92); }

QPoint placeFenetrePause(QSize ecran, int hauteurFenetre)
{
    // 400 twips round to 27 pixels: a screen 1080 high and a window 96 high give y = 957.
    return QPoint(0, ecran.height() - hauteurFenetre - int(std::lround(form2::margeBas / 15.0)));
}
