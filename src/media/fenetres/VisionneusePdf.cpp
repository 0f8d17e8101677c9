/*
 * Shows a PDF, opened by QPdfDocument from a QFile held for as long as the document is shown, one
 * page at a time. ouvrir resets the state. miseEnPage then works out the page size under the fit
 * mode, the viewport the scroll bars leave, and the scroll ranges, and rectPage places the page
 * from those values. paintEvent draws only the visible tiles and fetches them through tuile, which
 * renders on a cache miss into a QCache costed in kilobytes. After a paint it queues
 * prechargerSuivante once to render the top of the next page. The wheel and the keys scroll within
 * a page and step to the neighbouring page at an edge, emitting OnPage.
 */
#include "media/fenetres/VisionneusePdf.h"

#include "catalogue/CheminCours.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {
// Tiles in device pixels: wide enough that a row across the panel is one tile
// (each tile makes the renderer read the page again), short enough that a
// tall page in full width renders little more than its visible part.
constexpr int largeurTuile = 1024;
constexpr int hauteurTuile = 256;
// Rendered tiles kept, in kilobytes.
constexpr int cacheKo = 96 * 1024;
const QColor fond(80, 80, 80);
// One notch of a mouse wheel.
constexpr int cranMolette = 120;
} // namespace

VisionneusePdf::VisionneusePdf(QWidget* parent)
    : QAbstractScrollArea(parent), document_(std::make_unique<QPdfDocument>()), tuiles_(cacheKo)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::WheelFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear the viewport
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

VisionneusePdf::~VisionneusePdf() = default;

bool VisionneusePdf::ouvrir(const QString& chemin)
{
    // The generation number is part of every cache key, so no tile of an earlier document can
    // match a request for the new one.
    ++generation_;
    tuiles_.clear();
    // The old document is closed before fichier_ is replaced, because the document reads from that
    // file.
    document_->close();
    auto fichier = std::make_unique<QFile>();
    // An empty path fails without creating a file on disk or opening anything.
    bool ouvert = !chemin.isEmpty() && ouvrirFichier(*fichier, chemin);
    if (ouvert) {
        fichier_ = std::move(fichier);
        document_->load(fichier_.get());
        // Success requires both no load error and the Ready status.
        ouvert = document_->error() == QPdfDocument::Error::None
                 && document_->status() == QPdfDocument::Status::Ready;
    }
    // On failure the document and file are dropped, pageCount() becomes 0, and page_ is set to 0
    // below.
    if (!ouvert) {
        document_->close();
        fichier_.reset();
    }
    const int avant = page_;
    page_ = document_->pageCount() > 0 ? 1 : 0;
    cumulMolette_ = 0;
    miseEnPage();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // OnPage is emitted only when the number changes. Opening a new file while page 1 is shown
    // emits nothing.
    if (page_ != avant)
        emit OnPage(page_);
    return ouvert;
}

int VisionneusePdf::nombrePages() const { return document_->pageCount(); }

void VisionneusePdf::setPage(int page)
{
    // On an empty document nombrePages() is 0, so every page number is ignored.
    if (page < 1 || page > nombrePages())
        return;
    changerPage(page, false);
}

void VisionneusePdf::changerPage(int page, bool enBas)
{
    const int avant = page_;
    page_ = page;
    cumulMolette_ = 0;
    miseEnPage();
    // miseEnPage has just set the new page's range, so maximum() here belongs to the new page.
    // Stepping back lands at the bottom of the previous page, so reading continues without a jump.
    verticalScrollBar()->setValue(enBas ? verticalScrollBar()->maximum() : 0);
    viewport()->update();
    if (page_ != avant)
        emit OnPage(page_);
}

