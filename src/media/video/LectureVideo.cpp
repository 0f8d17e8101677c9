/*
 * Plays one video without a window: charger opens the picture and sound decoders, and lire or
 * allerA start playback from the current frame. partirDePosition restarts the sound output and the
 * clock at the start of that frame. A single-shot timer then calls avancer, which feeds the
 * device, shows the frame the clock has reached and rearms the timer through planifier. Signals
 * are emitted mid-method, and a slot may load another file or delete the player, so each caller
 * checks a QPointer and the load counter before going on.
 */
#include "media/video/LectureVideo.h"

#include <QPointer>
#include <algorithm>

LectureVideo::LectureVideo(QObject* parent) : QObject(parent), fabrique_(&creerSortieAudioSysteme)
{
    // Single shot: only planifier rearms it, and planifier does nothing once playback is
    // suspended, so a stopped player gets no further ticks.
    minuterie_.setSingleShot(true);
    minuterie_.setTimerType(Qt::PreciseTimer);
    connect(&minuterie_, &QTimer::timeout, this, &LectureVideo::avancer);
}

LectureVideo::~LectureVideo() { suspendreLecture(); }

void LectureVideo::definirSourceTemps(const SourceTemps* source)
{
    temps_ = source ? source : &tempsSysteme_;
    horloge_.definirSource(*temps_);
}

void LectureVideo::definirFabriqueSortie(FabriqueSortieAudio fabrique)
{
    suspendreLecture();
    sortie_.reset();
    // The next partirDePosition then builds an output from the new factory.
    sortieEssayee_ = false;
    fabrique_ = std::move(fabrique);
}

void LectureVideo::charger(const QString& chemin)
{
    suspendreLecture();
    video_.fermer();
    son_.fermer();
    // Any method still holding the old count sees that a slot loaded another file and stops
    // touching the player.
    ++chargements_;
    chemin_ = chemin;
    position_ = 0;
    derniere_ = 0;
    positionAnnoncee_ = false;
    intention_ = Intention::Aucune;
    if (!chemin.isEmpty() && video_.ouvrir(chemin)) {
        // A video of 40000 frames plays up to frame 32767, which then counts as its last.
        derniere_ = std::min(video_.derniereImage(), DerniereImageSuivie);
        video_.allerA(0);
        son_.ouvrir(chemin, video_.origineUs());
    }
    emit imageChangee();
}

const QImage& LectureVideo::image() { return video_.image(); }

void LectureVideo::lire()
{
    if (!charge())
        return;
    intention_ = Intention::Lecture;
    demarrerLecture();
}

void LectureVideo::arreter()
{
    intention_ = Intention::Arret;
    suspendreLecture();
}

void LectureVideo::allerA(int image)
{
    if (!charge())
        return;
    // With a last frame of 100, allerA(-5) goes to 0 and allerA(500) goes to 100.
    const int k = std::clamp(image, 0, derniere_);
    const bool change = k != position_;
    position_ = k;
    video_.allerA(k);
    QPointer<LectureVideo> garde(this);
    const quint64 chargement = chargements_;
    if (change)
        emit imageChangee();
    annoncer();
    // After arreter a seek only moves the picture; after a load (Aucune) it also starts playback.
    if (!garde || chargement != chargements_ || intention_ == Intention::Arret)
        return;
    if (!enLecture_) {
        intention_ = Intention::Lecture;
        demarrerLecture();
    } else if (position_ >= derniere_) {
        suspendreLecture(); // a seek to the last frame is the end, already reported
    } else if (change) {
        partirDePosition();
        planifier();
    }
}

void LectureVideo::annoncer()
{
    positionAnnoncee_ = true;
    emit positionChangee(position_);
}

void LectureVideo::demarrerLecture()
{
    if (!charge() || enLecture_)
        return;
    enLecture_ = true;
    QPointer<LectureVideo> garde(this);
    const quint64 chargement = chargements_;
    // Already at the end: the position is reported once and playback ends without starting the
    // sound.
    if (position_ >= derniere_) {
        if (!positionAnnoncee_)
            annoncer();
        if (garde && chargement == chargements_)
            suspendreLecture();
        return;
    }
    if (!positionAnnoncee_) {
        annoncer();
        if (!garde || chargement != chargements_ || !enLecture_)
            return;
    }
    partirDePosition();
    planifier();
}

void LectureVideo::suspendreLecture()
{
    minuterie_.stop();
    if (sortie_)
        sortie_->arreter();
    sonActif_ = false;
    horloge_.partirDe(0); // lets go of the device; play sets the clock again
    enLecture_ = false;
    attente_.clear();
}

