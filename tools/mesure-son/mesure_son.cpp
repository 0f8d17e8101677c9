// pedavin-mesure-son: plays sound through the program's own paths into a
// private sound server and prints what was heard, as bench figures
// ("sound.figure: value unit"). Used by bench/sound.sh.
//   pedavin-mesure-son repliques DOSSIER_SONS
//   pedavin-mesure-son video FICHIER.avi SECONDES [PREFIXE]
//   pedavin-mesure-son flash FICHIER.swf SECONDES [PREFIXE]
//   pedavin-mesure-son decalage FICHIER.avi SECONDES [PREFIXE]   (needs an X display)
// decalage plays a video of white flashes, each with a beep starting on the
// same frame, in a window on the screen; it reads the window's pixel from the
// X server and listens to the sink, both on the steady clock, and gives the
// beep's offset from its flash (positive: the sound is late).
#include "AnalyseSon.h"
#include "Scenarios.h"
#include "ServeurSon.h"

#include "media/fenetres/lecteurs/LecteurAVI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Prints one figure as "sound.NAME: VALUE UNIT" with one decimal, and flushes at once so a reading
// pipe gets each line as soon as it is measured, not only at exit.
void figure(const QString& nom, double valeur, const char* unite)
{
    std::printf("sound.%s: %.1f %s\n", qPrintable(nom), valeur, unite);
    std::fflush(stdout);
}

int repliques(const ServeurSonPrive& serveur, const QString& dossier)
{
    // Sorted by name, so refs[i], fichiers[i] and noms[i] always name the same cue. An empty
    // folder prints no figure and still returns 0.
    const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    QList<Signal> refs;
    QStringList fichiers;
    for (const QString& n : noms) {
        fichiers << dossier + QLatin1Char('/') + n;
        refs << decoderAvecFfmpeg(fichiers.last(), serveur.frequence());
    }
    // All cues are played in one recording, which is turned to one channel before any search.
    const Signal rec = versMono(enregistrerRepliques(serveur, fichiers), 2);
    int64_t depuis = 0;
    for (int i = 0; i < noms.size(); ++i) {
        // Each cue is searched only from `depuis` on, so a cue that sounds like an earlier one is
        // not matched to the earlier one's place. `e.part` is printed as a percentage: 0.93 gives
        // "93.0 %".
        const Ecoute e = ecouter(refs[i], rec, serveur.frequence(), depuis);
        figure(QStringLiteral("cue_heard.") + QFileInfo(noms[i]).completeBaseName(), 100.0 * e.part, "%");
        if (qEnvironmentVariableIsSet("PEDAVIN_MESURE_DETAIL"))
            std::fprintf(stderr, "  %s: found %d at %.1f ms, correlation %.3f, heard %.1f of %.1f ms\n",
                         qPrintable(noms[i]), e.trouve, e.decalage * 1000.0 / serveur.frequence(), e.correlation,
                         e.dureeEntendueMs, e.dureeMs);
        // The next search starts where this cue ended. Found at sample 44100 with a 22050-sample
        // reference, the next starts at 66150. A cue that is not found leaves `depuis` where it
        // was.
        if (e.trouve)
            depuis = e.decalage + int64_t(refs[i].size());
    }
    return 0;
}

// Prints five figures under the prefix. When the sound is not found, it prints none and returns 1.
// The gain is printed as a percentage.
int suivi(const QString& prefixe, const Signal& ref, const Signal& rec, int frequence)
{
    const Suivi s = suivre(ref, rec, frequence);
    if (!s.trouve) {
        std::fprintf(stderr, "%s: the sound was not found in the recording\n", qPrintable(prefixe));
        return 1;
    }
    figure(prefixe + QStringLiteral(".longest_gap"), s.plusLongTrouMs, "ms");
    figure(prefixe + QStringLiteral(".start_missing"), s.debutManquantMs, "ms");
    figure(prefixe + QStringLiteral(".windows_lost"), s.fenetresPerdues, "windows");
    figure(prefixe + QStringLiteral(".windows"), s.fenetres, "windows");
    figure(prefixe + QStringLiteral(".level"), 100.0 * s.gain, "%");
    return 0;
}

