/*
 * Drives a Flash player and a video player that share one spot. Each operation chooses which
 * player is shown, records the file in etat().cheminAnimation, and emits compteurAffiche so the
 * frame counter is shown only for a video. installerLecteurs has to run before the other
 * operations, which use fl and AVI without checking them. Each new video player reports its
 * position through AVI_PositionChanged, which copies it to the session and emits positionChangee.
 * Other windows get their own hidden players from the optional makers.
 */
#include "media/fenetres/ZoneAnimation.h"

#include "app/EtatSession.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "media/fenetres/lecteurs/LecteurAVI.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"

#include <QWidget>

ZoneAnimation::ZoneAnimation(QObject* parent) : QObject(parent) {}

ZoneAnimation::~ZoneAnimation() = default;

ComposantFlash* ZoneAnimation::nouveauFlash() const
{
    // The maker is used if one is set; otherwise a LecteurFlash is built. Either way the player is
    // hidden before it is returned.
    ComposantFlash* f = fabriqueFlash ? fabriqueFlash() : new LecteurFlash;
    f->hide();
    return f;
}

ComposantVideo* ZoneAnimation::nouvelleVideo() const
{
    ComposantVideo* v = fabriqueVideo ? fabriqueVideo() : new LecteurAVI;
    v->hide();
    return v;
}

void ZoneAnimation::installerLecteurs(ComposantFlash* flash, ComposantVideo* video, QWidget* zone)
{
    // The earlier players are deleted; on the first call both pointers are null.
    delete fl;
    delete AVI;
    fl = flash;
    AVI = video;
    fl->setParent(zone);
    fl->hide();
    AVI->setParent(zone);
    AVI->hide();
    // Only the video's position signal is connected, again for each newly installed player.
    connect(AVI, &ComposantVideo::PositionChanged, this, &ZoneAnimation::AVI_PositionChanged);
}

void ZoneAnimation::viderLecteurs()
{
    fl->hide();
    fl->setPlaying(false);
    AVI->setCommand(ComposantVideo::Arreter);
    AVI->setFileName(QString());
    AVI->setPosition(0);
    fl->setPlaying(false);
}

void ZoneAnimation::lancerVideo(const QString& chemin)
{
    fl->setMovie(QStringLiteral(" "));
    AVI->setFileName(chemin);
    etat().cheminAnimation = chemin;
    fl->hide();
    AVI->show();
    // The counter is shown before playback starts.
    emit compteurAffiche(true);
    AVI->setCommand(ComposantVideo::Lire);
}

void ZoneAnimation::lancerFlash(const QString& chemin)
{
    AVI->setFileName(QString());
    AVI->setCommand(ComposantVideo::Arreter);
    fl->setMovie(chemin);
    etat().cheminAnimation = chemin;
    AVI->hide();
    fl->show();
    fl->setPlaying(true);
    emit compteurAffiche(false);
}

void ZoneAnimation::montrerVideoArretee(const QString& chemin)
{
    AVI->setFileName(chemin);
    etat().cheminAnimation = chemin;
    AVI->setCommand(ComposantVideo::Arreter);
    AVI->show();
    fl->hide();
    // The Flash player is hidden before its movie is emptied.
    fl->setMovie(QString());
    emit compteurAffiche(true);
}

void ZoneAnimation::montrerFlashArrete(const QString& chemin)
{
    fl->setMovie(chemin);
    etat().cheminAnimation = chemin;
    AVI->hide();
    fl->setPlaying(false);
}

void ZoneAnimation::lancerAide(const QString& chemin)
{
    AVI->setCommand(ComposantVideo::Arreter);
    AVI->hide();
    fl->setMovie(QString());
    fl->show();
    // Looping is turned off before the movie is set, so the help movie plays once.
    fl->setLoop(false);
    fl->setMovie(chemin);
}

void ZoneAnimation::arreter()
{
    AVI->setCommand(ComposantVideo::Arreter);
    fl->setPlaying(false);
}

void ZoneAnimation::toutStopper()
{
    fl->setMovie(QString());
    // Set playing then stopped, so a movie that was never started is stopped too.
    fl->setPlaying(true);
    fl->setPlaying(false);
    fl->hide();
    AVI->setCommand(ComposantVideo::Arreter);
    AVI->hide();
}

bool ZoneAnimation::lecteurVisible() const { return AVI->isVisible() || fl->isVisible(); }

// A video at frame 12 of 300 gives "12/300".
QString ZoneAnimation::compteur() const { return QStringLiteral("%1/%2").arg(AVI->position()).arg(AVI->length()); }

void ZoneAnimation::AVI_PositionChanged(int16_t)
{
    // The position is read back from the player rather than taken from the signal's argument. It
    // is stored in the session before the signal goes out.
    const int16_t position = AVI->position();
    etat().positionAVI = position;
    emit positionChangee(position, AVI->length());
}