void VisionneusePdf::setAjustement(int mode)
{
    // ouvrir does not reset ajustement_, so the mode stays the same across documents.
    if (mode != AuMieux && mode != Hauteur && mode != Largeur)
        return;
    ajustement_ = mode;
    miseEnPage();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

QSize VisionneusePdf::taillePage(int page) const
{
    // QPdfDocument numbers its pages from 0, while this viewer numbers them from 1.
    const QSizeF points = document_->pagePointSize(page - 1);
    // For an unknown page size an empty size is returned; miseEnPage then shows no bars and
    // rectPage returns an empty rectangle.
    if (points.width() <= 0 || points.height() <= 0)
        return {};
    const QSize dispo = maximumViewportSize();
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    double echelle = 1;
    switch (ajustement_) {
    case Largeur:
        // For example, a 612 x 792 page in an 800 x 600 viewer with 16-pixel bars: the scale is
        // 800/612 ≈ 1.307, which gives a height of about 1035. That is taller than 600, so the
        // scale becomes 784/612 ≈ 1.281, and the page is 784 x 1015.
        echelle = dispo.width() / points.width();
        // Taller than the viewer: the vertical bar takes its share of the width.
        if (points.height() * echelle > dispo.height())
            echelle = (dispo.width() - barre) / points.width();
        break;
    case Hauteur:
        // This is the same rule turned sideways: when the page is too wide, the horizontal bar
        // takes its share of the height.
        echelle = dispo.height() / points.height();
        if (points.width() * echelle > dispo.width())
            echelle = (dispo.height() - barre) / points.height();
        break;
    default:
        // The smaller of the two scales fits the whole page, so no bar is needed. The page from
        // the example above gets min(1.307, 0.758) and becomes 464 x 600.
        echelle = qMin(dispo.width() / points.width(), dispo.height() / points.height());
        break;
    }
    // A page is never given a zero dimension, however small its point size.
    return QSize(qMax(1, qRound(points.width() * echelle)), qMax(1, qRound(points.height() * echelle)));
}

void VisionneusePdf::miseEnPage()
{
    taille_ = page_ > 0 ? taillePage(page_) : QSize();
    const QSize dispo = maximumViewportSize();
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The two bars depend on each other, because a vertical bar narrows the view and a horizontal
    // bar shortens it. For example, an 810 x 590 page in 800 x 600 needs no vertical bar at first.
    // It does need a horizontal bar, which leaves 584 pixels of height, and 590 > 584, so both
    // bars are shown.
    bool vertical = taille_.height() > dispo.height();
    const bool horizontal = taille_.width() > dispo.width() - (vertical ? barre : 0);
    if (horizontal && !vertical)
        vertical = taille_.height() > dispo.height() - barre;
    const int largeurVue = dispo.width() - (vertical ? barre : 0);
    const int hauteurVue = dispo.height() - (horizontal ? barre : 0);
    // The bars show up a moment later (queued by the scroll area); the page is
    // placed for the viewport they will leave.
    vue_ = QSize(largeurVue, hauteurVue);
    // The range is whatever part of the page does not fit. The 1015-pixel page from the example
    // above in a 600-pixel view gets 0..415.
    verticalScrollBar()->setRange(0, vertical ? taille_.height() - hauteurVue : 0);
    // The page step equals the visible extent, so PageDown moves by exactly one screen.
    verticalScrollBar()->setPageStep(qMax(1, hauteurVue));
    horizontalScrollBar()->setRange(0, horizontal ? taille_.width() - largeurVue : 0);
    horizontalScrollBar()->setPageStep(qMax(1, largeurVue));
}

QRect VisionneusePdf::rectPage() const
{
    if (page_ == 0 || taille_.isEmpty())
        return {};
    const QSize vue = vue_;
    // A page smaller than the view is centred; a 464-pixel-wide page in an 800-pixel view gets x =
    // 168. A larger page is offset by the scroll value.
    const int x = taille_.width() < vue.width() ? (vue.width() - taille_.width()) / 2 : -horizontalScrollBar()->value();
    const int y = taille_.height() < vue.height() ? (vue.height() - taille_.height()) / 2 : -verticalScrollBar()->value();
    return QRect(QPoint(x, y), taille_);
}

const QImage& VisionneusePdf::tuile(int page, QSize tailleDevice, double ratio, int colonne, int rangee)
{
    // The ratio is stored in hundredths so that the key hashes exactly; a ratio of 1.25 becomes
    // 125.
    const Cle cle{generation_, page, tailleDevice.width(), tailleDevice.height(), qRound(ratio * 100), colonne, rangee};
    if (QImage* deja = tuiles_.object(cle))
        return *deja;
    // Tiles at the right and bottom edges are clipped to the page. On a page 1500 device pixels
    // wide, column 1 covers 1024..1500 and is 476 pixels wide.
    const QRect zone = QRect(colonne * largeurTuile, rangee * hauteurTuile, largeurTuile, hauteurTuile)
                           .intersected(QRect(QPoint(0, 0), tailleDevice));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    // The scaled size is the whole page, and the clip rectangle selects this tile of it. Each tile
    // is therefore a part of the same full-page rendering.
    options.setScaledSize(tailleDevice);
    options.setScaledClipRect(zone);
    const QImage rendu = document_->render(page - 1, zone.size(), options);
    // Pages are drawn on white paper; an opaque tile also paints faster.
    auto* image = new QImage(zone.size(), QImage::Format_RGB32);
    // The rendered image is painted onto a white opaque image.
    image->fill(Qt::white);
    {
        QPainter p(image);
        p.drawImage(0, 0, rendu);
    }
    // Giving the tile the device pixel ratio makes drawImage lay it out in logical pixels.
    image->setDevicePixelRatio(ratio);
    ++tuilesRendues_;
    // Adding 1 rounds the cost up and keeps it above zero.
    const int ko = int(image->sizeInBytes() / 1024) + 1;
    tuiles_.insert(cle, image, ko);
    static const QImage vide;
    // The tile is looked up again after insert, because QCache may delete the new image at once if
    // it costs more than the maximum. The returned reference can be evicted by the next insert, so
    // the caller must use it before asking for another tile.
    const QImage* garde = tuiles_.object(cle);
    return garde ? *garde : vide;
}

void VisionneusePdf::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    p.fillRect(e->rect(), fond);
    const QRect pageVue = rectPage();
    if (pageVue.isEmpty())
        return;
    const double ratio = viewport()->devicePixelRatioF();
    const QSize tailleDevice(qRound(taille_.width() * ratio), qRound(taille_.height() * ratio));
    const QRect visible = pageVue.intersected(e->rect());
    if (!visible.isEmpty()) {
        // The visible part, in device pixels from the page's corner.
        const QRect vueDevice(QPoint(int(std::floor((visible.left() - pageVue.left()) * ratio)),
                                     int(std::floor((visible.top() - pageVue.top()) * ratio))),
                              QPoint(int(std::ceil((visible.right() + 1 - pageVue.left()) * ratio)) - 1,
                                     int(std::ceil((visible.bottom() + 1 - pageVue.top()) * ratio)) - 1));
        const QRect utile = vueDevice.intersected(QRect(QPoint(0, 0), tailleDevice));
        // Tile indices come from device coordinates; device rows 300..900 touch tile rows 1 to 3.
        for (int r = utile.top() / hauteurTuile; r <= utile.bottom() / hauteurTuile; ++r)
            for (int c = utile.left() / largeurTuile; c <= utile.right() / largeurTuile; ++c) {
                // Each tile is drawn at its logical origin. At ratio 2, column 1 starts 512
                // logical pixels from the page's left edge.
                p.drawImage(QPointF(pageVue.left() + c * largeurTuile / ratio, pageVue.top() + r * hauteurTuile / ratio),
                            tuile(page_, tailleDevice, ratio, c, r));
            }
    }
    emit pagePeinte(page_);
    // The flag allows only one preload to be pending at a time. The zero-delay timer runs it after
    // this paint has returned.
    if (page_ < nombrePages() && !prechargement_) {
        prechargement_ = true;
        QTimer::singleShot(0, this, &VisionneusePdf::prechargerSuivante);
    }
}

