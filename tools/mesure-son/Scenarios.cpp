/*
 * Records what each of the program's sound paths plays, from the private server's monitor. Each
 * scenario starts an EnregistrementMoniteur before playing and lets the event loop run with
 * laisserTourner. It then waits for the open streams to end, keeps a short tail, and stops the
 * recording. Every result passes through garde, so it can be kept as a WAV file. sonDuFilm builds
 * the sound a Flash movie should produce, for comparison with a recording.
 */
#include "Scenarios.h"

#include "media/fenetres/lecteurs/LecteurAVI.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"
#include "media/son/PeripheriqueSon.h"
#include "media/swf/Audio.h"
#include "media/swf/Movie.h"
#include "plateforme/ServicesLinux.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cmath>

void laisserTourner(int ms, Blocage blocage)
{
    QElapsedTimer t;
    t.start();
    bool bloque = false;
    while (t.elapsed() < ms) {
        // The stall happens at most once. It busy-loops on a volatile accumulator, so the thread
        // stays occupied and processes no events. Its time counts against ms.
        if (!bloque && blocage.aMs >= 0 && t.elapsed() >= blocage.aMs) {
            bloque = true;
            QElapsedTimer occupe;
            occupe.start();
            volatile double x = 0;
            while (occupe.elapsed() < blocage.dureeMs)
                x = x + std::sqrt(double(occupe.nsecsElapsed()));
        }
        QEventLoop boucle;
        // Events are pumped in slices of 1 to 5 ms, so the loop ends close to ms and notices the
        // stall's start time.
        QTimer::singleShot(std::max<qint64>(1, std::min<qint64>(5, ms - t.elapsed())), &boucle, &QEventLoop::quit);
        boucle.exec();
    }
}

