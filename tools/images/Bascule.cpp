/*
 * Paints the background pictures for the program-switch windows and for the lesson's pause and
 * zoom windows. Each picture is a QImage whose buttons sit exactly on the hot zones that zone()
 * reads from the choixLogiciel, lanceLogiciel, form2 and teozoom layouts. Each public function
 * opens its own QPainter on a fresh image and fills it with a gradient. Then, for each button,
 * face() paints the plate, mot() writes the caption at its foot and returns the space left above
 * it, and a pictogram helper fills that space. The helpers keep no state, and every call sets its
 * own pen and brush before drawing.
 */
#include "Bascule.h"
#include "Dessin.h"

#include "external/DispositionBascule.h"
#include "media/DispositionMedia.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Round caps and joins keep thick pictogram strokes free of square ends; the default colour is a
// near white for dark button faces.
QPen trait(double l, QColor c = QColor(250, 250, 250))
{
    return QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Vertical gradient only: both ends of the gradient line share r's left x, so the colour changes
// from the top edge to the bottom edge.
void degrade(QPainter &p, QRectF r, QColor haut, QColor bas)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    p.fillRect(r, g);
}

// A raised button face filling the hot zone; pressed, it lights up.
void face(QPainter &p, QRectF r, QColor teinte, bool enfonce = false)
{
    // Pressed, the tint is replaced by orange and the gradient is flipped, dark on top and light
    // below, so the plate reads as sunk rather than raised; the border also turns pale yellow.
    const QColor t = enfonce ? QColor(230, 150, 40) : teinte;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, enfonce ? t.darker(130) : t.lighter(140));
    g.setColorAt(1, enfonce ? t.lighter(120) : t.darker(140));
    p.setPen(QPen(enfonce ? QColor(255, 230, 150) : QColor(220, 230, 245), 1));
    p.setBrush(g);
    // Inset by half a pixel so the 1-pixel pen falls on whole pixels inside the zone instead of
    // straddling its edge.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// A short word at the bottom of a button, the pictogram's area above it.
QRectF mot(QPainter &p, QRectF r, const QString &texte, int taille)
{
    // The caption band is the font size plus 3 pixels, ending 1 pixel above the zone's bottom. For
    // example, taille 9 in a zone 60 high from y 0 gives a band from y 47 to 59. The returned area
    // then runs from y 3 to 47, 3 pixels in from each side, so the pictogram stops where the
    // caption starts.
    const double h = taille + 3;
    p.setPen(QColor(255, 235, 140));
    p.setFont(fonte(taille));
    p.drawText(QRectF(r.left(), r.bottom() - h - 1, r.width(), h), Qt::AlignCenter, texte);
    return r.adjusted(3, 3, -3, -h - 1);
}

void fenetrePicto(QPainter &p, QRectF r, QColor barre)
{
    p.setPen(trait(1.5));
    p.setBrush(QColor(245, 247, 250));
    p.drawRect(r);
    // The title bar covers the top 22 percent of the frame's height; it is filled after the frame,
    // so it paints over the frame's top border line.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22), barre);
}

void retourPicto(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    // t is half the smaller side, so the arrow stays inside r whatever its proportions; the pen is
    // a quarter of t but never under 2 pixels.
    const double t = std::min(r.width(), r.height()) / 2;
    p.setPen(trait(std::max(2.0, t / 4)));
    // The path goes up the right side and then across to the left; the two lines after it form the
    // arrowhead at that left end.
    QPainterPath f;
    f.moveTo(c + QPointF(t * 0.8, t * 0.6));
    f.lineTo(c + QPointF(t * 0.8, -t * 0.1));
    f.lineTo(c + QPointF(-t * 0.6, -t * 0.1));
    p.drawPath(f);
    p.drawLine(c + QPointF(-t * 0.6, -t * 0.1), c + QPointF(-t * 0.15, -t * 0.55));
    p.drawLine(c + QPointF(-t * 0.6, -t * 0.1), c + QPointF(-t * 0.15, t * 0.35));
}

void documentPicto(QPainter &p, QRectF r)
{
    // The page is three quarters as wide as it is tall, centred horizontally and as tall as r;
    // three ruled lines sit at the quarter heights, 2 pixels in from each side.
    const double h = r.height(), l = h * 0.75;
    const QRectF page(r.center().x() - l / 2, r.top(), l, h);
    p.setPen(trait(1.2, QColor(30, 40, 60)));
    p.setBrush(Qt::white);
    p.drawRect(page);
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(page.left() + 2, page.top() + h * i / 4), QPointF(page.right() - 2, page.top() + h * i / 4));
}