// Once the shown page is on screen, the top of the next one is rendered, so
// that "next page" and scrolling on do not wait for the renderer.
void VisionneusePdf::prechargerSuivante()
{
    // The flag is cleared first, so the next paint can queue another preload.
    prechargement_ = false;
    const int suivante = page_ + 1;
    if (page_ == 0 || suivante > nombrePages())
        return;
    // The size and ratio are those paintEvent will use once changerPage shows this page, so the
    // preloaded tiles' keys match and become cache hits.
    const QSize taille = taillePage(suivante);
    if (taille.isEmpty())
        return;
    const double ratio = viewport()->devicePixelRatioF();
    const QSize tailleDevice(qRound(taille.width() * ratio), qRound(taille.height() * ratio));
    // The preloaded area is one viewport's worth from the top of the page, clipped to the page, in
    // device pixels.
    const QRect haut = QRect(0, 0, qMin(tailleDevice.width(), int(viewport()->width() * ratio)),
                             qMin(tailleDevice.height(), int(viewport()->height() * ratio)));
    if (haut.isEmpty())
        return;
    for (int r = 0; r <= haut.bottom() / hauteurTuile; ++r)
        for (int c = 0; c <= haut.right() / largeurTuile; ++c)
            tuile(suivante, tailleDevice, ratio, c, r);
}

