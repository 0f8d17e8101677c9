/*
 * Paints the program's background pictures: the main window skin and the backdrop of each
 * questionnaire, both on a dark 1024 x 768 gridded ground. Each picture places framed panels and
 * raised button faces at the hot zones of a shared layout, form1 for the main window and travail
 * for questionnaires, so the art lines up with those zones. Small helpers draw the ground,
 * shadowed panels, bevelled faces and one icon per button; the button loops draw a face, then the
 * icon or glyph over it.
 */
#include "Habillage.h"

#include "app/DispositionForm1.h"
#include "assessment/DispositionEpreuves.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <functional>

namespace {

// The accessors' values are used as pixels unchanged.
QRectF zone(const ZoneTwips &z) { return QRectF(z.x(), z.y(), z.l(), z.h()); }

// Pixel size, not point size, so text keeps its size in the picture whatever the screen
// resolution.
QFont fonte(int pixels, bool gras = true)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

void fondSombre(QPainter &p, QColor haut, QColor bas)
{
    // Fixed to 1024 x 768; a faint white line every 32 pixels gives 32 columns and 24 rows of
    // grid.
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    p.fillRect(QRect(0, 0, 1024, 768), g);
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int x = 0; x < 1024; x += 32)
        p.drawLine(x, 0, x, 768);
    for (int y = 0; y < 768; y += 32)
        p.drawLine(0, y, 1024, y);
}

