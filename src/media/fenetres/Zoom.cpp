/*
 * Runs the full-screen zoom, which shows either the lesson animation in its own Flash and video
 * players (cibleZoom FAUX) or the document panel (cibleZoom VRAI). ouvrirZoom chooses the target
 * and creates the single instance through chargerZoom. Form_Load stops the main players and
 * continues the animation from their file, frame or position. Timer1 shows the Teozoom control 750
 * ms later, unless the pause window is visible. Unloading copies the zoom's frame or position back
 * to whichever main player is shown, then stops the zoom's own players.
 */
#include "media/fenetres/Zoom.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "assessment/fenetres/TableauResultats.h"
#include "media/DispositionMedia.h"
#include "media/FenetresLecon.h"
#include "media/fenetres/Form2.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/Teozoom.h"
#include "media/fenetres/VisionneusePdf.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "plateforme/Modal.h"

#include <QLabel>
#include <QPainter>
#include <QWindow>

namespace {
// When the pause window is visible, the zoom leaves etatZoom alone and does not show its control
// window.
bool pauseVisible()
{
    Form2* f = fenetres().form2;
    return f && f->isVisible();
}
} // namespace

Zoom* chargerZoom()
{
    auto& place = fenetres().zoom;
    if (!place) {
        auto* z = new Zoom;
        place = z;
        z->Form_Load();
    }
    return place.data();
}

void ouvrirZoom(int index)
{
    auto& e = etat();
    // Index 3 zooms the animation, which is refused for a questionnaire document. Index 4 zooms
    // the document, which needs a path and loads the control window at once. Any other index does
    // nothing.
    if (index == 3) {
        if (e.cheminDocument.contains(QLatin1String("Questionnaire"))) {
            boiteSysteme(QStringLiteral("Pas de zoom sur l'animation d'exercice !"));
            pointeurDefaut();
            return;
        }
        e.cibleZoom = FAUX;
    } else if (index == 4) {
        if (e.cheminDocument.isEmpty()) {
            pointeurDefaut();
            return;
        }
        e.cibleZoom = VRAI;
        chargerTeozoom();
    } else {
        return;
    }
    Zoom* z = chargerZoom();
    z->setGeometry(QRect(QPoint(0, 0), tailleEcran()));
    z->show();
    z->raise();
    z->activateWindow();
}

Zoom::Zoom(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Zoom"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(tailleEcran());

    ZoneAnimation* zone = fenetres().animation;
    // Both players come from the main animation area's makers and are reparented here.
    // fenetres().animation is used without a null check.
    fl = zone->nouveauFlash();
    AVI = zone->nouvelleVideo();
    fl->setParent(this);
    AVI->setParent(this);
    placer(fl, zoom::flash);
    placer(AVI, zoom::video);
    connect(AVI, &ComposantVideo::PositionChanged, this, &Zoom::AVI_PositionChanged);

    PDF1 = new PanneauDocument(this, PanneauDocument::Variante::Zoom);
    placer(PDF1, zoom::panneau);
    PDF1->hide();

    // The timer is single-shot, so the control window is shown once per load, 750 ms after it.
    Timer1.setInterval(750);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Zoom::Timer1_Timer);
}

Zoom::~Zoom() = default;

bool Zoom::animationVideo() const
{
    return etat().cibleZoom == FAUX && etat().cheminAnimation.endsWith(QLatin1String("avi"));
}

void Zoom::Form_Load()
{
    auto& e = etat();
    ZoneAnimation* principal = fenetres().animation;
    pointeurSablier();
    const bool pause = pauseVisible();
    // Unless the pause window is shown, the main players are stopped, so only the zoom plays.
    if (!pause) {
        chargerTeozoom();
        if (principal) {
            principal->AVI->setCommand(ComposantVideo::Arreter);
            principal->fl->setPlaying(false);
        }
    }
    if (e.cibleZoom == FAUX) {
        // etatZoom becomes 1 for the animation and 2 for the document. It is left unchanged when
        // the pause window is visible.
        if (!pause)
            e.etatZoom = 1;
        fl->setGeometry(QRect(QPoint(0, 0), tailleEcran()));
        if (e.cheminAnimation.endsWith(QLatin1String("avi"))) {
            // Given a position, the loaded player plays on from there.
            AVI->setFileName(e.cheminAnimation);
            // The position comes from positionAVI, which the main area's video keeps up to date.
            AVI->setPosition(e.positionAVI);
        }
        if (e.cheminAnimation.endsWith(QLatin1String("swf"))) {
            fl->setMovie(e.cheminAnimation);
            if (principal)
                fl->setFrameNum(principal->fl->frameNum());
            fl->setPlaying(true);
        }
    }
    pointeurDefaut();
    if (e.cibleZoom != FAUX) {
        if (!pause)
            e.etatZoom = 2;
        PDF1->chargePDF();
        PDF1->show();
        adapterEcran(this);
        ajusterPanneau();
    }
    Timer1.start();
}

