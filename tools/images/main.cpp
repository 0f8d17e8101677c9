// pedavin-images <dossier> : draws the program folder's pictures (splash,
// message box background and icons, answer buttons, hand pointer, the
// journal screen, the save reminder and the mail window, the exercise, the
// test launch and the cancellation window, the switch windows, the zoom's,
// pause and floating windows, with their buttons under the windows' hot
// zones).
// pedavin-images --icones <dossier> : draws the desktop's icon of the
// program (pedavin-48.png, pedavin-128.png, pedavin-256.png, pedavin.svg).
#include "Bascule.h"
#include "Dessin.h"
#include "Epreuves.h"
#include "journal/DispositionJournal.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdio>

namespace {

// Every picture starts here. Premultiplied ARGB lets antialiased edges blend, and the default
// transparent fill leaves unpainted pixels see-through in PNGs. icone and pageSombre pass black,
// so none of their pixels stays transparent.
QImage nouvelle(int l, int h, QColor fond = Qt::transparent)
{
    QImage img(l, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fond);
    return img;
}

// Qt picks the format from the extension. On failure the path goes to stderr and false comes back;
// main folds each result with &=, so one failed file does not stop the others.
bool enregistrer(const QImage &img, const QString &chemin)
{
    if (!img.save(chemin)) {
        std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(chemin));
        return false;
    }
    return true;
}

// A small spreadsheet sheet with a play triangle: the product's emblem.
void emblème(QPainter &p, QRectF r)
{
    // Saved here and restored at the end, so callers keep their pen and brush, and pageSombre and
    // iconeProgramme can draw over the emblem.
    p.save();
    p.setPen(QPen(QColor(20, 30, 45), 2));
    p.setBrush(QColor(245, 247, 250));
    p.drawRoundedRect(r, 6, 6);
    // The green header takes a fifth of the height. For splash's 78x70 sheet that is 14 px,
    // leaving 56 px for the grid rows.
    const qreal entete = r.height() * 0.2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 90));
    QPainterPath haut;
    // Inset by 1 px with a 5 px radius, so the band sits inside the 2 px border drawn with radius
    // 6.
    haut.addRoundedRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, entete), 5, 5);
    p.drawPath(haut);
    p.setPen(QPen(QColor(170, 180, 195), 1));
    // Three vertical lines split the sheet into four columns, starting under the header.
    for (int i = 1; i < 4; ++i) {
        const qreal x = r.left() + r.width() * i / 4.0;
        p.drawLine(QPointF(x, r.top() + entete), QPointF(x, r.bottom() - 2));
    }
    // Four horizontal lines split the body into five rows. With the 56 px body above, each row is
    // 11.2 px.
    for (int i = 1; i < 5; ++i) {
        const qreal y = r.top() + entete + (r.height() - entete) * i / 5.0;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
    // The play triangle's centre is pushed right and down by 12% of the size. Its half-height t is
    // 26% of the width, so a 78 px sheet gives t about 20.3 and a triangle about 40.6 px tall.
    const QPointF c = r.center() + QPointF(r.width() * 0.12, r.height() * 0.12);
    const qreal t = r.width() * 0.26;
    QPainterPath lecture;
    lecture.moveTo(c + QPointF(-t * 0.6, -t));
    lecture.lineTo(c + QPointF(t, 0));
    lecture.lineTo(c + QPointF(-t * 0.6, t));
    lecture.closeSubpath();
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(230, 120, 30));
    p.drawPath(lecture);
    p.restore();
}

