#pragma once
// What a learner hears, played by the program's own sound paths and recorded
// from the private server's monitor: cues through the cue output, a video
// through the video control, a Flash movie through the Flash control.
#include "ServeurSon.h"

#include <QStringList>

// The interface thread stalls (busy, not waiting) for `dureeMs` from `aMs`
// into the playback, as a loaded machine makes it.
struct Blocage
{
    int aMs = -1;
    int dureeMs = 0;
};

// Each cue through the program's cue output, the next one once it has played.
QByteArray enregistrerRepliques(const ServeurSonPrive& serveur, const QStringList& fichiers);
// `dureeMs` of a video from its start, through the video control.
QByteArray enregistrerVideo(const ServeurSonPrive& serveur, const QString& video, int dureeMs, Blocage blocage = {});
// `dureeMs` of a Flash movie from its start, through the Flash control.
QByteArray enregistrerFlash(const ServeurSonPrive& serveur, const QString& film, int dureeMs, Blocage blocage = {});
// A tone of `frequenceHz` at full scale for `dureeMs`, at each master volume
// (0..65000) in turn, through the program's mixer; one recording per volume.
// The master volume is left at full.
QList<QByteArray> enregistrerVolumes(const ServeurSonPrive& serveur, const QList<uint32_t>& volumes, int dureeMs,
                                     bool* melangeurOuvert);

// The sound a Flash movie's stream holds, as the engine decodes it (44.1 kHz
// stereo), for `dureeMs` of playing: a movie that ends starts again, as the
// control loops it.
QByteArray sonDuFilm(const QString& film, int dureeMs);
// Every recording is also kept as a WAV file in the folder PEDAVIN_MESURE_GARDER
// names, when it is set: for looking at what a failing check heard.
void garder(const QString& nom, const QByteArray& pcm, int frequence);
// Lets the event loop run for `ms`, stalling as asked.
void laisserTourner(int ms, Blocage blocage = {});