void Zoom::ajusterPanneau()
{
    PDF1->setGeometry(rect());
    // The viewer sits under Image1 and fills the rest of the panel. In a 768-pixel-high window
    // with a 40-pixel Image1, it sits at y = 40 and is 728 pixels tall.
    PDF1->PDFV1->setGeometry(0, PDF1->Image1->height(), PDF1->width(), PDF1->height() - PDF1->Image1->height());
}

void Zoom::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Zoom::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!fond_.isNull())
        p.drawPixmap(rect(), fond_);
}

void Zoom::Form_Resize()
{
    const auto& e = etat();
    // The background image is loaded again on every resize.
    fond_ = imageProgramme(QStringLiteral("fondzoom2.jpg"));
    update();
    if (e.cibleZoom != FAUX) {
        // The panel keeps filling the window whatever its size.
        if (PDF1->isVisibleTo(this))
            ajusterPanneau();
    } else if (e.cheminAnimation.endsWith(QLatin1String("swf"))) {
        fl->setGeometry(rect());
        fl->show();
    } else if (e.cheminAnimation.endsWith(QLatin1String("avi"))) {
        // Where the video goes depends on the document path, the window's size and the screen
        // size.
        AVI->setGeometry(placeVideoZoom(e.cheminDocument, size(), tailleEcran()));
        AVI->show();
    }
    pointeurDefaut();
}

void Zoom::AVI_PositionChanged(int16_t)
{
    // The main window's player is put at this frame when the zoom closes (or
    // the main window is activated), not sought at every frame.
    const int16_t position = AVI->position();
    etat().positionAVI = position;
    // Only the last frame (position equal to length) tells the main window's results table that
    // the zoomed video has ended.
    if (position != AVI->length())
        return;
    if (Form1* principal = fenetres().form1; principal && principal->resultats)
        principal->resultats->lancerFinZoom(AVI->fileName());
}

void Zoom::Timer1_Timer()
{
    Timer1.stop();
    if (pauseVisible())
        return;
    Teozoom* t = chargerTeozoom();
    // Kept above the zoom by the window manager even where a window covering
    // the screen goes to a layer above every other.
    t->winId();
    if (t->windowHandle() && windowHandle())
        t->windowHandle()->setTransientParent(windowHandle());
    // If the window was hidden, its showEvent then resets x and keeps only this y.
    t->move(teozoom::gauche / 15, teozoom::haut / 15);
    t->show();
    t->raise();
}

void Zoom::decharger()
{
    if (decharge_)
        return;
    decharge_ = true;
    if (fenetres().zoom == this)
        fenetres().zoom = nullptr;
    Timer1.stop();
    // Form_Unload runs before hiding, while both sets of players still exist, so positions can be
    // copied back.
    Form_Unload();
    hide();
    deleteLater();
}

void Zoom::Form_Unload()
{
    const auto& e = etat();
    ZoneAnimation* principal = fenetres().animation;
    if (principal && e.cibleZoom == FAUX) {
        if (!principal->AVI->isHidden()) {
            // The zoom's video is stopped first, so the position copied back is its final one.
            // Only a main player that is not hidden receives it.
            AVI->setCommand(ComposantVideo::Arreter);
            principal->AVI->setPosition(AVI->position());
            etat().positionAVI = AVI->position();
        }
        if (!principal->fl->isHidden()) {
            principal->fl->setFrameNum(fl->frameNum());
            // The main Flash player resumes playing from the frame the zoom reached.
            principal->fl->setPlaying(true);
        }
    }
    // Nothing of the zoom keeps playing once it is gone.
    AVI->setCommand(ComposantVideo::Arreter);
    fl->setPlaying(false);
}