void VisionneusePdf::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    const QScrollBar* v = verticalScrollBar();
    // The relative vertical position is kept across a resize. For example, value 200 of maximum
    // 400 is 0.5, which becomes 300 if the new maximum is 600.
    const double part = v->maximum() > 0 ? double(v->value()) / v->maximum() : 0;
    miseEnPage();
    verticalScrollBar()->setValue(qRound(part * verticalScrollBar()->maximum()));
}

// rectPage reads the scroll values itself, so scrolling only needs a repaint.
void VisionneusePdf::scrollContentsBy(int, int) { viewport()->update(); }

void VisionneusePdf::wheelEvent(QWheelEvent* e)
{
    const int delta = e->angleDelta().y();
    QScrollBar* v = verticalScrollBar();
    const bool versLeBas = delta < 0;
    // A page that fits the view has a maximum of 0, so it is always at both edges.
    const bool auBord = versLeBas ? v->value() >= v->maximum() : v->value() <= v->minimum();
    const bool autrePage = versLeBas ? page_ < nombrePages() : page_ > 1;
    // A wheel step that stays inside the page, or has no page to move to, scrolls normally and
    // resets the accumulated turn.
    if (delta == 0 || !auBord || !autrePage) {
        cumulMolette_ = 0;
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // At the page's edge the wheel goes on to the next page, a notch at a time
    // so that a touchpad's small steps do not race through the document.
    e->accept();
    cumulMolette_ += delta;
    // A touchpad sending steps of 30 needs four events to change the page. changerPage then resets
    // the accumulated value to 0.
    if (std::abs(cumulMolette_) >= cranMolette)
        changerPage(page_ + (versLeBas ? 1 : -1), !versLeBas);
}

void VisionneusePdf::keyPressEvent(QKeyEvent* e)
{
    QScrollBar* v = verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        // At the bottom, Down and PageDown move to the top of the next page. Elsewhere they scroll
        // by one screen or by one step.
        if (v->value() >= v->maximum()) {
            if (page_ < nombrePages())
                changerPage(page_ + 1, false);
        } else {
            v->setValue(v->value() + (e->key() == Qt::Key_PageDown ? v->pageStep() : v->singleStep()));
        }
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        // At the top, Up and PageUp move to the bottom of the previous page.
        if (v->value() <= v->minimum()) {
            if (page_ > 1)
                changerPage(page_ - 1, true);
        } else {
            v->setValue(v->value() - (e->key() == Qt::Key_PageUp ? v->pageStep() : v->singleStep()));
        }
        return;
    case Qt::Key_Home:
        setPage(1);
        return;
    // End goes through setPage, so on an empty document (0 pages) its range check ignores the key.
    case Qt::Key_End:
        setPage(nombrePages());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(e);
    }
}
