/*
 * Scales the lesson windows from their 1024 x 768 design to the screen. adapterEcran sizes the
 * window to the primary screen and passes each child widget to adapter. The first pass stores each
 * widget's design geometry and pixel font size as properties, and every later pass rescales from
 * those, so scaling never compounds.
 */
#include "app/fenetres/AideFenetres.h"

#include "app/Ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

QSize tailleEcran()
{
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(largeurDessin, hauteurDessin);
}

namespace {
const char* const placeDessin = "pedavinPlaceDessin";
const char* const policeDessin = "pedavinPoliceDessin";

void adapter(QWidget* w, const EchelleEcran& e)
{
    // Recorded only once, so later calls scale from the stored design place rather than from the
    // already scaled geometry.
    if (!w->property(placeDessin).isValid()) {
        w->setProperty(placeDessin, QRectF(w->geometry()));
        // A font set in points has no pixel size; it stores 0 and is left untouched below.
        w->setProperty(policeDessin, w->font().pixelSize() > 0 ? w->font().pixelSize() : 0);
    }
    const QRectF r = e.place(w->property(placeDessin).toRectF());
    w->setGeometry(r.toRect());
    if (const int px = w->property(policeDessin).toInt(); px > 0) {
        QFont f = w->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPixelSize(qMax(1, qRound(e.police(px))));
        w->setFont(f);
    }
}
} // namespace

void adapterEcran(QWidget* fenetre)
{
    const QSize ecran = tailleEcran();
    fenetre->setGeometry(QRect(QPoint(0, 0), ecran));
    const EchelleEcran e(ecran);
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        // Child windows parented here are not part of this design and are skipped.
        if (w->isWindow())
            continue;
        adapter(w, e);
    }
}

int reglerOpacite(QWidget* fenetre, int16_t alpha)
{
    if (!opaciteApplicable(alpha))
        return 1;
    if (fenetre)
        fenetre->setWindowOpacity(double(alpha) / 255.0);
    return 0;
}

void glisserFenetre(QWidget* fenetre)
{
    if (!fenetre)
        return;
    // Any widget holding the mouse grab lets it go before the window manager's move begins.
    if (QWidget* souris = QWidget::mouseGrabber())
        souris->releaseMouse();
    if (QWindow* w = fenetre->window()->windowHandle())
        w->startSystemMove();
}