QImage splash()
{
    // The splash is 311x205 and painted edge to edge. The transparent fill only matters if the
    // gradient fails.
    QImage img = nouvelle(311, 205);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 205);
    g.setColorAt(0, QColor(24, 44, 74));
    g.setColorAt(1, QColor(8, 14, 26));
    p.fillRect(img.rect(), g);
    // faint grid, the course player's spreadsheet theme
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // Grid every 24 px across and 16 px down, at alpha 18, so it stays faint.
    for (int x = 0; x < 311; x += 24) p.drawLine(x, 0, x, 205);
    for (int y = 0; y < 205; y += 16) p.drawLine(0, y, 311, y);
    p.setPen(QPen(QColor(230, 170, 60), 2));
    p.setBrush(Qt::NoBrush);
    // A 2 px pen on a rectangle inset by 1 keeps the whole stroke inside the image.
    p.drawRect(QRectF(1, 1, 309, 203));

    // The emblem fills the left part; the title text starts at x 112, just right of the emblem's
    // 100 px edge.
    emblème(p, QRectF(22, 38, 78, 70));

    p.setPen(Qt::white);
    p.setFont(fonte(44));
    p.drawText(QRectF(112, 36, 190, 54), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pedavin"));
    p.setPen(QColor(230, 170, 60));
    p.setFont(fonte(13, false));
    p.drawText(QRectF(114, 88, 190, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Lecteur de formations"));
    p.setPen(QPen(QColor(230, 170, 60, 160), 1));
    p.drawLine(22, 128, 289, 128);
    p.setPen(QColor(200, 210, 225));
    p.setFont(fonte(11, false));
    p.drawText(QRectF(22, 136, 267, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Formation professionnelle interactive"));
    p.setPen(QColor(140, 155, 175));
    p.setFont(fonte(10, false));
    p.drawText(QRectF(22, 176, 267, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Chargement du cours…"));
    p.drawText(QRectF(22, 176, 267, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("© Korval"));
    return img;
}

// The text area (60,45 228x78) stays one flat colour so yellow text reads on it.
QImage fondMessage()
{
    // One pixel wider and taller than the splash.
    QImage img = nouvelle(312, 206);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 206);
    g.setColorAt(0, QColor(34, 42, 58));
    g.setColorAt(1, QColor(12, 16, 24));
    p.fillRect(img.rect(), g);
    // A 22 px title bar holding the product name.
    p.fillRect(QRect(0, 0, 312, 22), QColor(20, 70, 120));
    p.setPen(Qt::white);
    p.setFont(fonte(11));
    p.drawText(QRect(10, 0, 200, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pedavin"));
    p.setPen(QPen(QColor(230, 170, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 310, 204));
    // icon slot and text area
    p.setPen(QPen(QColor(70, 85, 110), 1));
    p.setBrush(Qt::black);
    // Half-pixel coordinates put the 1 px stroke on pixel centres, so it is drawn crisp.
    p.drawRoundedRect(QRectF(13.5, 43.5, 38, 38), 4, 4);
    p.setBrush(QColor(16, 22, 32));
    // This rounded box runs from 56.5 to 291.5 across and 41.5 to 126.5 down. It encloses the
    // 60,45 228x78 text area with about 3.5 px to spare on each side.
    p.drawRoundedRect(QRectF(56.5, 41.5, 235, 85), 5, 5);
    p.setPen(QPen(QColor(70, 85, 110), 1));
    // A separator above the bottom strip of the box.
    p.drawLine(14, 184, 298, 184);
    return img;
}

void cadreArrondi(QPainter &p, QColor couleur)
{
    // A rounded frame from 2 to 30 inside a 32 px icon; the 2 px pen keeps it off the edges.
    p.setPen(QPen(couleur, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
}

QImage icone(int n)
{
    // The black background stays wherever a case paints nothing. Any n other than 0 to 3 gives a
    // plain black square.
    QImage img = nouvelle(32, 32, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 0: { // information
        // The "i" is a dot at (16,9), a stem, a left serif at the top of the stem and a foot bar.
        cadreArrondi(p, Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
        p.drawRect(QRectF(13.5, 13, 5, 12));
        p.drawRect(QRectF(11.5, 13, 4, 2.2));
        p.drawRect(QRectF(11.5, 23, 9, 2.4));
        break;
    }
    case 1: { // error
        // The highlight centre (12,11) is up and left of the disc centre (16,16), which gives the
        // disc a lit look.
        QRadialGradient rg(QPointF(12, 11), 18);
        rg.setColorAt(0, QColor(255, 90, 80));
        rg.setColorAt(1, QColor(170, 0, 0));
        p.setPen(QPen(QColor(110, 0, 0), 1));
        p.setBrush(rg);
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        p.setPen(QPen(QColor(200, 200, 200), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    }
    case 2: { // warning
        QPainterPath tri;
        tri.moveTo(16, 2);
        tri.lineTo(30.5, 29);
        tri.lineTo(1.5, 29);
        tri.closeSubpath();
        // Round joins keep the triangle's corners from spiking past the 32 px edge.
        p.setPen(QPen(QColor(150, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The exclamation bar narrows from 4 px at the top to 2 px at the bottom, above a dot at y
        // 25.
        QPainterPath barre;
        barre.moveTo(14, 10);
        barre.lineTo(18, 10);
        barre.lineTo(17, 21);
        barre.lineTo(15, 21);
        barre.closeSubpath();
        p.drawPath(barre);
        p.drawEllipse(QPointF(16, 25), 2, 2);
        break;
    }
    case 3: { // question
        cadreArrondi(p, Qt::white);
        p.setPen(QColor(170, 170, 170));
        p.setFont(fonte(24));
        // The glyph box starts at y 1, lowering the question mark by one pixel inside the frame.
        p.drawText(QRect(0, 1, 32, 31), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return img;
}

// 43 x 56 px: a pictogram disc above the answer word.
QImage bouton(const QString &mot, bool accepte)
{
    // Answer buttons are 43x56: a disc in the top part and the word below it.
    QImage img = nouvelle(43, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 56);
    g.setColorAt(0, QColor(70, 84, 108));
    g.setColorAt(1, QColor(28, 34, 46));
    p.setPen(QPen(QColor(150, 165, 190), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 42, 55), 6, 6);
    // The flag picks green with a tick or red with a cross. main pairs Ok and Oui with true,
    // Annuler and Non with false.
    const QColor teinte = accepte ? QColor(40, 170, 80) : QColor(200, 50, 40);
    // The highlight at (18,13) sits up and left of the disc centre (21.5,18.5).
    QRadialGradient rg(QPointF(18, 13), 16);
    rg.setColorAt(0, teinte.lighter(150));
    rg.setColorAt(1, teinte.darker(120));
    p.setPen(QPen(teinte.darker(170), 1));
    p.setBrush(rg);
    p.drawEllipse(QRectF(7.5, 4.5, 28, 28));
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (accepte) {
        p.drawPolyline(QPolygonF({QPointF(14, 19), QPointF(19.5, 24.5), QPointF(29, 12)}));
    } else {
        p.drawLine(QPointF(15.5, 12.5), QPointF(27.5, 24.5));
        p.drawLine(QPointF(27.5, 12.5), QPointF(15.5, 24.5));
    }
    // Words over four characters drop from size 11 to 9, so "Annuler" (7 letters) fits the 43 px
    // width while "Ok", "Oui" and "Non" keep 11.
    QFont f = fonte(mot.size() > 4 ? 9 : 11);
    p.setFont(f);
    p.setPen(QColor(255, 230, 120));
    // The word band spans y 35 to 53, below the disc, which ends at 32.5.
    p.drawText(QRectF(0, 35, 43, 18), Qt::AlignCenter, mot);
    return img;
}

// Pointing hand; its hot spot is the fingertip at (10, 1).
QImage main_()
{
    QImage img = nouvelle(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath m;
    // The outline starts at the left of the index finger and goes over its tip. The curve's top is
    // at y 1.6, and half the 1.3 px pen brings the drawn edge to about y 0.95, which matches the
    // hot spot's y 1.
    m.moveTo(8, 4);
    m.cubicTo(8, 0.8, 12, 0.8, 12, 4);   // index tip
    m.lineTo(12, 13);
    m.cubicTo(12, 10.5, 16, 10.5, 16, 13); // middle finger
    m.cubicTo(16, 10.8, 20, 10.8, 20, 14); // ring finger
    m.cubicTo(20, 12, 24, 12, 24, 15);     // little finger
    m.lineTo(24, 22);
    m.cubicTo(24, 26, 22, 28, 21, 30);
    m.lineTo(10, 30);
    // After the little finger and the wrist, the path comes back up the palm side and bulges out
    // to x 3.5 for the thumb.
    m.cubicTo(9, 27, 6, 24, 3.5, 20);      // palm side
    m.cubicTo(2, 17.5, 4.5, 15.5, 6.5, 17.5);
    m.lineTo(8, 19);
    m.closeSubpath();
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(m);
    p.setPen(QPen(Qt::black, 0.9));
    // Three short strokes mark the gaps between the fingers, from each finger's base downward.
    p.drawLine(QPointF(12, 13), QPointF(12, 18));
    p.drawLine(QPointF(16, 13), QPointF(16, 18));
    p.drawLine(QPointF(20, 14), QPointF(20, 18.5));
    return img;
}

// The journal windows: a dark page with an orange rule, as the message box.
QImage pageSombre(const QString &titre)
{
    // 1024x768, filled black before the gradient.
    QImage img = nouvelle(1024, 768, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0, QColor(30, 40, 58));
    g.setColorAt(1, QColor(10, 14, 22));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // Grid cells of 32x24 at alpha 10.
    for (int x = 0; x < 1024; x += 32) p.drawLine(x, 0, x, 768);
    for (int y = 0; y < 768; y += 24) p.drawLine(0, y, 1024, y);
    // A 64 px header band. The emblem spans x 24 to 74, and the title starts at 92.
    p.fillRect(QRect(0, 0, 1024, 64), QColor(20, 70, 120));
    emblème(p, QRectF(24, 10, 50, 44));
    p.setPen(Qt::white);
    p.setFont(fonte(26));
    p.drawText(QRect(92, 0, 700, 64), Qt::AlignLeft | Qt::AlignVCenter, titre);
    p.setPen(QPen(QColor(230, 170, 60), 3));
    // A 3 px pen at y 65 covers 63.5 to 66.5, so the orange rule overlaps the band's bottom edge.
    p.drawLine(0, 65, 1024, 65);
    return img;
}

// Uses the zone's four accessors as they are, with no scaling. By contrast, the notes column in
// fondRapport divides notesX and notesY by 15.
QRect pixels(const ZoneTwips &z) { return QRect(z.x(), z.y(), z.l(), z.h()); }

// A framed panel behind a group of controls, with its heading above.
void panneau(QPainter &p, QRect r, const QString &titre = QString())
{
    p.save();
    p.setPen(QPen(QColor(90, 110, 140), 1));
    p.setBrush(QColor(16, 22, 32, 220));
    // The half-pixel inset keeps the 1 px stroke inside r. The fill's alpha of 220 lets a little
    // of the page grid show through.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (!titre.isEmpty()) {
        p.setPen(QColor(230, 170, 60));
        p.setFont(fonte(12));
        // The heading sits in an 18 px strip ending 2 px above the panel. An empty title draws
        // nothing.
        p.drawText(QRect(r.x() + 8, r.y() - 20, r.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, titre);
    }
    p.restore();
}

// Imprimante and Imprimer share most of their drawing. Annuler and Effacer draw the same cross.
enum class Picto { Retour, Ouvrir, Enregistrer, PleinEcran, Courriel, Imprimante, Imprimer, Annuler, Liste, Effacer, PlusTard };

void pictogramme(QPainter &p, Picto quoi, QRectF r)
{
    p.save();
    const QPointF c = r.center();
    // Every coordinate below is a multiple of t, half the smaller side, measured from the centre,
    // so each shape scales to any rectangle.
    const qreal t = std::min(r.width(), r.height()) / 2;
    // The pen grows with the size but never goes under 1.5. For example, t 14 gives 2, and t 7
    // gives 1.5.
    p.setPen(QPen(Qt::white, std::max<qreal>(1.5, t / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (quoi) {
    // A bent arrow: up from the lower right, across to the left, with two head strokes.
    case Picto::Retour: {
        QPainterPath f;
        f.moveTo(c + QPointF(t * 0.7, t * 0.6));
        f.lineTo(c + QPointF(t * 0.7, -t * 0.1));
        f.lineTo(c + QPointF(-t * 0.6, -t * 0.1));
        p.drawPath(f);
        p.drawLine(c + QPointF(-t * 0.6, -t * 0.1), c + QPointF(-t * 0.2, -t * 0.5));
        p.drawLine(c + QPointF(-t * 0.6, -t * 0.1), c + QPointF(-t * 0.2, t * 0.3));
        break;
    }
    case Picto::Ouvrir:
        p.setBrush(QColor(230, 170, 60));
        // A folder outline with a tab at the top left, filled orange.
        p.drawPolygon(QPolygonF({c + QPointF(-t * 0.8, -t * 0.5), c + QPointF(-t * 0.2, -t * 0.5), c + QPointF(0, -t * 0.3),
                                 c + QPointF(t * 0.8, -t * 0.3), c + QPointF(t * 0.8, t * 0.6), c + QPointF(-t * 0.8, t * 0.6)}));
        break;
    case Picto::Enregistrer:
        p.setBrush(QColor(40, 120, 200));
        // A blue floppy with a label strip at the top and a shutter at the bottom.
        p.drawRoundedRect(QRectF(c - QPointF(t * 0.7, t * 0.7), QSizeF(t * 1.4, t * 1.4)), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c + QPointF(-t * 0.4, -t * 0.7), QSizeF(t * 0.8, t * 0.5)));
        p.drawRect(QRectF(c + QPointF(-t * 0.5, t * 0.15), QSizeF(t * 1.0, t * 0.5)));
        break;
    case Picto::PleinEcran:
        // A screen with an arrow pointing out to its lower right corner.
        p.drawRect(QRectF(c - QPointF(t * 0.75, t * 0.55), QSizeF(t * 1.5, t * 1.1)));
        p.drawLine(c + QPointF(-t * 0.3, -t * 0.2), c + QPointF(t * 0.3, t * 0.2));
        p.drawLine(c + QPointF(t * 0.3, t * 0.2), c + QPointF(t * 0.05, t * 0.2));
        p.drawLine(c + QPointF(t * 0.3, t * 0.2), c + QPointF(t * 0.3, t * 0.0));
        break;
    case Picto::Courriel:
        p.setBrush(QColor(250, 240, 210));
        p.drawRect(QRectF(c - QPointF(t * 0.8, t * 0.5), QSizeF(t * 1.6, t * 1.0)));
        // The flap is drawn with a thinner blue pen, t/8 with a floor of 1.5.
        p.setPen(QPen(QColor(20, 70, 120), std::max<qreal>(1.5, t / 8)));
        p.drawPolyline(QPolygonF({c + QPointF(-t * 0.8, -t * 0.5), c + QPointF(0, t * 0.1), c + QPointF(t * 0.8, -t * 0.5)}));
        break;
    case Picto::Imprimante:
    case Picto::Imprimer:
        p.setBrush(QColor(200, 205, 215));
        p.drawRect(QRectF(c + QPointF(-t * 0.8, -t * 0.2), QSizeF(t * 1.6, t * 0.7)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(c + QPointF(-t * 0.45, -t * 0.75), QSizeF(t * 0.9, t * 0.55)));
        // Imprimante adds an orange button on the body; Imprimer instead draws a sheet leaving the
        // bottom.
        if (quoi == Picto::Imprimante) {
            p.setBrush(QColor(230, 170, 60));
            p.drawEllipse(c + QPointF(t * 0.55, t * 0.55), t * 0.32, t * 0.32);
        } else {
            p.drawRect(QRectF(c + QPointF(-t * 0.45, t * 0.3), QSizeF(t * 0.9, t * 0.5)));
        }
        break;
    case Picto::Annuler:
    case Picto::Effacer:
        // A red cross with a heavier pen, t/5 with a floor of 2.
        p.setPen(QPen(QColor(255, 110, 90), std::max<qreal>(2, t / 5), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-t * 0.5, -t * 0.5), c + QPointF(t * 0.5, t * 0.5));
        p.drawLine(c + QPointF(t * 0.5, -t * 0.5), c + QPointF(-t * 0.5, t * 0.5));
        break;
    case Picto::Liste:
        for (int i = 0; i < 3; ++i) {
            // Three rows at -t/2, 0 and +t/2 around the centre, each a dot and a line.
            const qreal y = c.y() + (i - 1) * t * 0.5;
            p.drawPoint(QPointF(c.x() - t * 0.6, y));
            p.drawLine(QPointF(c.x() - t * 0.3, y), QPointF(c.x() + t * 0.7, y));
        }
        break;
    case Picto::PlusTard:
        // A clock face with hands pointing up and right.
        p.drawEllipse(c, t * 0.7, t * 0.7);
        p.drawLine(c, c + QPointF(0, -t * 0.45));
        p.drawLine(c, c + QPointF(t * 0.35, 0));
        break;
    }
    p.restore();
}

// A button drawn under a hot zone: a rounded face, its pictogram and a short word.
void bouton(QPainter &p, const ZoneTwips &z, Picto quoi, const QString &mot, QColor teinte = QColor(52, 86, 130))
{
    // Drawn on the zone's own rectangle, inset half a pixel, so the face lines up with the hot
    // zone.
    const QRectF r = QRectF(pixels(z)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, teinte.lighter(135));
    g.setColorAt(1, teinte.darker(140));
    p.setPen(QPen(QColor(200, 215, 235), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 5, 5);
    // Height of the word band: 32% of the height, capped at 13. A 40 px zone gives 12.8, and
    // anything from about 41 px up gives 13. An empty word gives 0, and the pictogram takes the
    // full height.
    const qreal bas = mot.isEmpty() ? 0 : std::min<qreal>(13, r.height() * 0.32);
    // The pictogram box is inset 4 px at the sides, 3 px at the top, and at the bottom by the word
    // band plus 1.
    pictogramme(p, quoi, r.adjusted(4, 3, -4, -bas - 1));
    if (!mot.isEmpty()) {
        p.setPen(QColor(255, 230, 120));
        // Faces wider than 60 px get an 11 point word, narrower ones 8.
        p.setFont(fonte(r.width() > 60 ? 11 : 8));
        p.drawText(QRectF(r.left(), r.bottom() - bas - 1, r.width(), bas), Qt::AlignCenter, mot);
    }
    p.restore();
}

QImage fondRapport()
{
    QImage img = pageSombre(QStringLiteral("Journal de formation"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 210, 225));
    p.setFont(fonte(13, false));
    p.drawText(QRect(92, 70, 900, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Votre parcours, vos notes : enregistrez, imprimez ou envoyez votre journal."));
    // Identity: headings over the three fields.
    const char *titres[] = {"Nom", "Prénom", "Classe / groupe"};
    // Reads identite[1] to [3] with titres[i-1]; identite[0] gets no heading here.
    for (int i = 1; i <= 3; ++i) {
        const QRect r = pixels(form6::identite[size_t(i)]);
        p.setPen(QColor(230, 170, 60));
        p.setFont(fonte(12));
        p.drawText(QRect(r.x(), r.y() - 20, r.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(titres[i - 1]));
    }
    // The panel reaches 6 px past the report zone on every side.
    panneau(p, pixels(form6::rapport).adjusted(-6, -6, 6, 6));
    // The scores column, left of the report.
    const QRect notes(form6::notesX[6] / 15 - 12, form6::notesY[0] / 15 - 30, 74, form6::notesY[9] / 15 - form6::notesY[0] / 15 + 56);
    panneau(p, notes);
    p.setPen(QColor(230, 170, 60));
    p.setFont(fonte(12));
    p.drawText(QRect(notes.x(), notes.y() + 4, notes.width(), 18), Qt::AlignCenter, QStringLiteral("Notes"));
    p.setPen(QPen(QColor(90, 110, 140), 1));
    // A divider 3 px above row 6 separates the first six rows from the rest.
    p.drawLine(notes.x() + 8, form6::notesY[6] / 15 - 3, notes.right() - 8, form6::notesY[6] / 15 - 3);

    bouton(p, form6::retour, Picto::Retour, QStringLiteral("Retour"));
    bouton(p, form6::ouvrir, Picto::Ouvrir, QStringLiteral("Ouvrir"));
    bouton(p, form6::enregistrer, Picto::Enregistrer, QStringLiteral("Enreg."));
    bouton(p, form6::pleinEcran, Picto::PleinEcran, QStringLiteral("Écran"));
    bouton(p, form6::courriel, Picto::Courriel, QStringLiteral("E-mail"));
    bouton(p, form6::imprimante, Picto::Imprimante, QStringLiteral("Choix"));
    bouton(p, form6::imprimer, Picto::Imprimer, QStringLiteral("Imprimer"));
    // The session cancel button gets a reddish face, unlike the default blue.
    bouton(p, form6::annulerSession, Picto::Annuler, QStringLiteral("Session"), QColor(130, 52, 52));

    panneau(p, pixels(form6::liste).adjusted(-6, -6, 6, 6));
    bouton(p, form6::afficherListe, Picto::Liste, QStringLiteral("Liste"));
    bouton(p, form6::effacerListe, Picto::Effacer, QStringLiteral("Vider"), QColor(130, 52, 52));
    // A blue band from 6 px above the chemin zone to the bottom. Its height is 768 - y + 6, so it
    // always reaches y 768.
    p.fillRect(QRect(0, form6::chemin.y() - 6, 1024, 768 - form6::chemin.y() + 6), QColor(20, 70, 120));
    return img;
}

QImage fondPrevenir()
{
    QImage img = pageSombre(QStringLiteral("Enregistrer le journal de formation"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect message = pixels(prevenir::message);
    // The frame is the union of the message and both button zones, grown by 30 px on each side.
    const QRect cadre = message.united(pixels(prevenir::plusTard)).united(pixels(prevenir::enregistrer)).adjusted(-30, -30, 30, 30);
    panneau(p, cadre);
    p.setPen(QColor(255, 230, 120));
    p.setFont(fonte(22));
    // The headline takes the top 44 px of the message zone. The body starts 54 px down and wraps
    // within the rest.
    p.drawText(QRect(message.x(), message.y(), message.width(), 44), Qt::AlignCenter,
               QStringLiteral("Pensez à enregistrer votre journal !"));
    p.setPen(QColor(220, 228, 240));
    p.setFont(fonte(15, false));
    p.drawText(QRect(message.x(), message.y() + 54, message.width(), message.height() - 54), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Votre parcours n'est encore enregistré dans aucun fichier.\n"
                              "Enregistré, il vous permettra de reprendre votre formation\n"
                              "à la prochaine session et de l'envoyer à votre formateur."));
    bouton(p, prevenir::plusTard, Picto::PlusTard, QStringLiteral("Plus tard"));
    // The save button is green, to stand apart from "Plus tard".
    bouton(p, prevenir::enregistrer, Picto::Enregistrer, QStringLiteral("Enreg."), QColor(40, 130, 70));
    return img;
}

QImage fondMail()
{
    QImage img = pageSombre(QStringLiteral("Envoi du journal par e-mail"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(200, 210, 225));
    p.setFont(fonte(13, false));
    p.drawText(QRect(92, 70, 900, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Votre journal part en pièce jointe vers votre formateur."));
    // The identity panel runs from 14 px above and left of the first heading to 14 px below and
    // right of identite[2].
    panneau(p, QRect(pixels(fenetreMail::titresIdentite[0]).topLeft() - QPoint(14, 14),
                     pixels(fenetreMail::identite[2]).bottomRight() + QPoint(14, 14)));
    // This panel keeps only 5 px below the file zone.
    panneau(p, QRect(pixels(fenetreMail::titreDestinataire).topLeft() - QPoint(14, 14),
                     pixels(fenetreMail::fichier).bottomRight() + QPoint(14, 5)));
    // An extra 22 px on top leaves room above the message zone.
    panneau(p, pixels(fenetreMail::message).adjusted(-10, -22, 10, 10));
    bouton(p, fenetreMail::envoyer, Picto::Courriel, QStringLiteral("Envoyer"), QColor(40, 130, 70));
    bouton(p, fenetreMail::fermer, Picto::Retour, QStringLiteral("Fermer"));
    return img;
}

// The desktop icon on a 100-unit square: the splash's emblem on its night
// blue, framed in its gold. Drawn through the painter's scale, so the PNG
// sizes and the SVG are one drawing.
void iconeProgramme(QPainter &p, qreal cote)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The whole drawing is in 100-unit space. At 48 px the scale is 0.48, so the 89-unit square is
    // about 42.7 px and the 3-unit pen about 1.44 px.
    p.scale(cote / 100, cote / 100);
    QLinearGradient g(0, 4, 0, 96);
    g.setColorAt(0, QColor(36, 62, 100));
    g.setColorAt(1, QColor(8, 14, 26));
    p.setPen(QPen(QColor(230, 170, 60), 3));
    p.setBrush(g);
    // Inset 5.5 with a 3-unit pen, the stroke stays between 4 and 96.
    p.drawRoundedRect(QRectF(5.5, 5.5, 89, 89), 18, 18);
    emblème(p, QRectF(13, 17, 74, 66));
    p.restore();
}

bool enregistrerIcones(const QDir &sortie)
{
    bool ok = true;
    for (int cote : {48, 128, 256}) {
        QImage img = nouvelle(cote, cote);
        QPainter p(&img);
        iconeProgramme(p, cote);
        // The painter is ended before saving so the image is finished. Each size is drawn anew
        // rather than scaled down.
        p.end();
        ok &= enregistrer(img, sortie.filePath(QStringLiteral("pedavin-%1.png").arg(cote)));
    }
    QSvgGenerator svg;
    svg.setFileName(sortie.filePath(QStringLiteral("pedavin.svg")));
    // Size and viewBox are both 256, so drawing at 256 maps one unit to one pixel.
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Pedavin"));
    QPainter p;
    // If the SVG cannot be opened the function returns false without drawing it, even when the
    // PNGs were written.
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(svg.fileName()));
        return false;
    }
    iconeProgramme(p, 256);
    // The painter's destructor ends painting as it leaves scope, completing the SVG. Only begin's
    // result is checked.
    return ok;
}

bool enregistrerJpeg(const QImage &img, const QString &chemin)
{
    // JPEG has no alpha, so the image is converted to RGB32 first; 90 is the quality.
    if (!img.convertToFormat(QImage::Format_RGB32).save(chemin, "JPG", 90)) {
        std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(chemin));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Unless a platform is already set, the offscreen one lets this run with no display.
    // QGuiApplication is still built for fonts and painting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Icon mode needs exactly two arguments after the program name, the first being "--icones".
    const bool icones = argc == 3 && qstrcmp(argv[1], "--icones") == 0;
    if (argc != 2 && !icones) {
        std::fprintf(stderr, "usage : pedavin-images <dossier de sortie>\n"
                             "        pedavin-images --icones <dossier de sortie>\n");
        // Wrong arguments return 2, unlike the 1 used for write failures.
        return 2;
    }
    if (icones) {
        const QDir sortie(QString::fromLocal8Bit(argv[2]));
        return QDir().mkpath(sortie.path()) && enregistrerIcones(sortie) ? 0 : 1;
    }
    const QDir sortie(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(sortie.path()))
        return 1;
    // Every file is attempted; ok only records whether any failed.
    bool ok = enregistrer(splash(), sortie.filePath("splash.png"));
    ok &= enregistrer(fondMessage(), sortie.filePath("fond-message.png"));
    for (int n = 0; n < 4; ++n)
        ok &= enregistrer(icone(n), sortie.filePath(QStringLiteral("icone%1.png").arg(n)));
    ok &= enregistrer(bouton("Ok", true), sortie.filePath("bouton-ok.png"));
    ok &= enregistrer(bouton("Annuler", false), sortie.filePath("bouton-annuler.png"));
    ok &= enregistrer(bouton("Oui", true), sortie.filePath("bouton-oui.png"));
    ok &= enregistrer(bouton("Non", false), sortie.filePath("bouton-non.png"));
    ok &= enregistrer(main_(), sortie.filePath("main.png"));
    ok &= enregistrerJpeg(fondRapport(), sortie.filePath("fond rapport.jpg"));
    ok &= enregistrerJpeg(fondPrevenir(), sortie.filePath("fond mess prevenir.jpg"));
    ok &= enregistrerJpeg(fondMail(), sortie.filePath("fond mess mail.jpg"));
    ok &= enregistrerJpeg(fondExercice(), sortie.filePath("exo1.jpg"));
    ok &= enregistrerJpeg(fondLancementTest(), sortie.filePath("lancetest.jpg"));
    ok &= enregistrerJpeg(fondDeblocage(), sortie.filePath("deblocage.jpg"));
    ok &= enregistrerJpeg(fondChoixLogiciel(), sortie.filePath("bascule.jpg"));
    ok &= enregistrerJpeg(fondLogicielAbsent(), sortie.filePath("lance2.jpg"));
    // One pause background per state, each to its own file.
    ok &= enregistrerJpeg(fondPause(EtatPause::Repos), sortie.filePath("bascoff.jpg"));
    ok &= enregistrerJpeg(fondPause(EtatPause::Retour), sortie.filePath("bascon.jpg"));
    ok &= enregistrerJpeg(fondPause(EtatPause::Document), sortie.filePath("bascpdf.jpg"));
    ok &= enregistrerJpeg(fondPause(EtatPause::Video), sortie.filePath("bascavi.jpg"));
    ok &= enregistrerJpeg(fondControleZoom(), sortie.filePath("zoom.jpg"));
    ok &= enregistrerJpeg(fondZoom(), sortie.filePath("fondzoom2.jpg"));
    return ok ? 0 : 1;
}
