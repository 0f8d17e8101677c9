// pedavin-barre-pdf <dossier> : draws the document panel's toolbar picture,
// each button under its hot zone, and the panel's background.
#include "media/fenetres/DispositionPanneauPdf.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
using namespace panneaupdf;

// Outline colour shared by the sheet, printer, triangle and page-bar glyphs; accent below colours
// the arrows, the dashed fit frame and the printer-choice badge.
const QColor encre(38, 56, 84);
const QColor accent(196, 120, 28);

// Converts a zone from twips to pixels at 15 twips per pixel, but spans the whole bar height
// instead of the zone's own; e.g. gauche 1500 and largeur 450 give x 100 and width 30.
QRectF zone(const ZoneTwips& z)
{
    // Button zones may start a little above the bar; the picture is drawn
    // within its own height.
    return QRectF(z.gauche / 15.0, 0, z.largeur / 15.0, hauteurBarre);
}

// A square of `cote` pixels centred in the zone, where an icon is drawn.
QRectF case_(const ZoneTwips& z, double cote = 20)
{
    // Centred on the zone's middle, so the icon sits halfway down the bar; e.g. a zone from x 100
    // to 130 with cote 20 gives x 105 to 125.
    const QRectF r = zone(z);
    return QRectF(r.center().x() - cote / 2, r.center().y() - cote / 2, cote, cote);
}

