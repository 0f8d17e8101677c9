/*
 * Paints the background pictures of the assessment windows: the twenty-question exercise, the
 * launch window of the separate test program, and the trainer's unlocking window. Each function
 * draws into a new image sized from its layout namespace (exo1, form7 or passwordin). It draws
 * only the fixed panels, labels and button faces around the hot zones that zone() converts. The
 * helpers panneau(), face(), fleche() and sortie() hold no state and set their own pen and brush.
 */
#include "Epreuves.h"
#include "Dessin.h"

#include "assessment/DispositionEpreuves.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
void panneau(QPainter &p, QRectF r, const QBrush &fond, double rayon = 10)
{
    // A translucent shadow, offset 2 pixels right and 3 down, is drawn first, so the panel covers
    // all of it except the lower-right edge.
    p.setPen(QPen(QColor(0, 0, 0, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.translated(2, 3), rayon, rayon);
    p.setPen(QPen(QColor(120, 140, 170), 1.5));
    p.setBrush(fond);
    p.drawRoundedRect(r, rayon, rayon);
}

// A raised button face filling the hot zone exactly.
void face(QPainter &p, QRectF r, QColor teinte, QColor bord = QColor(235, 240, 250))
{
    // A three-stop gradient, light at the top and dark at the bottom, gives the raised look. A
    // second, darker outline 1.5 pixels in draws a bevel inside the bord edge.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, teinte.lighter(140));
    g.setColorAt(0.5, teinte);
    g.setColorAt(1, teinte.darker(140));
    p.setPen(QPen(bord, 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setPen(QPen(QColor(10, 15, 25, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

QPen trait(double l, QColor c = QColor(250, 250, 250))
{
    return QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fleche(QPainter &p, QPointF m, double t)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    // Play triangle with its tip t to the right of m, its back 0.6 t to the left, and a height of
    // 2 t.
    p.drawPolygon(QPolygonF{m + QPointF(-t * 0.6, -t), m + QPointF(t, 0), m + QPointF(-t * 0.6, t)});
}

void sortie(QPainter &p, QPointF m)
{
    p.setPen(trait(3));
    p.setBrush(Qt::NoBrush);
    // An exit sign: a door frame 15 by 28 pixels whose right side is 4 pixels right of m, and an
    // arrow leaving m for 14 pixels with a 5-pixel head.
    p.drawRect(QRectF(m.x() - 11, m.y() - 14, 15, 28));
    p.drawLine(m, m + QPointF(14, 0));
    p.drawLine(m + QPointF(14, 0), m + QPointF(9, -5));
    p.drawLine(m + QPointF(14, 0), m + QPointF(9, 5));
}
} // namespace

QImage fondExercice()
{
    using namespace exo1;
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 768);
    g.setColorAt(0, QColor(255, 255, 214));
    g.setColorAt(1, QColor(236, 232, 190));
    p.fillRect(img.rect(), g);

    // number rows
    const QRectF n0 = zone(numero(0)), n9 = zone(numero(9)), n10 = zone(numero(10)), n19 = zone(numero(19));
    // Two translucent panels frame numbers 0 to 9 and 10 to 19; each covers its row's first and
    // last zone plus 10 pixels all round.
    panneau(p, n0.united(n9).adjusted(-10, -10, 10, 10), QColor(60, 80, 110, 60), 8);
    panneau(p, n10.united(n19).adjusted(-10, -10, 10, 10), QColor(60, 80, 110, 60), 8);

    // question and answers column, dark so the pale texts read on it
    const QRectF q = zone(question);
    // The column is the union of the question, each answer text and each answer button. Its top is
    // padded 34 pixels, so the "Question" heading drawn 30 pixels above q falls inside it.
    QRectF colonne = q;
    for (int j = 0; j < 3; ++j)
        colonne = colonne.united(zone(reponses[size_t(j)])).united(zone(zonesReponse[size_t(j)]));
    panneau(p, colonne.adjusted(-20, -34, 20, 6), QColor(28, 44, 72), 12);
    p.setPen(QColor(255, 214, 110));
    p.setFont(fonte(14));
    p.drawText(QRectF(q.left(), q.top() - 30, q.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Question"));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int j = 0; j < 3; ++j) {
        const QRectF r = zone(reponses[size_t(j)]);
        // A faint separator 8 pixels above each answer, running from the answer's left edge to its
        // button's right edge.
        p.drawLine(QPointF(r.left(), r.top() - 8), QPointF(zone(zonesReponse[size_t(j)]).right(), r.top() - 8));
    }
    for (int j = 0; j < 3; ++j) {
        const QRectF r = zone(zonesReponse[size_t(j)]);
        face(p, r, QColor(40, 110, 80));
        p.setPen(Qt::white);
        p.setFont(fonte(26));
        // Button j shows j + 1, numbering the answers 1 to 3.
        p.drawText(r, Qt::AlignCenter, QString::number(j + 1));
    }

    // the question's picture
    const QRectF image(imageX, imageY, imageLargeur, imageHauteur);
    // The picture area comes from imageX and its siblings rather than from zone(), and its panel
    // extends 6 pixels beyond it all round.
    panneau(p, image.adjusted(-6, -6, 6, 6), QColor(250, 250, 246), 6);
    p.setPen(QColor(190, 185, 160));
    p.setFont(fonte(18, false, true));
    p.drawText(image, Qt::AlignCenter, QStringLiteral("Choisissez une question"));

    // the course subject band and the score plate
    const QRectF s = zone(sujet);
    // The subject band starts 10 pixels left of the subject zone and ends at image.right() + 6,
    // the picture panel's right edge, so the two line up.
    panneau(p, QRectF(s.left() - 10, s.top() - 4, image.right() + 6 - (s.left() - 10), s.height() + 8),
            QColor(40, 52, 76), 8);
    // noteGauche and noteHaut are divided by 15 to give picture pixels. The 200 by 52 plate starts
    // 30 pixels left of and 4 pixels above that point, and "Note" is right-aligned in a 100-pixel
    // box ending 10 pixels before the plate.
    const QRectF plaque(noteGauche / 15.0 - 30, noteHaut / 15.0 - 4, 200, 52);
    panneau(p, plaque, QColor(255, 250, 235), 10);
    p.setPen(QColor(120, 110, 80));
    p.setFont(fonte(12));
    p.drawText(QRectF(plaque.left() - 110, plaque.top(), 100, plaque.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Note"));

    // progress bar track
    const QRectF b = zone(barre);
    p.setPen(QColor(120, 110, 80));
    p.setFont(fonte(11));
    // "20" above the track and "0" below it label the bar's two ends.
    p.drawText(QRectF(b.left() - 20, b.top() - 22, b.width() + 40, 18), Qt::AlignCenter, QStringLiteral("20"));
    p.drawText(QRectF(b.left() - 20, b.bottom() + 4, b.width() + 40, 18), Qt::AlignCenter, QStringLiteral("0"));
    panneau(p, b.adjusted(-4, -4, 4, 4), QColor(60, 70, 90), 4);

    // leave: "Retour"
    const QRectF r = zone(retour);
    face(p, r, QColor(150, 35, 35), QColor(60, 10, 10));
    // The exit sign sits at 40 percent of the button's height, leaving the bottom 22 pixels for
    // the "Retour" caption.
    sortie(p, QPointF(r.center().x() - 2, r.top() + r.height() * 0.4));
    p.setPen(Qt::white);
    p.setFont(fonte(11));
    p.drawText(QRectF(r.left(), r.bottom() - 22, r.width(), 18), Qt::AlignCenter, QStringLiteral("Retour"));
    return img;
}

QImage fondLancementTest()
{
    using namespace form7;
    // largeur and hauteur are divided by 15 to give the image's size in pixels.
    QImage img(largeur / 15, hauteur / 15, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(24, 40, 66));
    g.setColorAt(1, QColor(8, 14, 26));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 10), 1));
    // A faint grid every 32 pixels, with an alpha of 10 out of 255.
    for (int x = 0; x < img.width(); x += 32)
        p.drawLine(x, 0, x, img.height());
    for (int y = 0; y < img.height(); y += 32)
        p.drawLine(0, y, img.width(), y);

    const QRectF t = zone(titre), d = zone(demarrer), f = zone(fermer);
    // The card extends 110 pixels beyond the title on each side, from 70 pixels above it to 60
    // pixels below the start button, so the title and that button lie on it.
    const QRectF carte(t.left() - 110, t.top() - 70, t.width() + 220, d.bottom() + 60 - (t.top() - 70));
    panneau(p, carte, QColor(246, 243, 232), 14);
    p.setPen(QColor(60, 70, 90));
    p.setFont(fonte(13, false, true));
    p.drawText(QRectF(carte.left(), carte.top() + 18, carte.width(), 22), Qt::AlignCenter,
               QStringLiteral("Le test se passe dans un programme à part"));
    p.setPen(QPen(QColor(190, 150, 80), 1));
    p.drawLine(QPointF(carte.left() + 30, t.top() - 14), QPointF(carte.right() - 30, t.top() - 14));

    const QStringList etapes{QStringLiteral("1. Cliquez sur Démarrer : le programme de test s'ouvre."),
                             QStringLiteral("2. Répondez aux questions, puis terminez le test."),
                             QStringLiteral("3. Revenez ici et cliquez sur Fermer :"),
                             QStringLiteral("    votre note s'inscrit dans le tableau des résultats.")};
    p.setPen(QColor(40, 40, 40));
    p.setFont(fonte(13, false));
    // Each step line sits 30 pixels below the previous one, the first 30 pixels below the title.
    for (int i = 0; i < etapes.size(); ++i)
        p.drawText(QRectF(carte.left() + 40, t.bottom() + 30 + 30 * i, carte.width() - 60, 24),
                   Qt::AlignLeft | Qt::AlignVCenter, etapes[i]);

    // on the light card, a dark edge
    face(p, d, QColor(40, 120, 70), QColor(20, 40, 30));
    // The triangle is drawn 2 pixels right of the start button's centre.
    fleche(p, d.center() + QPointF(2, 0), 14);
    face(p, f, QColor(150, 35, 35), QColor(60, 10, 10));
    sortie(p, f.center() + QPointF(-1, 0));
    p.setPen(QColor(40, 40, 40));
    p.setFont(fonte(13));
    // Captions go 6 pixels under each button, in boxes 40 pixels wider on each side than the
    // button.
    p.drawText(QRectF(d.left() - 40, d.bottom() + 6, d.width() + 80, 20), Qt::AlignCenter, QStringLiteral("Démarrer"));
    p.drawText(QRectF(f.left() - 40, f.bottom() + 6, f.width() + 80, 20), Qt::AlignCenter, QStringLiteral("Fermer"));
    return img;
}

QImage fondDeblocage()
{
    using namespace passwordin;
    const int l = largeur / 15;
    // The picture is taller than the usual window by hauteur / diviseurAgrandi; the sum is divided
    // by 15 and rounded to whole pixels.
    const int h = qRound((hauteur + hauteur / diviseurAgrandi) / 15);
    QImage img(l, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A 52-pixel dark header with a 3-pixel orange rule under it.
    p.fillRect(QRectF(0, 0, l, 52), QColor(24, 52, 90));
    p.fillRect(QRectF(0, 52, l, 3), QColor(230, 150, 30));
    p.setPen(Qt::white);
    p.setFont(fonte(15));
    p.drawText(QRectF(14, 6, l - 28, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Déblocage des épreuves"));
    p.setFont(fonte(10, false));
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRectF(14, 28, l - 28, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Réservé au formateur"));

    // Every label uses the same dark colour and 11-pixel font, left-aligned; only the weight
    // changes.
    auto libelle = [&](QRectF r, const QString &texte, bool gras) {
        p.setPen(QColor(30, 40, 60));
        p.setFont(fonte(11, gras));
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, texte);
    };
    const QRectF m = zone(motDePasse);
    libelle(QRectF(m.left(), m.top() - 18, 240, 16), QStringLiteral("Mot de passe du formateur :"), false);
    // case_(0) and case_(5) head the two groups: the "Questionnaires" and "Tests" labels go 19
    // pixels above them, with a rule 2 pixels above each.
    const QRectF q0 = zone(case_(0)), t0 = zone(case_(5));
    libelle(QRectF(m.left(), q0.top() - 19, 240, 16), QStringLiteral("Questionnaires"), true);
    libelle(QRectF(m.left(), t0.top() - 19, 240, 16), QStringLiteral("Tests"), true);
    p.setPen(QPen(QColor(200, 205, 215), 1));
    // Each rule keeps the same margin, m.left(), at both ends of the picture.
    p.drawLine(QPointF(m.left(), q0.top() - 2), QPointF(l - m.left(), q0.top() - 2));
    p.drawLine(QPointF(m.left(), t0.top() - 2), QPointF(l - m.left(), t0.top() - 2));

    // below the usual bottom edge: the new password
    const int bas = hauteur / 15;
    // From bas, the usual window height in pixels, down to the enlarged bottom lies a grey area
    // with a line along its top edge.
    p.fillRect(QRectF(0, bas, l, h - bas), QColor(240, 242, 246));
    p.setPen(QPen(QColor(180, 185, 195), 1));
    p.drawLine(QPointF(0, bas), QPointF(l, bas));
    const QRectF n = zone(nouveau);
    libelle(QRectF(n.left(), n.top() - 18, 240, 16), QStringLiteral("Nouveau mot de passe (10 caractères au plus) :"),
            false);
    return img;
}