// Uses the same steady clock that EcouteDatee dates its samples on, so flash and beep times can be
// subtracted directly.
int64_t maintenantNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int decalage(const ServeurSonPrive& serveur, const QString& video, int ms, const QString& prefixe)
{
    // XGetImage below reads the X server's screen. On any other Qt platform the window would not
    // be on that screen.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "decalage: needs an X display (QT_QPA_PLATFORM=xcb)\n");
        return 1;
    }
    QWidget fenetre;
    fenetre.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    fenetre.setGeometry(0, 0, 320, 240);
    auto* lecteur = new LecteurAVI(&fenetre);
    lecteur->setGeometry(0, 0, 320, 240);
    fenetre.show();
    laisserTourner(500);
    // The middle of the 320×240 window, in screen coordinates, because the pixel is read from the
    // root window rather than from the widget.
    const QPoint centre = fenetre.mapToGlobal(QPoint(160, 120));

    // The picture as the X server has it, read twice a millisecond.
    std::atomic<bool> fin{false};
    // Written only by the thread and read only after `ecran.join()`, so it needs no lock.
    std::vector<int64_t> flashs;
    std::thread ecran([&] {
        // The thread opens its own display connection instead of using Qt's.
        Display* d = XOpenDisplay(nullptr);
        if (!d)
            return;
        const Window racine = DefaultRootWindow(d);
        bool clair = false;
        while (!fin) {
            const int64_t avant = maintenantNs();
            XImage* image = XGetImage(d, racine, centre.x(), centre.y(), 1, 1, AllPlanes, ZPixmap);
            // The flash is dated at the midpoint of the read. avant 1000 ns and apres 1400 ns give
            // 1200 ns.
            const int64_t apres = maintenantNs();
            if (!image)
                break;
            const unsigned long p = XGetPixel(image, 0, 0);
            XDestroyImage(image);
            // Bright when R+G+B is above 384 out of 765. White gives 765, black gives 0.
            const bool c = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 384;
            // Only a dark-to-bright edge is kept, so one flash held over many reads gives one
            // time.
            if (c && !clair)
                flashs.push_back((avant + apres) / 2);
            clair = c;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        XCloseDisplay(d);
    });
    EcouteDatee ecoute(serveur);
    // The thread must be stopped and joined before returning, because destroying a joinable
    // std::thread calls std::terminate.
    if (!ecoute.demarrer()) {
        fin = true;
        ecran.join();
        std::fprintf(stderr, "decalage: cannot listen to the sink\n");
        return 1;
    }
    lecteur->setFileName(video);
    laisserTourner(300);
    // A first frame shown before playing has no beep in step with it.
    const int64_t departNs = maintenantNs();
    lecteur->setCommand(2);
    laisserTourner(ms);
    lecteur->setCommand(1);
    laisserTourner(300);
    // Set only after the trailing 300 ms, so a flash near the end is still read. It is joined
    // before `flashs` is used.
    fin = true;
    ecran.join();
    ecoute.arreter();

    // Beep starts: the first loud sample after a fifth of a second of quiet.
    const Signal son = versMono(ecoute.pcm(), 2);
    const int f = serveur.frequence();
    std::vector<int64_t> bips;
    int64_t calme = 0;
    for (size_t i = 0; i < son.size(); ++i) {
        // `calme` counts quiet samples in a row. At 44100 Hz, f/5 is 8820 samples, or 200 ms. Any
        // loud sample resets it, so the rest of a beep does not start a new one.
        if (std::abs(son[i]) > 0.05f) {
            if (calme >= f / 5) {
                // Sample i is dated from the start of listening: i = 44100 at 44100 Hz is debutNs
                // + 1 s. The sink latency near that moment is then added, to date when the sample
                // actually played.
                const int64_t t = ecoute.debutNs() + int64_t(double(i) * 1e9 / f);
                bips.push_back(t + ecoute.latenceSinkNs(t));
            }
            calme = 0;
        } else {
            ++calme;
        }
    }
    std::vector<double> ecarts;
    for (int64_t t : flashs) {
        if (t < departNs)
            continue;
        // Each flash after the start is paired with its nearest beep, if that beep is within 400
        // ms. No beeps gives end(), which is skipped. One beep can pair with several flashes.
        auto proche = std::min_element(bips.begin(), bips.end(), [&](int64_t a, int64_t b) { return std::abs(a - t) < std::abs(b - t); });
        if (proche != bips.end() && std::abs(*proche - t) < 400000000)
            ecarts.push_back(double(*proche - t) / 1e6);
    }
    if (ecarts.size() < 3) {
        std::fprintf(stderr, "decalage: %zu flashes, %zu beeps: too few pairs\n", flashs.size(), bips.size());
        return 1;
    }
    if (qEnvironmentVariableIsSet("PEDAVIN_MESURE_DETAIL")) {
        for (double e : ecarts)
            std::fprintf(stderr, "  offset %+.1f ms\n", e);
        for (size_t i = 1; i < bips.size(); ++i)
            std::fprintf(stderr, "  beep %zu after %.1f ms, flash after %.1f ms\n", i, (bips[i] - bips[i - 1]) / 1e6,
                         i < flashs.size() ? (flashs[i] - flashs[i - 1]) / 1e6 : 0.0);
    }
    std::vector<double> tri = ecarts;
    std::sort(tri.begin(), tri.end());
    // The worst offset is the extreme with the larger magnitude, with its sign kept. Sorted
    // offsets −12, 5, 40 give a median of 5 and a worst of 40.
    const double pire = std::abs(tri.front()) > std::abs(tri.back()) ? tri.front() : tri.back();
    figure(prefixe + QStringLiteral(".median"), tri[tri.size() / 2], "ms");
    figure(prefixe + QStringLiteral(".worst"), pire, "ms");
    figure(prefixe + QStringLiteral(".pairs"), double(ecarts.size()), "pairs");
    figure(prefixe + QStringLiteral(".sink_latency"), double(ecoute.latenceSinkNs()) / 1e6, "ms");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: pedavin-mesure-son repliques DOSSIER | video FICHIER SECONDES | flash FICHIER SECONDES\n");
        return 2;
    }
    // The server is started before any command, so this process and its children are pointed at it
    // before audio is first opened.
    ServeurSonPrive serveur;
    QString erreur;
    if (!serveur.demarrer(&erreur)) {
        std::fprintf(stderr, "pedavin-mesure-son: %s\n", qPrintable(erreur));
        return 1;
    }
    const QString commande = a[1];
    if (commande == QLatin1String("repliques"))
        return repliques(serveur, a[2]);
    // SECONDES may be fractional: "2.5" gives 2500 ms. It defaults to 10 s.
    const int ms = a.size() > 3 ? int(a[3].toDouble() * 1000) : 10000;
    const QString prefixe = a.size() > 4 ? a[4] : commande;
    if (commande == QLatin1String("decalage"))
        return decalage(serveur, a[2], ms, a.size() > 4 ? a[4] : QStringLiteral("av_offset"));
    if (commande == QLatin1String("video")) {
        Signal ref = decoderAvecFfmpeg(a[2], serveur.frequence());
        // The reference is cut to ms − 1000 ms of samples. With 10 s at 44100 Hz, that is 9 ×
        // 44100 = 396900 samples.
        ref.resize(std::min<size_t>(ref.size(), size_t(ms - 1000) * size_t(serveur.frequence()) / 1000));
        return suivi(prefixe, ref, versMono(enregistrerVideo(serveur, a[2], ms), 2), serveur.frequence());
    }
    if (commande == QLatin1String("flash")) {
        // The end of the recording is cut by the stop.
        const Signal ref = versMono(sonDuFilm(a[2], ms - 1000), 2);
        return suivi(prefixe, ref, versMono(enregistrerFlash(serveur, a[2], ms), 2), serveur.frequence());
    }
    std::fprintf(stderr, "pedavin-mesure-son: unknown command %s\n", qPrintable(commande));
    return 2;
}