void filmPicto(QPainter &p, QRectF r)
{
    // The strip is 1.4 times as wide as it is tall and centred on r. It has four sprocket holes
    // along each edge, each l/8 wide and l/4 apart, and an orange play triangle in the middle.
    const double h = r.height(), l = h * 1.4;
    const QRectF f(r.center().x() - l / 2, r.top(), l, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 35));
    p.drawRect(f);
    p.setBrush(QColor(240, 240, 240));
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(f.left() + 1 + i * l / 4, f.top() + 1, l / 8, h * 0.15));
        p.drawRect(QRectF(f.left() + 1 + i * l / 4, f.bottom() - 1 - h * 0.15, l / 8, h * 0.15));
    }
    p.setBrush(QColor(230, 120, 30));
    const QPointF c = f.center();
    const double t = h * 0.25;
    p.drawPolygon(QPolygonF{c + QPointF(-t * 0.7, -t), c + QPointF(t, 0), c + QPointF(-t * 0.7, t)});
}

void lecturePicto(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    // t is 0.32 of the smaller side, so the disc's radius of 1.5 t is 0.48 of it and stays inside
    // r.
    const double t = std::min(r.width(), r.height()) * 0.32;
    p.setPen(trait(1));
    p.setBrush(QColor(60, 190, 90));
    p.drawEllipse(c, t * 1.5, t * 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{c + QPointF(-t * 0.55, -t * 0.85), c + QPointF(t, 0), c + QPointF(-t * 0.55, t * 0.85)});
}

void croixPicto(QPainter &p, QRectF r, QColor c = QColor(255, 110, 90))
{
    const QPointF m = r.center();
    const double t = std::min(r.width(), r.height()) * 0.32;
    // Stroke width follows the size at a third of t, with a floor of 2.5 pixels for small zones.
    p.setPen(trait(std::max(2.5, t / 3), c));
    p.drawLine(m + QPointF(-t, -t), m + QPointF(t, t));
    p.drawLine(m + QPointF(t, -t), m + QPointF(-t, t));
}

void cochePicto(QPainter &p, QRectF r)
{
    const QPointF m = r.center();
    const double t = std::min(r.width(), r.height()) * 0.35;
    // A floor of 3 pixels keeps the tick visible on small buttons; the points make a short stroke
    // down and a long one up to the right.
    p.setPen(trait(std::max(3.0, t / 3), QColor(120, 230, 120)));
    p.drawPolyline(QPolygonF{m + QPointF(-t, 0), m + QPointF(-t * 0.3, t * 0.7), m + QPointF(t, -t * 0.7)});
}

// Two overlapping windows with an arrow: going over to the other program.
void basculePicto(QPainter &p, QRectF r)
{
    // t is the smaller side of r. The back window a is 0.6 t by 0.45 t, and the front one is the
    // same frame moved 0.3 t right and 0.35 t down. The arrow joins their centres, and two short
    // strokes, left and up, make its head point down and right.
    const double t = std::min(r.width(), r.height());
    const QRectF a(r.center().x() - t * 0.45, r.center().y() - t * 0.4, t * 0.6, t * 0.45);
    fenetrePicto(p, a, QColor(40, 140, 90));
    fenetrePicto(p, a.translated(t * 0.3, t * 0.35), QColor(40, 100, 180));
    p.setPen(trait(2, QColor(255, 200, 80)));
    const QPointF d = a.center(), f = a.translated(t * 0.3, t * 0.35).center();
    p.drawLine(d, f);
    p.drawLine(f, f + QPointF(-t * 0.12, 0));
    p.drawLine(f, f + QPointF(0, -t * 0.12));
}

void ecranPicto(QPainter &p, QRectF r, double part)
{
    p.setPen(trait(1.2));
    p.setBrush(Qt::NoBrush);
    // part is the fraction of the inner screen that the orange block covers: 1.0 fills it, and 0.5
    // leaves a centred block half as wide and half as tall.
    const QRectF e = r.adjusted(1, 1, -1, -1);
    p.drawRect(e);
    const QRectF v(e.center().x() - e.width() * part / 2, e.center().y() - e.height() * part / 2, e.width() * part,
                   e.height() * part);
    p.fillRect(v, QColor(230, 120, 30));
}
} // namespace

