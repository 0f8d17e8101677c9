/*
 * Implements the assessment windows' shared pieces. ZoneEpreuve turns Enter or Space into the
 * press, release and click signals a mouse gives, and draws its frame only for focus that Tab
 * gave. ImageEpreuve paints into a pixmap it keeps and resizes, and repaints from it.
 * FenetreEpreuve lets itself close only after decharger(). The helpers build labels and play cues.
 */
#include "assessment/fenetres/ElementsEpreuves.h"

#include "app/EtatSession.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

ZoneEpreuve::ZoneEpreuve(QWidget* parent, int index) : ZoneCliquable(parent, index)
{
    setFocusPolicy(Qt::TabFocus);
}

void ZoneEpreuve::activer()
{
    // A disabled zone emits nothing, so the keyboard cannot do what the mouse cannot.
    if (!isEnabled())
        return;
    emit appuye(index(), Qt::LeftButton);
    emit relache(index(), Qt::LeftButton);
    emit clic(index());
}

void ZoneEpreuve::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding the key fires once. The repeats are swallowed but still turn the frame on, so a
        // zone focused without a frame shows one from the first key.
        if (!e->isAutoRepeat())
            activer();
        focusClavier_ = true;
        update();
        e->accept();
        return;
    default:
        ZoneCliquable::keyPressEvent(e);
    }
}

void ZoneEpreuve::paintEvent(QPaintEvent* e)
{
    ZoneCliquable::paintEvent(e);
    // The frame needs both the focus and a keyboard reason. focusClavier_ is not cleared on focus
    // out; hasFocus() hides the frame then.
    if (!hasFocus() || !focusClavier_)
        return;
    QPainter p(this);
    p.setPen(QPen(QColor(255, 220, 40), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    // A 2-pixel dotted yellow frame, inset one pixel so the pen is not cut at the edge.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ZoneEpreuve::focusInEvent(QFocusEvent* e)
{
    ZoneCliquable::focusInEvent(e);
    // The frame shows where the keyboard is; a window's first focus, given
    // by the system, draws none.
    focusClavier_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    update();
}

void ZoneEpreuve::focusOutEvent(QFocusEvent* e)
{
    ZoneCliquable::focusOutEvent(e);
    // Repaints so the frame goes now that hasFocus() is false.
    update();
}

ImageEpreuve::ImageEpreuve(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void ImageEpreuve::peindre(const QPixmap& image, const QRect& ou)
{
    // Sizes the canvas first, since a box not yet shown has had no resize. An empty box leaves
    // toile_ null and the paint is dropped.
    ajuster();
    if (image.isNull() || toile_.isNull())
        return;
    QPainter p(&toile_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(ou, image);
    p.end();
    update(ou);
}

void ImageEpreuve::peindreFond(const QPixmap& image) { peindre(image, rect()); }

void ImageEpreuve::resizeEvent(QResizeEvent*) { ajuster(); }

void ImageEpreuve::ajuster()
{
    // Growing keeps the old picture at the top left on the window colour. Shrinking crops it and
    // never scales it.
    if (toile_.size() == size() || size().isEmpty())
        return;
    QPixmap nouvelle(size());
    nouvelle.fill(palette().color(QPalette::Window));
    if (!toile_.isNull()) {
        QPainter p(&nouvelle);
        p.drawPixmap(0, 0, toile_);
    }
    toile_ = nouvelle;
}

void ImageEpreuve::paintEvent(QPaintEvent* e)
{
    ajuster();
    QPainter p(this);
    // Copies only the exposed part of the kept canvas.
    p.drawPixmap(e->rect(), toile_, e->rect());
}

FenetreEpreuve::FenetreEpreuve(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setAutoFillBackground(true);
}

void FenetreEpreuve::decharger()
{
    if (decharge_)
        return;
    // Set before accept() so that closeEvent lets the window go; a second call does nothing.
    decharge_ = true;
    accept();
}

void FenetreEpreuve::keyPressEvent(QKeyEvent* e)
{
    // Escape would reject the dialogue: the windows have no such way out.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FenetreEpreuve::closeEvent(QCloseEvent* e)
{
    // An ignored close keeps the window open until decharger() has run.
    if (!decharge_)
        e->ignore();
}

void jouerCue(const QString& nom)
{
    // The permission is false after the call, whatever it was before.
    etat().sonAutorise = VRAI;
    jouerSon(nom);
    etat().sonAutorise = FAUX;
}

QString couleurVB(int bbggrr)
{
    // The low byte is red, the middle green, the high blue: 0x0000FF gives r = 255, g = b = 0 and
    // "#ff0000".
    const int r = bbggrr & 0xFF, g = (bbggrr >> 8) & 0xFF, b = (bbggrr >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'));
}

QLabel* etiquetteEpreuve(QWidget* parent, const ZoneTwips& z, const QFont& police, int couleur)
{
    auto* l = new QLabel(parent);
    l->setFont(police);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleurVB(couleur)));
    // Clicks pass through to whatever lies under the label.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (z.largeur > 0) {
        placer(l, z);
        l->setWordWrap(true);
    } else {
        // With no width the label keeps its size; callers set the text, then call adjustSize().
        l->move(z.x(), z.y());
    }
    return l;
}