void garder(const QString& nom, const QByteArray& pcm, int frequence)
{
    const QString dossier = qEnvironmentVariable("PEDAVIN_MESURE_GARDER");
    if (dossier.isEmpty())
        return;
    QFile f(dossier + QLatin1Char('/') + nom + QStringLiteral(".wav"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    // The header fields are written in the machine's byte order. It describes 16-bit stereo PCM at
    // frequence, so 4 bytes per frame, and the RIFF size is the 36 header bytes after it plus the
    // data.
    auto u32 = [&](quint32 v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF");
    u32(quint32(36 + pcm.size()));
    f.write("WAVEfmt ");
    u32(16);
    u16(1);
    u16(2);
    u32(quint32(frequence));
    u32(quint32(frequence * 4));
    u16(4);
    u16(16);
    f.write("data");
    u32(quint32(pcm.size()));
    f.write(pcm);
}

namespace {
QByteArray garde(const QString& nom, const QByteArray& pcm, int frequence)
{
    garder(nom, pcm, frequence);
    return pcm;
}

// Waits for the streams still playing out their end, so the recording holds them whole.
void attendreFinDesFlux(int maxMs)
{
    QElapsedTimer t;
    t.start();
    // Polls every 20 ms of event loop time until no stream is open or maxMs has passed.
    while (PeripheriqueSon::systeme().fluxOuverts() > 0 && t.elapsed() < maxMs)
        laisserTourner(20);
}
} // namespace

QByteArray enregistrerRepliques(const ServeurSonPrive& serveur, const QStringList& fichiers)
{
    EnregistrementMoniteur enr(serveur);
    if (!enr.demarrer())
        return {};
    SortieSonLinux sortie;
    // The 200 ms of recording before the first cue and after the last give the analysis silence
    // around the sound.
    laisserTourner(200);
    for (const QString& f : fichiers) {
        sortie.jouerAsynchrone(f);
        // Gives the event loop 20 ms after the cue starts, before the open streams are counted.
        laisserTourner(20);
        attendreFinDesFlux(3000);
        laisserTourner(50);
    }
    laisserTourner(200);
    return garde(QStringLiteral("repliques"), enr.arreter(), serveur.frequence());
}

QByteArray enregistrerVideo(const ServeurSonPrive& serveur, const QString& video, int dureeMs, Blocage blocage)
{
    EnregistrementMoniteur enr(serveur);
    if (!enr.demarrer())
        return {};
    {
        LecteurAVI lecteur;
        lecteur.resize(320, 240);
        lecteur.setFileName(video);
        laisserTourner(200);
        lecteur.setCommand(2);
        laisserTourner(dureeMs, blocage);
        lecteur.setCommand(1);
    }
    attendreFinDesFlux(3000);
    laisserTourner(200);
    return garde(QStringLiteral("video"), enr.arreter(), serveur.frequence());
}

QByteArray enregistrerFlash(const ServeurSonPrive& serveur, const QString& film, int dureeMs, Blocage blocage)
{
    EnregistrementMoniteur enr(serveur);
    if (!enr.demarrer())
        return {};
    {
        // Here the 200 ms lead comes before the control exists, so the movie starts at about 200
        // ms into the recording.
        laisserTourner(200);
        LecteurFlash lecteur;
        lecteur.resize(320, 240);
        lecteur.setMovie(film);
        laisserTourner(dureeMs, blocage);
        lecteur.setMovie(QString());
    }
    attendreFinDesFlux(3000);
    laisserTourner(200);
    return garde(QStringLiteral("flash"), enr.arreter(), serveur.frequence());
}

QList<QByteArray> enregistrerVolumes(const ServeurSonPrive& serveur, const QList<uint32_t>& volumes, int dureeMs,
                                     bool* melangeurOuvert)
{
    QList<QByteArray> prises;
    MelangeurAlsa melangeur;
    *melangeurOuvert = melangeur.ouvrir();
    if (!*melangeurOuvert)
        return prises;
    const FormatPcm format{serveur.frequence(), 2};
    // dureeMs of a 1 kHz sine at amplitude 32000, written to both channels of each frame.
    // ton.size() / 4 is the number of frames.
    QByteArray ton(qsizetype(format.octetsParSeconde()) * dureeMs / 1000, '\0');
    auto* e = reinterpret_cast<int16_t*>(ton.data());
    for (qsizetype i = 0; i < ton.size() / 4; ++i)
        e[2 * i] = e[2 * i + 1] = int16_t(std::lround(32000.0 * std::sin(2 * M_PI * 1000.0 * double(i) / format.frequence)));
    for (uint32_t v : volumes) {
        melangeur.reglerVolume(v);
        EnregistrementMoniteur enr(serveur);
        // A recording that fails to start empties the whole result, including takes already made.
        if (!enr.demarrer())
            return {};
        auto flux = PeripheriqueSon::systeme().ouvrir(format, 1000LL * dureeMs);
        if (flux) {
            flux->ajouter(ton.constData(), ton.size());
            flux->terminer();
        }
        attendreFinDesFlux(dureeMs + 3000);
        laisserTourner(100);
        // Each take is kept under a name that holds its volume.
        prises << garde(QStringLiteral("volume-%1").arg(v), enr.arreter(), serveur.frequence());
    }
    // Only a run that finishes every volume resets the master volume to 65000 here.
    melangeur.reglerVolume(65000);
    return prises;
}

QByteArray sonDuFilm(const QString& film, int dureeMs)
{
    auto movie = swf::Movie::loadFile(film);
    if (!movie->ok() || !movie->mainTimeline().stream.present)
        return {};
    const auto& tl = movie->mainTimeline();
    QByteArray tout;
    for (const QByteArray& b : tl.streamBlocks)
        tout += tl.stream.fmt.format == 2 ? b.mid(4) : b;
    const std::vector<int16_t> pcm = swf::decodeSound(tl.stream.fmt, tout, size_t(1) << 26);
    // Frame k plays the stream from k frames in; after the last frame, frame 0 again.
    const double parImage = swf::kAudioRate / movie->header().frameRate;
    const int64_t images = std::max(1, movie->frameCount());
    const int64_t total = int64_t(dureeMs) * swf::kAudioRate / 1000;
    QByteArray sortie(qsizetype(total) * 4, '\0');
    auto* o = reinterpret_cast<int16_t*>(sortie.data());
    for (int64_t i = 0; i < total; ++i) {
        const int64_t tick = int64_t(double(i) / parImage);
        const int64_t debutTick = std::llround(double(tick) * parImage);
        // Output sample i falls in frame tick. It reads the stream from the start of frame tick
        // modulo the frame count, plus its place within the frame. Example: parImage 3675, i =
        // 3700, so tick 1 and debutTick 3675. With several frames the source is 3700. With a
        // single frame it is 25, so that frame's sound repeats.
        const int64_t source = std::llround(double(tick % images) * parImage) + (i - debutTick);
        // Samples past the end of what was decoded stay silent.
        if (source >= 0 && size_t(source) * 2 + 1 < pcm.size()) {
            o[2 * i] = pcm[size_t(source) * 2];
            o[2 * i + 1] = pcm[size_t(source) * 2 + 1];
        }
    }
    return sortie;
}
