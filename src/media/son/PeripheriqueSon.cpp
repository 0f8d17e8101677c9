/*
 * Plays PCM streams on the system sound output from one thread of its own. ouvrir checks the
 * format, builds a FluxSon and a deferred maker for its device channel, queues the pair in
 * arrivees under the mutex and wakes the thread. Each turn of servir moves arrivals into entrees,
 * creates a channel on first service, lets the stream fill it and closes it once the stream
 * reports it is done. A 10 ms timer repeats turns while anything is open. arreter cuts and
 * detaches every stream, ends the thread and makes later ouvrir calls return nullptr.
 */
#include "media/son/PeripheriqueSon.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

QAudioFormat versQt(const FormatPcm& f)
{
    QAudioFormat q;
    q.setSampleRate(f.frequence);
    q.setChannelCount(f.canaux);
    q.setSampleFormat(QAudioFormat::Int16);
    return q;
}

// A Qt audio sink in push mode, owned by the sound thread.
class CanalQt final : public CanalSon
{
public:
    CanalQt(const QAudioDevice& peripherique, const FormatPcm& format)
        : sink_(peripherique, versQt(format))
    {
        // Sized before start() so the device holds TamponMs of sound: at 44100 Hz stereo that is
        // 176400 bytes per second × 200 / 1000 = 35280 bytes.
        sink_.setBufferSize(qsizetype(format.octetsParSeconde()) * PeripheriqueSon::TamponMs / 1000);
        // In push mode start() returns the device to write into; a null result leaves the channel
        // reporting itself broken.
        io_ = sink_.start();
    }
    ~CanalQt() override { sink_.stop(); }

    qint64 libres() override { return enPanne() ? 0 : sink_.bytesFree(); }
    qint64 ecrire(const char* d, qint64 n) override { return io_ ? std::max<qint64>(0, io_->write(d, n)) : 0; }
    qint64 joueUs() override { return sink_.processedUSecs(); }
    bool enPanne() override
    {
        // An underrun is not among these errors, so a sink that merely ran dry keeps its channel.
        const QAudio::Error e = sink_.error();
        return !io_ || e == QAudio::OpenError || e == QAudio::FatalError || e == QAudio::IOError;
    }

private:
    QAudioSink sink_;
    QIODevice* io_ = nullptr;
};

} // namespace

// State of the sound thread. entrees is touched only on that thread; arrivees is the hand-over
// list, filled by ouvrir and emptied by servir, both under m; ouverts counts streams from ouvrir
// until their entry is erased or arreter runs.
struct PeripheriqueSon::Fil
{
    struct Entree
    {
        std::shared_ptr<FluxSon> flux;
        // Run by the sound thread during a turn, so the Qt sink is created, used and destroyed on
        // that thread.
        std::function<std::unique_ptr<CanalSon>()> creer;
        std::unique_ptr<CanalSon> canal;
    };

    explicit Fil(FabriqueCanal f) : fabrique(std::move(f)) {}
    FabriqueCanal fabrique; // empty: the system's default device

    QThread thread;
    QObject* contexte = nullptr; // lives in the thread
    QTimer* minuterie = nullptr;
    std::vector<Entree> entrees;  // the thread's own
    QMutex m;
    std::vector<Entree> arrivees; // streams opened since the last turn
    std::atomic<int> ouverts{0};
    bool demarre = false;
    bool arrete = false; // the application is gone: no stream opens any more
    bool enService = false;