void feuille(QPainter& p, QRectF r)
{
    QPainterPath coin;
    // The folded corner takes 30% of the width, so an 11-pixel sheet gets a 3.3-pixel fold; the
    // two lines at the end draw its crease.
    const double pli = r.width() * 0.3;
    coin.moveTo(r.topLeft());
    coin.lineTo(r.right() - pli, r.top());
    coin.lineTo(r.right(), r.top() + pli);
    coin.lineTo(r.bottomRight());
    coin.lineTo(r.bottomLeft());
    coin.closeSubpath();
    p.setPen(QPen(encre, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(coin);
    p.drawLine(QPointF(r.right() - pli, r.top()), QPointF(r.right() - pli, r.top() + pli));
    p.drawLine(QPointF(r.right() - pli, r.top() + pli), QPointF(r.right(), r.top() + pli));
}

void imprimante(QPainter& p, QRectF r, int feuilles)
{
    // Paper coming out of the top, then the printer body.
    for (int i = feuilles - 1; i >= 0; --i) {
        // Drawn from the back sheet forward so sheet 0 covers the others; each sheet further back
        // moves 2.5 right and 1.5 up, so with three sheets the last sits 5 right and 3 up.
        const QRectF f(r.left() + 5 + i * 2.5, r.top() + 1 - i * 1.5, r.width() - 10, 9);
        p.setPen(QPen(encre, 1));
        p.setBrush(Qt::white);
        p.drawRect(f);
    }
    // The body covers the paper's lower part from top + 8; the white strip at top + 14 is the
    // output tray and the green dot near its top-right corner is the power light.
    const QRectF corps(r.left() + 1, r.top() + 8, r.width() - 2, 8);
    QLinearGradient g(corps.topLeft(), corps.bottomLeft());
    g.setColorAt(0, QColor(120, 136, 160));
    g.setColorAt(1, QColor(64, 80, 106));
    p.setPen(QPen(encre, 1));
    p.setBrush(g);
    p.drawRoundedRect(corps, 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(r.left() + 5, r.top() + 14, r.width() - 10, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 220, 110));
    p.drawEllipse(QPointF(corps.right() - 3, corps.top() + 3), 1.2, 1.2);
}

void fleche(QPainter& p, QPointF pointe, QPointF depuis)
{
    p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(depuis, pointe);
    // u is the unit vector along the shaft and n its normal; the head's base lies 4 back from the
    // tip and 3 to each side, e.g. tip (10,0) from (0,0) gives corners (6,3) and (6,-3).
    const QPointF d = pointe - depuis;
    const double l = std::hypot(d.x(), d.y());
    const QPointF u = d / l, n(-u.y(), u.x());
    QPainterPath tete;
    tete.moveTo(pointe);
    tete.lineTo(pointe - u * 4 + n * 3);
    tete.lineTo(pointe - u * 4 - n * 3);
    tete.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawPath(tete);
}

void triangle(QPainter& p, QPointF centre, double t, bool versDroite)
{
    QPainterPath tri;
    // s mirrors the shape: the tip lies 0.6 t ahead, the base 0.5 t behind with half-height 0.7 t;
    // t 12 pointing right gives tip +7.2 and base at -6, ±8.4.
    const double s = versDroite ? 1 : -1;
    tri.moveTo(centre + QPointF(s * t * 0.6, 0));
    tri.lineTo(centre + QPointF(-s * t * 0.5, -t * 0.7));
    tri.lineTo(centre + QPointF(-s * t * 0.5, t * 0.7));
    tri.closeSubpath();
    p.setPen(QPen(encre.darker(120), 1));
    p.setBrush(encre);
    p.drawPath(tri);
}

void relief(QPainter& p, QRectF r)
{
    // A faint raised button face under each hot zone.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, 150));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(QPen(QColor(150, 156, 166, 120), 1));
    p.setBrush(g);
    // Inset 1.5 sideways and 2.5 vertically so neighbouring faces keep a gap; the gradient fades
    // from half-opaque white to transparent.
    p.drawRoundedRect(r.adjusted(1.5, 2.5, -1.5, -2.5), 3, 3);
}

QImage barre()
{
    QImage img(largeurBarre, hauteurBarre, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 0, hauteurBarre);
    fond.setColorAt(0, QColor(246, 247, 249));
    fond.setColorAt(0.5, QColor(226, 229, 234));
    fond.setColorAt(1, QColor(196, 201, 209));
    p.fillRect(img.rect(), fond);
    p.setPen(QColor(120, 126, 136));
    p.drawLine(0, hauteurBarre - 1, largeurBarre, hauteurBarre - 1);

    const auto& d = principal;
    // All faces go down first so every icon drawn after lies on top of them.
    for (const auto& z : d.boutons)
        relief(p, zone(z));
    relief(p, zone(d.ouvrirDansLecteur));

    // Printing: choose the printer, the shown page, the whole document.
    {
        const QRectF r = case_(d.boutons[ChoisirImprimante]);
        // Narrowed by 4 pixels on the right to leave room for the round badge at the square's
        // bottom-right corner.
        imprimante(p, r.adjusted(0, 0, -4, 0), 1);
        p.setPen(QPen(accent, 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(r.right() - 3, r.bottom() - 4), 3.5, 3.5);
        p.drawLine(QPointF(r.right() - 3, r.bottom() - 6), QPointF(r.right() - 3, r.bottom() - 2));
    }
    imprimante(p, case_(d.boutons[ImprimerPage]), 1);
    imprimante(p, case_(d.boutons[ImprimerTout]), 3);

    // The exercise button: a dark face for its white "oOo" label.
    {
        QRectF r = zone(d.exercice).adjusted(2, 4, -2, -4);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(70, 96, 140));
        g.setColorAt(1, QColor(30, 48, 82));
        p.setPen(QPen(QColor(20, 30, 50), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 4, 4);
    }

    // Fit modes: page height, full width, best fit.
    {
        const QRectF r = case_(d.boutons[SurSaHauteur]);
        feuille(p, QRectF(r.left() + 3, r.top(), 11, r.height()));
        // Both arrows start at mid-height on the right edge and point to the top and bottom,
        // beside an 11-pixel sheet filling the square's height.
        fleche(p, QPointF(r.right() - 1, r.top() + 1), QPointF(r.right() - 1, r.center().y()));
        fleche(p, QPointF(r.right() - 1, r.bottom() - 1), QPointF(r.right() - 1, r.center().y()));
    }
    {
        const QRectF r = case_(d.boutons[PleineLargeur]);
        feuille(p, QRectF(r.left(), r.top() + 2, r.width(), r.height() - 4));
        // Arrows run from the centre out to the left and right edges, 2 pixels below the middle.
        fleche(p, QPointF(r.left() + 1, r.center().y() + 2), QPointF(r.center().x(), r.center().y() + 2));
        fleche(p, QPointF(r.right() - 1, r.center().y() + 2), QPointF(r.center().x(), r.center().y() + 2));
    }
    {
        const QRectF r = case_(d.boutons[AuMieux]);
        p.setPen(QPen(accent, 1.2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        feuille(p, r.adjusted(5, 3, -5, -3));
    }

    // Pages: first, previous, the indicator's field, next, last.
    {
        // A 16-pixel square: a 2.5-wide bar at left + 2 and a triangle moved 2 right of centre so
        // they don't touch; the last-page icon mirrors this.
        const QRectF r = case_(d.boutons[PremierePage], 16);
        p.fillRect(QRectF(r.left() + 2, r.top() + 3, 2.5, r.height() - 6), encre);
        triangle(p, QPointF(r.center().x() + 2, r.center().y()), 10, false);
    }
    triangle(p, case_(d.boutons[PagePrecedente]).center(), 12, false);
    {
        // Under the indicator's text, a little taller than its label.
        const QRectF champ(d.indicateur.gauche / 15.0, d.indicateur.haut / 15.0 - 2.5, d.indicateur.largeur / 15.0,
                           d.indicateur.hauteur / 15.0 + 5);
        // The field uses the indicator's own top and height, extended 2.5 pixels above and below;
        // e.g. haut 300 and hauteur 255 twips give y 17.5 and height 22.
        p.setPen(QPen(QColor(140, 146, 156), 1));
        p.setBrush(QColor(252, 252, 250));
        p.drawRoundedRect(champ, 3, 3);
    }
    triangle(p, case_(d.boutons[PageSuivante]).center(), 12, true);
    {
        const QRectF r = case_(d.boutons[DernierePage], 16);
        triangle(p, QPointF(r.center().x() - 2, r.center().y()), 10, true);
        // At right - 4.5 the 2.5-wide bar ends 2 pixels from the edge, matching the first-page
        // bar's left margin.
        p.fillRect(QRectF(r.right() - 4.5, r.top() + 3, 2.5, r.height() - 6), encre);
    }

    // Open in the default application: a page with an arrow leaving it.
    {
        const QRectF r = case_(d.ouvrirDansLecteur);
        feuille(p, QRectF(r.left() + 1, r.top() + 3, 12, r.height() - 4));
        p.setPen(QPen(QColor(200, 40, 40), 1));
        p.setFont([] {
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(6);
            f.setBold(true);
            return f;
        }());
        p.drawText(QRectF(r.left() + 1, r.top() + 10, 12, 8), Qt::AlignCenter, QStringLiteral("PDF"));
        fleche(p, QPointF(r.right(), r.top() + 1), QPointF(r.center().x() + 1, r.center().y()));
    }

    // Separators between the groups.
    p.setPen(QColor(160, 166, 176));
    // Integer division truncates each edge to whole pixels, e.g. gauche 3000 gives 198; the lines
    // fall before the fit group, before the page group and on both sides of the open button.
    for (int x : {d.boutons[SurSaHauteur].gauche / 15 - 2, d.boutons[PremierePage].gauche / 15 - 8,
                  d.ouvrirDansLecteur.gauche / 15 - 4, (d.ouvrirDansLecteur.gauche + d.ouvrirDansLecteur.largeur) / 15 + 4})
        p.drawLine(x, 5, x, hauteurBarre - 6);
    return img;
}

QImage fond()
{
    const auto& d = principal;
    QImage img(d.panneau.l(), d.panneau.h(), QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, img.width(), img.height());
    g.setColorAt(0, QColor(14, 18, 26));
    g.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(img.rect(), g);
    // A thin warm frame around the document, seen in the margins.
    const QRectF v(d.visionneuse.x(), d.visionneuse.y(), d.visionneuse.l(), d.visionneuse.h());
    p.setPen(QPen(QColor(196, 120, 28, 160), 1));
    p.setBrush(Qt::NoBrush);
    // Drawn 1.5 pixels outside the viewer so only its margins show the frame.
    p.drawRoundedRect(v.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
    p.setPen(QPen(QColor(90, 104, 128), 1));
    // Three short marks at width - 5, - 3 and - 1 in the bottom-right corner.
    for (int x = img.width() - 5; x < img.width(); x += 2)
        p.drawLine(QPointF(x, img.height() - 6), QPointF(x, img.height() - 2));
    return img;
}

bool enregistrer(const QImage& img, const QString& chemin)
{
    // QImage::save picks the format from the extension; on failure the path is reported on stderr.
    if (!img.save(chemin)) {
        std::fprintf(stderr, "impossible d'écrire %s\n", qPrintable(chemin));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Exactly one argument, the output folder; anything else exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage : pedavin-barre-pdf <dossier>\n");
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and its parents if missing; the result is not checked, so a failure shows
    // up as a failed save.
    dossier.mkpath(QStringLiteral("."));
    // && stops after a failed toolbar save, so the background is then not written; either failure
    // gives exit code 1.
    const bool ok = enregistrer(barre(), dossier.filePath(QStringLiteral("barre-pdf.png")))
                    && enregistrer(fond(), dossier.filePath(QStringLiteral("fond-pdf.png")));
    return ok ? 0 : 1;
}