void LectureVideo::partirDePosition()
{
    const int64_t depart = video_.debutImageUs(position_);
    if (sortie_)
        sortie_->arreter();
    sonActif_ = false;
    attente_.clear();
    // The count restarts with the stream, because avancer compares it with joueUs, which counts
    // from demarrer.
    ecritOctets_ = 0;
    if (son_.ouvert()) {
        // The factory is called once; a null output is not retried, and the video plays silent.
        if (!sortieEssayee_) {
            sortieEssayee_ = true;
            sortie_ = fabrique_ ? fabrique_() : nullptr;
        }
        if (sortie_) {
            const FormatPcm format = sortie_->formatPropose(son_.formatSource());
            son_.definirFormatSortie(format);
            son_.allerA(depart);
            sonActif_ = sortie_->demarrer(son_.formatSortie());
        }
    }
    horloge_.partirDe(depart, sonActif_ ? sortie_.get() : nullptr);
    dernierJoueUs_ = sonActif_ ? sortie_->joueUs() : 0;
    joueChangeA_ = temps_->microsecondes();
    remplirSon();
}

void LectureVideo::remplirSon()
{
    if (!sonActif_)
        return;
    // Free space is rounded down to whole samples of two bytes per channel: stereo with 4098 bytes
    // free writes 4096.
    const int parEchantillon = son_.formatSortie().canaux * 2;
    // At most 64 writes per call, so a device that keeps taking data cannot hold the event loop.
    for (int tours = 0; tours < 64; ++tours) {
        qint64 libres = sortie_->octetsLibres();
        libres -= libres % parEchantillon;
        if (libres <= 0)
            break;
        if (attente_.isEmpty() && (!son_.lire(attente_, 8192) || attente_.isEmpty()))
            break;
        const qint64 pris = sortie_->ecrire(attente_.constData(), std::min<qint64>(libres, attente_.size()));
        if (pris <= 0)
            break;
        // Whatever the device did not take stays queued for the next call.
        attente_.remove(0, pris);
        ecritOctets_ += pris;
    }
}

void LectureVideo::avancer()
{
    if (!enLecture_)
        return;
    remplirSon();
    if (horloge_.suitLeSon()) {
        const int64_t joue = sortie_->joueUs();
        const int64_t maintenant = temps_->microsecondes();
        if (joue != dernierJoueUs_) {
            dernierJoueUs_ = joue;
            joueChangeA_ = maintenant;
        }
        const FormatPcm f = son_.formatSortie();
        // At 176400 bytes a second, 352800 bytes written give 2000000 microseconds.
        const qint64 ecritUs = f.valide() ? ecritOctets_ * 1000000 / f.octetsParSeconde() : 0;
        // The sound is over (or shorter than the picture) once the device has
        // played what it was given; or the device has stopped playing.
        if ((son_.fini() && attente_.isEmpty() && joue >= ecritUs) || maintenant - joueChangeA_ > SonBloqueUs)
            horloge_.lacherSon();
    }
    // The position only moves forward here; a clock running past the end still stops on derniere_.
    const int due = std::min(video_.imageA(horloge_.tempsUs()), derniere_);
    if (due > position_) {
        position_ = due;
        video_.allerA(due);
        QPointer<LectureVideo> garde(this);
        const quint64 chargement = chargements_;
        emit imageChangee();
        if (!garde || chargement != chargements_)
            return;
        annoncer();
        if (!garde || chargement != chargements_ || !enLecture_)
            return;
    }
    if (position_ >= derniere_) {
        laisserFinirSon();
        suspendreLecture();
        return;
    }
    planifier();
}

void LectureVideo::laisserFinirSon()
{
    if (!sonActif_)
        return;
    // The last frame is shown while its sound plays, and the sound may run a
    // little past the picture: the stream keeps what is left and ends by itself.
    const FormatPcm f = son_.formatSortie();
    // At 176400 bytes a second, the two-second cap is 352800 bytes.
    const qint64 plafond = qint64(f.octetsParSeconde()) * FinSonMaxUs / 1000000;
    QByteArray reste = attente_;
    while (reste.size() < plafond && son_.lire(reste, 8192)) {
    }
    // Cut to whole samples so the device never gets a partial one.
    reste.truncate(int(std::min<qint64>(reste.size(), plafond) / f.octetsParEchantillon() * f.octetsParEchantillon()));
    attente_.clear();
    sortie_->laisserFinir(reste);
    sonActif_ = false;
}

void LectureVideo::planifier()
{
    if (!enLecture_)
        return;
    // Waits until the next frame starts, rounded up to milliseconds: 40000 microseconds give 40
    // ms, clamped to 20 while sound plays.
    const int64_t restant = video_.debutImageUs(position_ + 1) - horloge_.tempsUs();
    const int64_t plafond = sonActif_ ? 20 : 500; // keep the device fed
    const int64_t ms = std::clamp<int64_t>((restant + 999) / 1000, 1, plafond);
    minuterie_.start(int(ms));
}