void panneau(QPainter &p, QRectF r, const QBrush &fond, double rayon = 10)
{
    // The shadow is an outline only, 3 pixels thick, shifted 2 right and 3 down; the filled panel
    // drawn after hides its inner part.
    p.setPen(QPen(QColor(0, 0, 0, 120), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.translated(2, 3), rayon, rayon);
    p.setPen(QPen(QColor(120, 140, 170), 1.5));
    p.setBrush(fond);
    p.drawRoundedRect(r, rayon, rayon);
}

// Raised button face filling the hot zone exactly.
void face(QPainter &p, QRectF r, QColor teinte)
{
    // Lighter top, base tint at mid-height, darker bottom; a light edge at 0.5 inset then a dark
    // inner edge at 1.5 give the bevel.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, teinte.lighter(135));
    g.setColorAt(0.5, teinte);
    g.setColorAt(1, teinte.darker(140));
    p.setPen(QPen(QColor(235, 240, 250), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(10, 15, 25, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
}

const QColor acier(60, 98, 150);
const QColor blanc(250, 250, 250);

QPen trait(double l, QColor c = blanc)
{
    // Round caps and joins soften the icons' strokes.
    return QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void loupe(QPainter &p, QPointF c, double r)
{
    p.setPen(trait(2.4, QColor(255, 220, 90)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    // The handle starts near the rim at 0.72 r along the diagonal and runs to 1.9 times that; r 10
    // gives 7.2 to 13.68 pixels.
    const QPointF d(r * 0.72, r * 0.72);
    p.drawLine(c + d, c + d * 1.9);
}

void iconeQuitter(QPainter &p, QRectF r)
{
    const QPointF c(r.left() + 14, r.center().y());
    p.setPen(trait(2.6));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: from 120° for 300°, leaving a 60° gap at the top where
    // the vertical stroke stands.
    p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 120 * 16, 300 * 16);
    p.drawLine(c + QPointF(0, -11), c + QPointF(0, -2));
    p.setFont(fonte(11));
    p.setPen(blanc);
    p.drawText(QRectF(r.left() + 25, r.top(), r.width() - 26, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quitter"));
}

void iconeRecherche(QPainter &p, QRectF r)
{
    const QPointF c(r.left() + 15, r.center().y() - 2);
    p.setPen(trait(2.2, QColor(255, 220, 90)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6.5, 6.5);
    p.drawLine(c + QPointF(4.8, 4.8), c + QPointF(9.5, 9.5));
    p.setFont(fonte(11));
    p.setPen(blanc);
    p.drawText(QRectF(r.left() + 30, r.top(), r.width() - 34, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Rechercher  Ctrl+F"));
}

void iconeBasculer(QPainter &p, QRectF r)
{
    // Two overlapping windows, the front one yellow, then a dark bar and a curved arrow.
    const QPointF o = r.topLeft();
    p.setPen(trait(1.5));
    p.setBrush(QColor(200, 215, 235));
    p.drawRect(QRectF(o.x() + 9, o.y() + 9, 26, 19));
    p.setBrush(QColor(255, 220, 90));
    p.drawRect(QRectF(o.x() + 22, o.y() + 19, 26, 19));
    p.setPen(trait(2.5, QColor(30, 40, 60)));
    p.drawLine(QPointF(o.x() + 14, o.y() + 34), QPointF(o.x() + 24, o.y() + 34));
    p.setPen(trait(2.5));
    QPainterPath fl;
    fl.moveTo(o.x() + 8, o.y() + 40);
    fl.quadTo(o.x() + 8, o.y() + 32, o.x() + 18, o.y() + 32);
    p.setBrush(Qt::NoBrush);
    p.drawPath(fl);
    p.drawLine(QPointF(o.x() + 18, o.y() + 32), QPointF(o.x() + 14, o.y() + 28));
    p.drawLine(QPointF(o.x() + 18, o.y() + 32), QPointF(o.x() + 14, o.y() + 36));
}

void iconeZoomAnimation(QPainter &p, QRectF r)
{
    const QPointF c(r.left() + 17, r.top() + 14);
    p.setPen(Qt::NoPen);
    p.setBrush(blanc);
    // A play triangle inside the magnifier marks the animation zoom; the document zoom puts a
    // lined page there.
    QPolygonF t{c + QPointF(-4, -6), c + QPointF(6, 0), c + QPointF(-4, 6)};
    p.drawPolygon(t);
    loupe(p, c, 10);
}

void iconeZoomDocument(QPainter &p, QRectF r)
{
    const QPointF c(r.left() + 17, r.top() + 14);
    p.setPen(trait(1.2, QColor(40, 50, 70)));
    p.setBrush(blanc);
    p.drawRect(QRectF(c.x() - 5, c.y() - 7, 10, 14));
    p.drawLine(c + QPointF(-3, -3), c + QPointF(3, -3));
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(-3, 3), c + QPointF(3, 3));
    loupe(p, c, 10);
}

void iconeJournal(QPainter &p, QRectF r)
{
    const QRectF livre(r.center().x() - 10, r.top() + 6, 20, r.height() - 12);
    p.setPen(trait(1.5));
    p.setBrush(QColor(170, 60, 50));
    p.drawRoundedRect(livre, 2, 2);
    p.setBrush(blanc);
    p.drawRect(livre.adjusted(5, 4, -3, -12));
    p.setPen(trait(1.2, QColor(255, 220, 90)));
    for (int i = 0; i < 5; ++i)
        p.drawPoint(QPointF(livre.left() + 2.5, livre.top() + 4 + i * 4.5));
}

void iconeStop(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    QPolygonF octo;
    for (int i = 0; i < 8; ++i) {
        // Vertices at 22.5° plus 45° steps put the octagon's flat sides horizontal and vertical,
        // radius 13.
        const double a = (22.5 + 45 * i) * M_PI / 180;
        octo << c + QPointF(std::cos(a), std::sin(a)) * 13;
    }
    p.setPen(trait(1.5));
    p.setBrush(QColor(210, 40, 40));
    p.drawPolygon(octo);
    p.setPen(Qt::NoPen);
    p.setBrush(blanc);
    p.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 10));
}

void iconeModeDocument(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    p.setPen(trait(1.2, QColor(40, 50, 70)));
    p.setBrush(blanc);
    // Five points: the cut between (4,-12) and (9,-7) is the page's folded corner.
    QPolygonF page{c + QPointF(-9, -12), c + QPointF(4, -12), c + QPointF(9, -7), c + QPointF(9, 12),
                   c + QPointF(-9, 12)};
    p.drawPolygon(page);
    for (int i = 0; i < 4; ++i)
        p.drawLine(c + QPointF(-6, -5 + i * 4), c + QPointF(6, -5 + i * 4));
    // pin: the panel stays shown
    p.setPen(trait(1.2, QColor(90, 0, 0)));
    p.setBrush(QColor(230, 50, 40));
    p.drawEllipse(c + QPointF(7, -10), 4.5, 4.5);
}

void iconeAide(QPainter &p, QRectF r)
{
    p.setPen(trait(1.5));
    p.setBrush(QColor(30, 140, 80));
    p.drawEllipse(r.adjusted(2.5, 2.5, -2.5, -2.5));
    p.setFont(fonte(16));
    p.setPen(blanc);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
}

void iconeDeployer(QPainter &p, QRectF r)
{
    p.setPen(trait(2.2));
    const QPointF c = r.center();
    p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
}

// Start the assessment at once: a sheet with a play arrow.
void iconeLancerEpreuve(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    p.setPen(trait(1.2));
    p.setBrush(blanc);
    p.drawRect(QRectF(c.x() - 9, c.y() - 11, 14, 19));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(c.x() - 6, c.y() - 7 + i * 4), QPointF(c.x() + 2, c.y() - 7 + i * 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 40));
    p.drawPolygon(QPolygonF{c + QPointF(1, 1), c + QPointF(1, 11), c + QPointF(10, 6)});
}

void iconeRaz(QPainter &p, QRectF r)
{
    const QPointF c = r.center();
    p.setPen(trait(1.8));
    p.setBrush(Qt::NoBrush);
    // Arc from 60° spanning 280°; the arrowhead below caps its open end near the top.
    p.drawArc(QRectF(c.x() - 5, c.y() - 5, 10, 10), 60 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blanc);
    p.drawPolygon(QPolygonF{c + QPointF(1, -8), c + QPointF(5, -4.5), c + QPointF(0, -2)});
}

void pisteVolume(QPainter &p, QRectF r)
{
    p.setPen(QPen(QColor(190, 200, 220), 1));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(25, 30, 40));
    g.setColorAt(1, QColor(70, 80, 100));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(QColor(10, 10, 10), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.center().x(), r.top() + 6), QPointF(r.center().x(), r.bottom() - 6));
    p.setPen(QPen(QColor(255, 220, 90), 1));
    // Six tick pairs spaced evenly from 6 pixels below the top to 6 above the bottom; a 112-pixel
    // track gives 20-pixel steps.
    for (int i = 0; i <= 5; ++i) {
        const double y = r.top() + 6 + (r.height() - 12) * i / 5.0;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.left() + 5, y));
        p.drawLine(QPointF(r.right() - 5, y), QPointF(r.right() - 2, y));
    }
}

void hautParleur(QPainter &p, QPointF o)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 210, 230));
    // Cone from x 0 to 9, then an arc from -50° to +50° for the sound wave.
    p.drawPolygon(QPolygonF{o + QPointF(0, 4), o + QPointF(4, 4), o + QPointF(9, 0), o + QPointF(9, 14),
                            o + QPointF(4, 10), o + QPointF(0, 10)});
    p.setPen(trait(1.3, QColor(200, 210, 230)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(o.x() + 4, o.y() + 1, 10, 12), -50 * 16, 100 * 16);
}

} // namespace