    // Called by every ouvrir; only the first call creates the thread, the context object and the
    // timer.
    void demarrer()
    {
        if (demarre)
            return;
        demarre = true;
        thread.setObjectName(QStringLiteral("son"));
        contexte = new QObject;
        contexte->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, contexte, &QObject::deleteLater);
        thread.start();
        // The timer is built inside the thread so it belongs there, and the blocking call makes
        // sure it exists before any turn can use it.
        QMetaObject::invokeMethod(contexte, [this] {
            minuterie = new QTimer(contexte);
            minuterie->setTimerType(Qt::PreciseTimer);
            minuterie->setInterval(10);
            QObject::connect(minuterie, &QTimer::timeout, contexte, [this] { servir(); });
        }, Qt::BlockingQueuedConnection);
        // Device streams must close before Qt Multimedia goes away with the application.
        if (!fabrique)
            qAddPostRoutine([] { PeripheriqueSon::systeme().fil_->arreter(); });
    }

    void reveiller()
    {
        if (contexte)
            QMetaObject::invokeMethod(contexte, [this] { servir(); }, Qt::QueuedConnection);
    }

    // One turn of the sound thread. Closing a Qt audio sink runs the thread's
    // events, so a turn may be asked for inside a turn: it is then skipped.
    void servir()
    {
        // enService stays set until the closed channels are destroyed, so turns triggered while
        // they close return here at once.
        if (enService)
            return;
        enService = true;
        // Channels of finished entries are destroyed only after the loop, so their closing never
        // runs inside the iteration over entrees.
        std::vector<std::unique_ptr<CanalSon>> aFermer;
        {
            QMutexLocker l(&m);
            for (Entree& e : arrivees)
                entrees.push_back(std::move(e));
            arrivees.clear();
        }
        for (auto it = entrees.begin(); it != entrees.end();) {
            // A stream closed before its first turn never opens a device stream; if creer returns
            // null the entry is dropped below.
            if (!it->canal && !it->flux->ferme())
                it->canal = it->creer();
            // The stream's own servir decides whether the entry stays: true keeps it, false
            // detaches it and closes its channel.
            if (it->canal && it->flux->servir(*it->canal)) {
                ++it;
                continue;
            }
            it->flux->detacher();
            aFermer.push_back(std::move(it->canal));
            it = entrees.erase(it);
            --ouverts;
        }
        aFermer.clear();
        enService = false;
        // A stream that arrived during the turn (a skipped call) is served at the next tick.
        bool enAttente = false;
        {
            QMutexLocker l(&m);
            enAttente = !arrivees.empty();
        }
        // The timer runs only while some stream is open or waiting; an idle thread gets no ticks
        // until reveiller posts a turn.
        if (entrees.empty() && !enAttente)
            minuterie->stop();
        else if (!minuterie->isActive())
            minuterie->start();
    }

    // Teardown must run on the sound thread, where the channels live, hence the blocking call;
    // enService is set so turns posted by closing sinks do nothing.
    void arreter()
    {
        if (!demarre || !thread.isRunning())
            return;
        QMetaObject::invokeMethod(contexte, [this] {
            minuterie->stop();
            enService = true;
            for (Entree& e : entrees) {
                e.flux->couper();
                e.flux->detacher();
            }
            // entrees is emptied before the channels close, so nothing reaches them during their
            // destruction.
            std::vector<Entree> fermees = std::move(entrees);
            entrees.clear();
            fermees.clear();
        }, Qt::BlockingQueuedConnection);
        // Once the thread has finished, deleteLater removes contexte and its timer; contexte is
        // cleared so reveiller posts nothing more.
        thread.quit();
        thread.wait();
        contexte = nullptr;
        arrete = true;
        // Streams opened but not yet taken by a turn are cut here, under the mutex, since the
        // thread will never serve them.
        QMutexLocker l(&m);
        for (Entree& e : arrivees) {
            e.flux->couper();
            e.flux->detacher();
        }
        arrivees.clear();
        ouverts = 0;
    }
};

PeripheriqueSon::PeripheriqueSon(FabriqueCanal fabrique) : fil_(std::make_unique<Fil>(std::move(fabrique))) {}
PeripheriqueSon::~PeripheriqueSon() { fil_->arreter(); }

PeripheriqueSon& PeripheriqueSon::systeme()
{
    static PeripheriqueSon instance{FabriqueCanal()};
    return instance;
}

bool PeripheriqueSon::disponible() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

int PeripheriqueSon::nombreSorties() const { return int(QMediaDevices::audioOutputs().size()); }

// Tries the requested format, then the device's preferred rate with its channel count clamped to
// 1..2: 22050 Hz mono refused by a device preferring 48000 Hz with 6 channels gives 48000 Hz
// stereo, and if that is refused too the request comes back unchanged.
FormatPcm PeripheriqueSon::formatPropose(const FormatPcm& voulu) const
{
    const QAudioDevice p = QMediaDevices::defaultAudioOutput();
    if (p.isNull() || p.isFormatSupported(versQt(voulu)))
        return voulu;
    const QAudioFormat q = p.preferredFormat();
    const FormatPcm f{q.sampleRate(), std::clamp(q.channelCount(), 1, 2)};
    return p.isFormatSupported(versQt(f)) ? f : voulu;
}

std::shared_ptr<FluxSon> PeripheriqueSon::ouvrir(const FormatPcm& format, qint64 reserveUs)
{
    if (!format.valide() || fil_->arrete)
        return nullptr;
    std::function<std::unique_ptr<CanalSon>()> creer;
    if (fil_->fabrique) {
        creer = [f = fil_->fabrique, format] { return f(format); };
    } else {
        // The device is fixed when the stream opens, so its channel uses it even if the default
        // output changes before the first turn.
        const QAudioDevice p = QMediaDevices::defaultAudioOutput();
        if (p.isNull() || !p.isFormatSupported(versQt(format)))
            return nullptr;
        creer = [p, format] { return std::make_unique<CanalQt>(p, format); };
    }
    fil_->demarrer();
    // reserveUs in bytes, at least one sample frame: 100000 µs at 44100 Hz stereo gives 100000 ×
    // 176400 / 1000000 = 17640 bytes, and 0 µs gives 4 bytes.
    const qint64 reserve = std::max<qint64>(format.octetsParEchantillon(), reserveUs * format.octetsParSeconde() / 1000000);
    auto flux = std::make_shared<FluxSon>(format, reserve);
    Fil* fil = fil_.get();
    // The wake callback holds a raw pointer to Fil, which lives as long as this PeripheriqueSon.
    flux->definirReveil([fil] { fil->reveiller(); });
    {
        QMutexLocker l(&fil_->m);
        // Queued before the wake-up so the turn it triggers finds the stream.
        fil_->arrivees.push_back({flux, std::move(creer), nullptr});
    }
    ++fil_->ouverts;
    fil_->reveiller();
    return flux;
}

int PeripheriqueSon::fluxOuverts() const { return fil_->ouverts; }
