/*
 * Builds and runs the floating animation window. chargerForm3 creates it once through the shared
 * window registry, and Form_Load shows either the video or the Flash player, chosen by the
 * animation path's extension, sized to the bottom-right place. Each resize stops the video and
 * restarts a 500 ms one-shot timer, so only the last resize refits the players and the window's
 * height and then resumes the video at the frame written in the pause window's Label6. Video
 * position changes drive the pause window's fade. decharger clears the registry entry before the
 * window is deleted.
 */
#include "media/fenetres/Form3.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "media/DispositionMedia.h"
#include "media/FenetresLecon.h"
#include "media/fenetres/Form2.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"

#include <QLabel>

// Later calls return the same window for as long as the registry holds it. The entry is set before
// Form_Load runs, so code reached from Form_Load already finds this window.
Form3* chargerForm3()
{
    auto& place = fenetres().form3;
    if (!place) {
        auto* f = new Form3;
        place = f;
        f->Form_Load();
    }
    return place.data();
}

Form3::Form3(QWidget* parent) : QWidget(parent)
{
    // Above every other window, out of the task bar, never taking the focus
    // from the program the learner works in.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Agrandissez-moi !"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(form3::fenetre.l(), form3::fenetre.h());

    // The players are made by the animation zone and reparented here, so they are destroyed with
    // this window.
    ZoneAnimation* zone = fenetres().animation;
    fl = zone->nouveauFlash();
    AVI = zone->nouvelleVideo();
    fl->setParent(this);
    AVI->setParent(this);
    placer(fl, form3::flash);
    placer(AVI, form3::video);
    connect(AVI, &ComposantVideo::PositionChanged, this, &Form3::AVI_PositionChanged);

    Timer1.setInterval(500);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Form3::Timer1_Timer);
}

Form3::~Form3() = default;

void Form3::placerDansLeCoin()
{
    const QRect place = placeFenetreFlottante(tailleEcran());
    // The border is known once the window manager has framed the window.
    const QSize bord = frameGeometry().size() - geometry().size();
    // Subtracting the border makes the outer frame, not the client area, fill the corner
    // rectangle.
    resize(place.size() - bord);
    move(place.topLeft());
}

void Form3::Form_Load()
{
    const auto& e = etat();
    // An "avi" path uses the video player and an "swf" path uses Flash. Any other path leaves both
    // players as they were.
    if (e.cheminAnimation.endsWith(QLatin1String("avi"))) {
        fl->hide();
        AVI->show();
        AVI->setFileName(e.cheminAnimation);
        AVI->setPosition(e.positionAVI);
        placerDansLeCoin();
        AVI->setGeometry(0, 0, width(), hauteurVideoFlottante(width()));
        AVI->refresh();
    }
    if (e.cheminAnimation.endsWith(QLatin1String("swf"))) {
        fl->show();
        AVI->hide();
        fl->setMovie(e.cheminAnimation);
        if (ZoneAnimation* zone = fenetres().animation)
            fl->setFrameNum(zone->fl->frameNum());
        fl->setPlaying(true);
        placerDansLeCoin();
        fl->setGeometry(0, 0, width(), hauteurFlashFlottante(width()));
    }
}

void Form3::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (montree_)
        return;
    montree_ = true;
    // Placed again once the window manager has framed it, so that its border
    // lies inside the screen too; the learner's later sizes are kept.
    QTimer::singleShot(200, this, &Form3::placerDansLeCoin);
}

void Form3::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void Form3::Form_Resize()
{
    // Resizes while the window is hidden neither stop the video nor start the refit.
    if (!isVisible())
        return;
    AVI->setCommand(ComposantVideo::Arreter);
    // Restarting the single-shot timer on every resize moves the refit to 500 ms after the last
    // one.
    Timer1.start();
}

void Form3::Timer1_Timer()
{
    Timer1.stop();
    fl->setGeometry(0, 0, width(), hauteurFlashFlottante(width()));
    AVI->setGeometry(0, 0, width(), hauteurVideoFlottante(width()));
    // The window's outer height is its outer width / 1.33, border included.
    const QSize bord = frameGeometry().size() - size();
    // The height is kept at 1 or more. If it changes, this resize runs Form_Resize once more; that
    // second pass finds the height already right, and the cycle ends.
    resize(width(), std::max(1, hauteurFenetreFlottante(frameGeometry().width()) - bord.height()));
    if (etat().cheminAnimation.endsWith(QLatin1String("avi")) && isVisible()) {
        if (Form2* pause = fenetres().form2)
            AVI->setPosition(int16_t(pause->Label6->text().toInt()));
        AVI->setCommand(ComposantVideo::Lire);
        AVI->show();
    }
}

void Form3::AVI_PositionChanged(int16_t position)
{
    Form2* pause = fenetres().form2;
    if (!pause)
        return;
    const Fondu f = fonduPause(position, AVI->length(), etat().positionVideoFlottante);
    if (f.finVideo)
        pause->Label4->hide();
    if (f.opacite)
        reglerOpacite(pause, *f.opacite);
}

void Form3::decharger()
{
    // The registry is cleared only while it still points at this window, so a newer window stays
    // registered. deleteLater defers the deletion until control returns to the event loop.
    if (fenetres().form3 == this)
        fenetres().form3 = nullptr;
    Timer1.stop();
    AVI->setCommand(ComposantVideo::Arreter);
    fl->setPlaying(false);
    hide();
    deleteLater();
}
