/*
 * Builds and runs the small frameless control window that floats over the zoom, and keeps a single
 * instance of it in fenetres().teozoom. chargerTeozoom creates that instance once and runs
 * Form_Load on it. Five clickable zones built in the constructor send their clicks to handlers.
 * Those handlers close the zoom, switch to an external program, or resize the zoomed video through
 * videoZoomee, which finds a video only when the zoom shows an "avi" animation. Unloading goes
 * through decharger, which runs once, clears the registry slot, and then closes the zoom through
 * Form_Unload.
 */
#include "media/fenetres/Teozoom.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "external/Bascule.h"
#include "media/DispositionMedia.h"
#include "media/FenetresLecon.h"
#include "media/fenetres/Form3.h"
#include "media/fenetres/Zoom.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

Teozoom* chargerTeozoom()
{
    // The slot is filled before Form_Load runs, so the window is registered from the moment it
    // exists. A later call finds the slot set and returns the same window without loading it
    // again.
    auto& place = fenetres().teozoom;
    if (!place) {
        auto* t = new Teozoom;
        place = t;
        t->Form_Load();
    }
    return place.data();
}

Teozoom::Teozoom(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // With Qt::Tool and WA_ShowWithoutActivating, showing the control does not take the focus away
    // from the zoom under it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Zoom Doc"));
    setFixedSize(teozoom::fenetre.l(), teozoom::fenetre.h());
    setCursor(pointeurMain());
    // Mouse tracking delivers mouseMoveEvent even with no button held, so Form_MouseMove has to
    // check the left button itself.
    setMouseTracking(true);

    // Each zone is placed from its twips rectangle, given a tooltip and a hand cursor, and wired
    // to its handler. Hovering over a zone is forwarded to Form_MouseMove, so a drag that passes
    // over a zone keeps moving the window.
    auto zone = [this](const ZoneTwips& z, const QString& bulle, void (Teozoom::*clic)()) {
        auto* c = new ZoneCliquable(this);
        placer(c, z);
        c->setToolTip(bulle);
        c->setCursor(pointeurMain());
        connect(c, &ZoneCliquable::clic, this, clic);
        connect(c, &ZoneCliquable::survol, this, &Teozoom::Form_MouseMove);
        return c;
    };
    Label2 = zone(teozoom::fermer, QStringLiteral("Fermer le zoom"), &Teozoom::Label2_Click);
    Label1 = zone(teozoom::basculer, QStringLiteral("Basculer dans un logiciel externe."), &Teozoom::Label1_Click);
    Command1 = zone(teozoom::ecran, QStringLiteral("Vidéo plein écran"), &Teozoom::Command1_Click);
    Command3 = zone(teozoom::moyen, QStringLiteral("Vidéo 800 x 627"), &Teozoom::Command3_Click);
    Command2 = zone(teozoom::normal, QStringLiteral("Vidéo taille normale"), &Teozoom::Command2_Click);
}

Teozoom::~Teozoom() = default;

void Teozoom::Form_Load()
{
    // If the image cannot be loaded, fond_ stays null and paintEvent fills the window with white
    // instead.
    fond_ = imageProgramme(QStringLiteral("zoom.jpg"));
    // In the "MIXTE" course mode the switch zone is hidden, so Label1_Click cannot be reached by
    // the user.
    if (etat().modeCours == QLatin1String("MIXTE"))
        Label1->hide();
}

void Teozoom::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (fond_.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawPixmap(rect(), fond_);
}

void Teozoom::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // This runs on every show. It replaces the x coordinate set by any earlier move and keeps the
    // y coordinate.
    move(400 / 15, y());
}

// Pressing anywhere on the window and dragging moves it.
void Teozoom::Form_MouseMove()
{
    // The button state is read from the application, not from an event, so this works both from
    // mouseMoveEvent and from a zone's hover signal.
    if (QApplication::mouseButtons() & Qt::LeftButton)
        glisserFenetre(this);
}

void Teozoom::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

void Teozoom::Label2_Click()
{
    // Closing resets etatZoom to 0 and gives the maximized main window the focus back. It then
    // unloads form3 and this window.
    etat().etatZoom = 0;
    if (Form1* principal = fenetres().form1) {
        principal->showMaximized();
        principal->activateWindow();
    }
    ::decharger(fenetres().form3);
    ::decharger(fenetres().teozoom);
}

void Teozoom::Label1_Click()
{
    // If no program is set at index 1, a message is shown and nothing is unloaded.
    if (etat().logicielsExternes[1].isEmpty()) {
        afficherMessage(2, texteAucuneBascule(), 1, QStringLiteral(" Bascule"));
        return;
    }
    ::decharger(fenetres().zoom);
    ::decharger(fenetres().teozoom);
    if (Form1* principal = fenetres().form1)
        principal->basculerApresZoom();
}

namespace {
// The zoomed video, when the zoom shows a video lesson's animation.
ComposantVideo* videoZoomee()
{
    const auto& e = etat();
    Zoom* z = fenetres().zoom;
    // The "avi" test is a case-sensitive suffix match. If the zoom shows the document (cibleZoom
    // not FAUX), this returns null and the three size handlers do nothing.
    if (!z || e.cibleZoom != FAUX || !e.cheminAnimation.endsWith(QLatin1String("avi")))
        return nullptr;
    return z->AVI;
}
} // namespace

void Teozoom::Command1_Click()
{
    if (ComposantVideo* v = videoZoomee()) {
        // Natural size is turned off first, so the player takes the geometry given next.
        v->setNaturalSize(false);
        v->setGeometry(placeVideoEcran(tailleEcran()));
    }
}

void Teozoom::Command3_Click()
{
    if (ComposantVideo* v = videoZoomee()) {
        v->setNaturalSize(false);
        // The player is hidden while its geometry changes and shown again afterwards.
        v->hide();
        v->setGeometry(placeVideoMoyenne(tailleEcran()));
        v->show();
    }
}

void Teozoom::Command2_Click()
{
    if (ComposantVideo* v = videoZoomee()) {
        v->setNaturalSize(false);
        v->hide();
        // The normal placement depends on the document path and the zoom window's size. When
        // p.naturelle is set, natural size is turned back on after the geometry has been applied.
        const PlaceNormale p = placeVideoNormale(etat().cheminDocument, fenetres().zoom->size());
        v->setGeometry(p.place);
        if (p.naturelle)
            v->setNaturalSize(true);
        v->show();
    }
}

void Teozoom::decharger()
{
    // The decharge_ flag makes repeated calls do nothing, for example when unloading the zoom
    // leads back to this window.
    if (decharge_)
        return;
    decharge_ = true;
    // The slot is cleared only if it still points to this window, so a newer instance is never
    // unregistered.
    if (fenetres().teozoom == this)
        fenetres().teozoom = nullptr;
    hide();
    Form_Unload();
    // Deletion is deferred so the object outlives the click handler that may have started the
    // unload.
    deleteLater();
}

// Closing the control window always closes the zoom.
void Teozoom::Form_Unload() { ::decharger(fenetres().zoom); }