QImage dessinerSkinPrincipal()
{
    using namespace form1;
    QImage img(largeurImage, hauteurImage, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fondSombre(p, QColor(28, 42, 62), QColor(10, 16, 26));

    // left column: brand, toolbar, tree, results, status, shell buttons
    panneau(p, QRectF(14, 12, 298, 744), QColor(22, 32, 48, 235), 14);
    p.setPen(QColor(255, 255, 255));
    p.setFont(fonte(26));
    p.drawText(QRectF(30, 24, 140, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pedavin"));
    p.setPen(QColor(230, 170, 60));
    p.setFont(fonte(11, false));
    p.drawText(QRectF(31, 58, 160, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Formation interactive"));
    // frame counter window
    const QRectF c = zone(compteur);
    panneau(p, c.adjusted(-4, -4, 4, 4), QColor(12, 16, 24), 4);
    p.setPen(QColor(150, 165, 190));
    p.setFont(fonte(9, false));
    p.drawText(QRectF(c.left() - 4, c.top() - 19, c.width() + 8, 14), Qt::AlignCenter, QStringLiteral("Image"));
    p.setPen(QPen(QColor(230, 170, 60, 150), 1));
    p.drawLine(QPointF(28, 98), QPointF(298, 98));

    // lesson tree frame (the tree paints its own light green background)
    const QRectF t = zone(arbre);
    // Drawn 2 pixels out on three sides and 1 on top, around the tree's own background.
    p.setPen(QPen(QColor(150, 200, 150), 2));
    p.setBrush(QColor(214, 236, 208));
    p.drawRect(t.adjusted(-2, -1, 2, 2));

    // results board: headings row then values row, one cell per column; dark,
    // so the white headings and the green and red scores read on it
    const double xr0 = colonnesTitres.front() / 15.0 - 3;
    const double yt = hautTitres / 15.0 - 1, yv = hautValeurs / 15.0;
    p.setPen(QPen(QColor(90, 110, 140), 1));
    p.setBrush(QColor(34, 46, 66));
    p.drawRect(QRectF(xr0, yt, t.right() + 2 - xr0, yv - yt));
    p.setBrush(QColor(20, 28, 42));
    p.drawRect(QRectF(xr0, yv, t.right() + 2 - xr0, 17));
    // One divider per column after the first, 2 pixels to its left, across both rows.
    for (size_t i = 1; i < colonnesTitres.size(); ++i) {
        const double x = colonnesTitres[i] / 15.0 - 2;
        p.drawLine(QPointF(x, yt), QPointF(x, yv + 17));
    }

    // status line well
    const QRectF s = zone(ligneEtat);
    p.setPen(QPen(QColor(120, 140, 170), 1));
    p.setBrush(QColor(226, 222, 200));
    p.drawRoundedRect(s.adjusted(0, 1, 0, -1), 4, 4);

    // animation screen
    const QRectF a = zone(video);
    // The black frame reaches 6 pixels out on three sides and 1 below.
    panneau(p, a.adjusted(-6, -6, 6, 1), QColor(0, 0, 0), 8);
    // document panel area, where the subject and heading are shown
    const QRectF d = zone(panneauPdf);
    QLinearGradient parchemin(d.topLeft(), d.bottomLeft());
    parchemin.setColorAt(0, QColor(246, 243, 232));
    parchemin.setColorAt(1, QColor(222, 216, 196));
    // The parchment panel extends 5 pixels sideways and 14 below the zone; the gold rule runs 6
    // pixels above the heading zone, inset 20 each side.
    panneau(p, d.adjusted(-5, 0, 5, 14), parchemin, 10);
    p.setPen(QPen(QColor(190, 150, 80), 1));
    p.drawLine(QPointF(d.left() + 20, zone(intitule).top() - 6), QPointF(d.right() - 20, zone(intitule).top() - 6));

    // volume: speaker above the slider's track
    const QRectF v = zone(volume);
    // The speaker sits 18 pixels above the track, 1 right of its left edge.
    hautParleur(p, QPointF(v.left() + 1, v.top() - 18));
    pisteVolume(p, v);

    // z refers to the layout's zone; icone holds one of the free icon functions.
    struct Bouton { const ZoneTwips &z; QColor teinte; std::function<void(QPainter &, QRectF)> icone; };
    const Bouton boutons[] = {
        {journaux, acier, iconeJournal},
        {lancerEpreuve, QColor(40, 80, 130), iconeLancerEpreuve},
        {zoomAnimation, acier, iconeZoomAnimation},
        {zoomConsignes, acier, iconeZoomDocument},
        {modeDocument, acier, iconeModeDocument},
        {toutStopper, QColor(120, 40, 40), iconeStop},
        {deployer, acier, iconeDeployer},
        {aideUtilisateur, QColor(30, 90, 60), iconeAide},
        {razResultats, QColor(140, 80, 20), iconeRaz},
        {quitter, QColor(150, 35, 35), iconeQuitter},
        {basculer, QColor(40, 110, 80), iconeBasculer},
        {recherche, acier, iconeRecherche},
    };
    for (const Bouton &b : boutons) {
        const QRectF r = zone(b.z);
        face(p, r, b.teinte);
        // The clip keeps each icon inside its face; save and restore drop it, with pen and brush,
        // before the next button.
        p.save();
        p.setClipRect(r);
        b.icone(p, r);
        p.restore();
    }
    return img;
}

QImage dessinerFondQuestionnaire(int n)
{
    using namespace travail;
    static const QColor teintes[] = {QColor(24, 52, 90), QColor(28, 70, 60), QColor(70, 40, 80),
                                     QColor(80, 52, 24), QColor(40, 48, 70)};
    // Wraps n onto the five tints: 1 to 5 give 0 to 4, 0 gives 4 and 6 gives 0.
    const QColor t = teintes[(n - 1 + 5) % 5];
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fondSombre(p, t.lighter(120), t.darker(250));
    const QColor ambre(230, 200, 120);

    // navigation buttons and the correction board under them
    const QRectF nav1 = zone(navigation(1)), nav10 = zone(navigation(10)), cor = zone(correction(11));
    // One panel spans the ten navigation zones and the correction row, with 26 pixels above for
    // the heading and 8 of margin sideways and below.
    panneau(p, QRectF(nav1.left() - 8, nav1.top() - 26, nav10.right() - nav1.left() + 16, cor.bottom() - nav1.top() + 34),
            QColor(12, 16, 24, 200), 8);
    p.setPen(ambre);
    p.setFont(fonte(12));
    p.drawText(QRectF(nav1.left(), nav1.top() - 24, 250, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Questions"));
    p.setFont(fonte(10, false));
    // The label fills the gap between the navigation row and the correction row.
    p.drawText(QRectF(cor.left(), nav1.bottom() + 1, 200, cor.top() - nav1.bottom() - 2),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corrigé"));

    // the question, its position and the command buttons
    const QRectF q = zone(question);
    // The block grows to cover the question, the correct and leave buttons and every command zone,
    // then gets 30 pixels above for its label.
    QRectF bloc = q.united(zone(corriger)).united(zone(quitter));
    for (const ZoneTwips &c : commandes)
        bloc = bloc.united(zone(c));
    panneau(p, bloc.adjusted(-12, -30, 12, 12), QColor(10, 14, 22, 220), 10);
    p.setPen(ambre);
    p.setFont(fonte(12));
    p.drawText(QRectF(q.left(), q.top() - 26, q.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Question"));

    // the picture or the video of the question, the questionnaire's title
    // above the picture where a video would be
    const QRectF image(imageX, imageY, imageLargeur, imageHauteur);
    // The screen unites the picture and the video zone; the band is the part above the picture, so
    // it has no height when the picture starts at the screen's top.
    const QRectF ecran = image.united(zone(video));
    panneau(p, ecran.adjusted(-6, -6, 6, 2), QColor(0, 0, 0), 8);
    const QRectF bandeau(ecran.left(), ecran.top(), ecran.width(), image.top() - ecran.top());
    QLinearGradient g(bandeau.topLeft(), bandeau.bottomLeft());
    g.setColorAt(0, t.lighter(160));
    g.setColorAt(1, t.darker(130));
    p.fillRect(bandeau, g);
    p.setPen(QColor(255, 255, 255, 220));
    p.setFont(fonte(34));
    p.drawText(bandeau, Qt::AlignCenter, QStringLiteral("Questionnaire N°%1").arg(n));
    // the course line under it
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 222, 200));
    // The course line strip starts just under the picture, 24 pixels tall and 6 wider each side
    // than the screen.
    p.drawRoundedRect(QRectF(ecran.left() - 6, image.bottom() - 1, ecran.width() + 12, 24), 4, 4);

    // the three answers, each under its letter
    const QRectF r0 = zone(reponses[0]), r2 = zone(reponses[2]);
    // One panel runs from the first answer zone to the third with margins; each letter sits 16
    // pixels left of and 18 above its zone.
    panneau(p, QRectF(r0.left() - 20, r0.top() - 18, r2.right() - r0.left() + 40, r2.bottom() - r0.top() + 30),
            QColor(10, 14, 22, 220), 10);
    p.setPen(ambre);
    p.setFont(fonte(15));
    for (int i = 0; i < 3; ++i) {
        const QRectF r = zone(reponses[size_t(i)]);
        p.drawText(QRectF(r.left() - 16, r.top() - 18, 30, 20), Qt::AlignCenter, QString(QChar('A' + i)));
    }
    // the instruction line
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 222, 200));
    const QRectF c = zone(consigne);
    // Fixed 560 pixels wide from 8 left of the instruction zone, whatever the zone's width.
    p.drawRoundedRect(QRectF(c.left() - 8, c.top() - 3, 560, c.height() + 8), 4, 4);

    // number and score plate
    const QRectF plaque(numeroGauche / 15.0 - 14, numeroHaut / 15.0 - 16, 1024 - (numeroGauche / 15.0 - 14) - 12,
                        768 - (numeroHaut / 15.0 - 16) - 10);
    panneau(p, plaque, QColor(236, 232, 214), 10);

    // command zones: previous, next, replay the video, correct, leave
    struct Commande { ZoneTwips z; QColor teinte; int genre; };
    const Commande boutons[] = {
        {commandes[0], acier, 0},
        {commandes[1], acier, 1},
        {commandes[2], QColor(40, 110, 80), 2},
        {corriger, QColor(40, 110, 80), 3},
        {quitter, QColor(150, 35, 35), 4},
    };
    for (const Commande &b : boutons) {
        const QRectF r = zone(b.z);
        face(p, r, b.teinte);
        const QPointF m = r.center();
        // Set on each pass, since the replay glyph leaves the pen off.
        p.setPen(trait(3));
        p.setBrush(Qt::NoBrush);
        switch (b.genre) {
        case 0: p.drawPolyline(QPolygonF{m + QPointF(5, -10), m + QPointF(-6, 0), m + QPointF(5, 10)}); break;
        case 1: p.drawPolyline(QPolygonF{m + QPointF(-5, -10), m + QPointF(6, 0), m + QPointF(-5, 10)}); break;
        case 2:
            p.drawArc(QRectF(m.x() - 10, m.y() - 10, 20, 20), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(blanc);
            p.drawPolygon(QPolygonF{m + QPointF(-1, -15), m + QPointF(7, -10), m + QPointF(-1, -5)});
            break;
        case 3: p.drawPolyline(QPolygonF{m + QPointF(-10, 0), m + QPointF(-3, 8), m + QPointF(10, -8)}); break;
        case 4:
            p.drawRect(QRectF(m.x() - 9, m.y() - 12, 14, 24));
            p.drawLine(m + QPointF(0, 0), m + QPointF(13, 0));
            p.drawLine(m + QPointF(13, 0), m + QPointF(9, -4));
            p.drawLine(m + QPointF(13, 0), m + QPointF(9, 4));
            break;
        }
    }
    return img;
}