QImage fondChoixLogiciel()
{
    const QRectF f = zone(choixLogiciel::fenetre);
    // The picture takes the window zone's size.
    QImage img(int(f.width()), int(f.height()), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    degrade(p, f, QColor(30, 45, 70), QColor(8, 12, 20));
    p.setPen(QPen(QColor(230, 170, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.adjusted(1, 1, -1, -1));
    p.setPen(Qt::white);
    p.setFont(fonte(15));
    p.drawText(QRectF(0, 8, f.width(), 22), Qt::AlignCenter, QStringLiteral("Basculer dans un logiciel"));
    p.setPen(QColor(200, 210, 225));
    p.setFont(fonte(11, false));
    p.drawText(QRectF(0, 32, f.width(), 18), Qt::AlignCenter, QStringLiteral("Choisissez le logiciel à utiliser :"));
    // A single black well sits behind the software options, made from the union of the option 0
    // and option 4 zones and padded 10 pixels sideways and 6 vertically.
    const QRectF options = zone(choixLogiciel::option(0)).united(zone(choixLogiciel::option(4))).adjusted(-10, -6, 10, 6);
    p.fillRect(options, Qt::black);
    p.setPen(QPen(QColor(90, 110, 140), 1));
    p.drawRect(options);
    const QRectF ok = zone(choixLogiciel::confirmer), non = zone(choixLogiciel::fermer);
    face(p, ok, QColor(40, 130, 70));
    // mot() draws the caption and returns the space above it, which the pictogram then fills.
    cochePicto(p, mot(p, ok, QStringLiteral("Basculer"), 9));
    face(p, non, QColor(130, 52, 52));
    croixPicto(p, mot(p, non, QStringLiteral("Fermer"), 9), Qt::white);
    return img;
}

QImage fondLogicielAbsent()
{
    // Fixed at the 1024 x 768 design size, whereas the other windows take their window zone's
    // size.
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    degrade(p, QRectF(0, 0, 1024, 768), QColor(12, 18, 30), Qt::black);
    const QRectF nom = zone(lanceLogiciel::nom);
    // The frame starts from a zero-height strip 424 pixels wide at x 300, 110 pixels above the
    // name field. It is then grown to take in both buttons, plus 24 pixels below them, which
    // leaves room above the name for the title band and the message.
    const QRectF cadre = QRectF(300, nom.top() - 110, 424, 0).united(zone(lanceLogiciel::reduire))
                             .united(zone(lanceLogiciel::revenir)).adjusted(0, 0, 0, 24);
    p.setPen(QPen(QColor(230, 170, 60), 2));
    p.setBrush(QColor(22, 34, 52));
    p.drawRoundedRect(cadre, 10, 10);
    // The title band is 44 pixels tall and drawn 1 pixel in, so the frame's rounded border stays
    // visible around it.
    p.fillRect(QRectF(cadre.left() + 1, cadre.top() + 1, cadre.width() - 2, 44), QColor(20, 70, 120));
    p.setPen(Qt::white);
    p.setFont(fonte(20));
    p.drawText(QRectF(cadre.left(), cadre.top(), cadre.width(), 46), Qt::AlignCenter,
               QStringLiteral("Présence de l'application ..."));
    p.setPen(QColor(220, 228, 240));
    p.setFont(fonte(14, false));
    p.drawText(QRectF(cadre.left(), nom.top() - 50, cadre.width(), 40), Qt::AlignCenter,
               QStringLiteral("Cette application n'est pas ouverte :"));
    // A light field behind the name zone, 6 pixels wider and 4 taller on each side.
    p.fillRect(nom.adjusted(-6, -4, 6, 4), QColor(245, 245, 245));
    const QRectF ok = zone(lanceLogiciel::reduire), retour = zone(lanceLogiciel::revenir);
    face(p, ok, QColor(40, 130, 70));
    // The space mot() leaves above "Réduire" holds a large "OK" instead of a pictogram.
    const QRectF ici = mot(p, ok, QStringLiteral("Réduire"), 10);
    p.setPen(Qt::white);
    p.setFont(fonte(24));
    p.drawText(ici, Qt::AlignCenter, QStringLiteral("OK"));
    face(p, retour, QColor(52, 86, 130));
    retourPicto(p, mot(p, retour, QStringLiteral("Formation"), 10));
    return img;
}

QImage fondPause(EtatPause etat)
{
    const QRectF f = zone(form2::fenetre);
    QImage img(int(f.width()), int(f.height()), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    degrade(p, f, QColor(30, 60, 100), QColor(10, 20, 36));
    p.setPen(QPen(QColor(230, 170, 60), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f.adjusted(1, 1, -1, -1));
    // Strips under the texts and the slider.
    p.fillRect(zone(form2::legende).united(zone(form2::image)).adjusted(-2, -1, 2, 1), QColor(10, 14, 22));
    p.fillRect(zone(form2::titre), QColor(14, 24, 38));
    p.setPen(QPen(QColor(90, 110, 140), 1));
    // The slider's frame is 3 pixels wider than its zone on each side.
    p.drawRect(zone(form2::curseur).adjusted(-3, 0, 3, 0));
    lecturePicto(p, zone(form2::lire));

    const QRectF retour = zone(form2::boutons[0]), document = zone(form2::boutons[1]), video = zone(form2::boutons[2]);
    // At most one button is drawn pressed; EtatPause::Repos matches none of the three comparisons,
    // so all three appear raised.
    face(p, retour, QColor(52, 86, 130), etat == EtatPause::Retour);
    retourPicto(p, mot(p, retour, QStringLiteral("Retour"), 7));
    face(p, document, QColor(70, 90, 120), etat == EtatPause::Document);
    // The document and film pictograms get the whole button minus a small margin, with no caption.
    documentPicto(p, document.adjusted(4, 3, -4, -3));
    face(p, video, QColor(70, 90, 120), etat == EtatPause::Video);
    filmPicto(p, video.adjusted(6, 3, -6, -3));
    return img;
}

QImage fondControleZoom()
{
    const QRectF f = zone(teozoom::fenetre);
    QImage img(int(f.width()), int(f.height()), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    degrade(p, f, QColor(245, 247, 250), QColor(205, 212, 225));
    p.setPen(QPen(QColor(20, 70, 120), 2));
    p.drawRect(f.adjusted(1, 1, -1, -1));
    p.fillRect(QRectF(2, 2, f.width() - 4, 13), QColor(20, 70, 120));
    p.setPen(Qt::white);
    p.setFont(fonte(9));
    p.drawText(QRectF(0, 2, f.width(), 13), Qt::AlignCenter, QStringLiteral("Zoom"));

    const QRectF fermer = zone(teozoom::fermer), basculer = zone(teozoom::basculer);
    face(p, fermer, QColor(130, 52, 52));
    croixPicto(p, mot(p, fermer, QStringLiteral("Fermer"), 9), Qt::white);
    face(p, basculer, QColor(52, 86, 130));
    basculePicto(p, mot(p, basculer, QStringLiteral("Basculer"), 9));
    p.setPen(QColor(40, 50, 70));
    p.setFont(fonte(8));
    // The "Taille de la vidéo" heading sits in a 12-pixel band that ends 1 pixel above the first
    // size button.
    p.drawText(QRectF(0, zone(teozoom::ecran).top() - 13, f.width(), 12), Qt::AlignCenter, QStringLiteral("Taille de la vidéo"));
    // The three size buttons show the orange block at 1.0, 0.75 and 0.5 of their screen outline,
    // next to the captions Écran, 800 and Normale.
    const QRectF ecran = zone(teozoom::ecran), moyen = zone(teozoom::moyen), normal = zone(teozoom::normal);
    face(p, ecran, QColor(60, 80, 110));
    ecranPicto(p, mot(p, ecran, QStringLiteral("Écran"), 8), 1.0);
    face(p, moyen, QColor(60, 80, 110));
    ecranPicto(p, mot(p, moyen, QStringLiteral("800"), 8), 0.75);
    face(p, normal, QColor(60, 80, 110));
    ecranPicto(p, mot(p, normal, QStringLiteral("Normale"), 8), 0.5);
    return img;
}

QImage fondZoom()
{
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    // Radial gradient centred on the 1024 x 768 image with radius 640, darkening toward the
    // corners; no antialiasing is set because only a fill is drawn.
    QRadialGradient g(QPointF(512, 384), 640);
    g.setColorAt(0, QColor(40, 52, 70));
    g.setColorAt(1, QColor(6, 8, 12));
    p.fillRect(img.rect(), g);
    return img;
}
