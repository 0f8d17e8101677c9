/*
 * Runs a private pulseaudio server with a single null sink, in a temporary folder. The server's
 * address goes into this process's environment, so the program and the tools it starts play into
 * that sink. Its monitor source is then recorded in two ways. EnregistrementMoniteur has parec
 * write to a file and reads it back when stopped. EcouteDatee reads parec's output on its own
 * thread, dating it against the steady clock and sampling the sink's latency.
 * ServeurSonPrive::demarrer must succeed before either recording starts, because both use its
 * address, monitor name and rate.
 */
#include "ServeurSon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>
#include <csignal>
#include <sys/prctl.h>

namespace {
// The child ends with this process, even when it crashes: nothing started
// for a measurement outlives it.
void finirAvecLeParent(QProcess& p)
{
    // Runs in the child between fork and exec: the kernel sends SIGTERM to the child when its
    // parent dies.
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Polls every 20 ms, sleeping the thread without processing events. Returns false once ms have
// passed with the condition still false.
bool attendre(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}
} // namespace

ServeurSonPrive::ServeurSonPrive(int frequence) : frequence_(frequence) {}

ServeurSonPrive::~ServeurSonPrive() { arreter(); }

bool ServeurSonPrive::installe()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty();
}

QString ServeurSonPrive::adresse() const { return QStringLiteral("unix:") + dossier_.path() + QStringLiteral("/native"); }

bool ServeurSonPrive::demarrer(QString* erreur)
{
    // Every failure stops whatever was started, so a failed start leaves no server running.
    auto echec = [&](const QString& raison) {
        if (erreur)
            *erreur = raison;
        arreter();
        return false;
    };
    if (!installe())
        return echec(QStringLiteral("pulseaudio, parec or pactl is not installed"));
    if (!dossier_.isValid())
        return echec(QStringLiteral("no temporary folder"));
    const QString d = dossier_.path();
    QDir().mkpath(d + QStringLiteral("/run"));
    QFile::setPermissions(d + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile conf(d + QStringLiteral("/serveur.pa"));
    if (!conf.open(QIODevice::WriteOnly))
        return echec(QStringLiteral("cannot write the server configuration"));
    // One null sink at the asked rate, 16-bit stereo. It is the default sink, its monitor is the
    // default source, and the native protocol listens with anonymous access on the socket that
    // adresse names.
    conf.write(QStringLiteral("load-module module-null-sink sink_name=%1 rate=%2 channels=2 format=s16le norewinds=1\n"
                              "set-default-sink %1\n"
                              "set-default-source %1.monitor\n"
                              "load-module module-native-protocol-unix auth-anonymous=1 socket=%3/native\n")
                   .arg(sink())
                   .arg(frequence_)
                   .arg(d)
                   .toUtf8());
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server's home, runtime and config folders go into the temporary folder. The session bus
    // and any inherited server address are removed from its environment.
    env.insert(QStringLiteral("HOME"), d);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), d + QStringLiteral("/config"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    serveur_ = std::make_unique<QProcess>();
    finirAvecLeParent(*serveur_);
    serveur_->setProcessEnvironment(env);
    serveur_->setProcessChannelMode(QProcess::MergedChannels);
    serveur_->setStandardOutputFile(d + QStringLiteral("/serveur.log"));
    serveur_->start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("-F"), conf.fileName(), QStringLiteral("--daemonize=no"),
                     QStringLiteral("--system=no"), QStringLiteral("--use-pid-file=no"),
                     QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--realtime=no"),
                     QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr")});
    if (!serveur_->waitForStarted(5000))
        return echec(QStringLiteral("pulseaudio did not start"));

    // This process and what it starts (the ALSA plug-in, parec, pactl) use this server.
    qputenv("PULSE_SERVER", adresse().toUtf8());
    qputenv("PULSE_RUNTIME_PATH", (d + QStringLiteral("/run")).toUtf8());
    // Waits up to 10 s for pactl info to succeed. The wait stops early if the server exits, and
    // that case is reported with the last 2000 bytes of its log.
    const bool pret = attendre([&] {
        if (serveur_->state() != QProcess::Running)
            return true;
        bool ok = false;
        pactl({QStringLiteral("info")}, &ok);
        return ok;
    }, 10000);
    if (!pret || serveur_->state() != QProcess::Running) {
        QFile log(d + QStringLiteral("/serveur.log"));
        log.open(QIODevice::ReadOnly);
        return echec(QStringLiteral("the server did not come up: ") + QString::fromLocal8Bit(log.readAll().right(2000)));
    }
    return true;
}

void ServeurSonPrive::arreter()
{
    if (!serveur_)
        return;
    // terminate first, then kill, each given 3 s. Resetting the pointer makes later calls do
    // nothing, including the one in the destructor.
    if (serveur_->state() != QProcess::NotRunning) {
        serveur_->terminate();
        if (!serveur_->waitForFinished(3000)) {
            serveur_->kill();
            serveur_->waitForFinished(3000);
        }
    }
    serveur_.reset();
}

QByteArray ServeurSonPrive::pactl(const QStringList& arguments, bool* ok) const
{
    QProcess p;
    p.start(QStringLiteral("pactl"), QStringList{QStringLiteral("-s"), adresse()} + arguments);
    const bool fini = p.waitForFinished(5000);
    // A pactl that hangs is killed after 5 s. Whatever it printed is still returned, and ok tells
    // whether it finished normally with exit code 0.
    if (!fini)
        p.kill(), p.waitForFinished(1000);
    if (ok)
        *ok = fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return p.readAllStandardOutput();
}

EnregistrementMoniteur::EnregistrementMoniteur(const ServeurSonPrive& serveur) : serveur_(serveur) {}

EnregistrementMoniteur::~EnregistrementMoniteur() { arreter(); }

bool EnregistrementMoniteur::demarrer()
{
    // The raw file lives in this recording's own temporary folder. parec writes to it, so its
    // standard output is discarded.
    fichier_ = dossier_.path() + QStringLiteral("/moniteur.raw");
    parec_ = std::make_unique<QProcess>();
    finirAvecLeParent(*parec_);
    parec_->setStandardOutputFile(QProcess::nullDevice());
    parec_->start(QStringLiteral("parec"),
                  {QStringLiteral("--server=") + serveur_.adresse(), QStringLiteral("--device=") + serveur_.moniteur(),
                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=") + QString::number(serveur_.frequence()),
                   QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10"), QStringLiteral("--raw"),
                   fichier_});
    if (!parec_->waitForStarted(5000))
        return false;
    // The monitor delivers silence as soon as the recording runs.
    return attendre([&] { return QFileInfo(fichier_).size() > 4096 || parec_->state() != QProcess::Running; }, 5000)
        && parec_->state() == QProcess::Running;
}

QByteArray EnregistrementMoniteur::arreter()
{
    if (!parec_)
        return {};
    // The file is read only after parec has ended. Once parec_ is reset, a second call returns
    // nothing.
    if (parec_->state() != QProcess::NotRunning) {
        parec_->terminate();
        if (!parec_->waitForFinished(3000)) {
            parec_->kill();
            parec_->waitForFinished(3000);
        }
    }
    parec_.reset();
    QFile f(fichier_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The state shared between EcouteDatee's thread and its caller. fin asks the loop to end, and pret
// tells demarrer that the first data arrived.
struct EcouteDatee::Fil
{
    std::thread thread;
    std::atomic<bool> fin{false};
    std::atomic<bool> pret{false};
};

EcouteDatee::EcouteDatee(const ServeurSonPrive& serveur) : serveur_(serveur) {}

EcouteDatee::~EcouteDatee() { arreter(); }

bool EcouteDatee::demarrer()
{
    fil_ = std::make_unique<Fil>();
    fil_->thread = std::thread([this] {
        QProcess parec;
        finirAvecLeParent(parec);
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=") + serveur_.adresse(), QStringLiteral("--device=") + serveur_.moniteur(),
                     QStringLiteral("--format=s16le"), QStringLiteral("--rate=") + QString::number(serveur_.frequence()),
                     QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=2"), QStringLiteral("--raw")});
        if (!parec.waitForStarted(5000))
            return;
        // Nanoseconds per byte of 16-bit stereo: at 48 kHz about 5208.
        const double nsParOctet = 1e9 / (serveur_.frequence() * 4.0);
        int64_t meilleur = std::numeric_limits<int64_t>::max();
        auto derniereLecture = std::chrono::steady_clock::now();
        while (!fil_->fin) {
            if (!parec.waitForReadyRead(50))
                continue;
            const QByteArray morceau = parec.readAll();
            const int64_t maintenant = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch()).count();
            pcm_ += morceau;
            // Sample 0 came at the latest this long before the end of what has arrived.
            meilleur = std::min<int64_t>(meilleur, maintenant - int64_t(double(pcm_.size()) * nsParOctet));
            fil_->pret = true;
            // About every 200 ms, the first "Latency: " in the sink list is read, and the number
            // after it is multiplied by 1000. pactl gives it in microseconds, so the stored value
            // is in nanoseconds.
            if (std::chrono::steady_clock::now() - derniereLecture > std::chrono::milliseconds(200)) {
                derniereLecture = std::chrono::steady_clock::now();
                const QByteArray sinks = serveur_.pactl({QStringLiteral("list"), QStringLiteral("sinks")});
                const int i = sinks.indexOf("Latency: ");
                if (i >= 0)
                    latences_.emplace_back(maintenant, sinks.mid(i + 9, 20).split(' ').value(0).toLongLong() * 1000);
            }
        }
        parec.terminate();
        if (!parec.waitForFinished(2000))
            parec.kill(), parec.waitForFinished(2000);
        // The start time is set only when the loop ends, after arreter has asked it to.
        debutNs_ = meilleur;
    });
    // Fails after 5 s without data, which includes a parec that did not start.
    return attendre([&] { return fil_->pret.load(); }, 5000);
}

void EcouteDatee::arreter()
{
    if (!fil_)
        return;
    // The loop sees fin within its 50 ms read wait. join then waits for the thread to stop parec
    // and store the start time.
    fil_->fin = true;
    if (fil_->thread.joinable())
        fil_->thread.join();
    fil_.reset();
}

// The latency sampled nearest in time to aNs, or 0 when none was sampled.
int64_t EcouteDatee::latenceSinkNs(int64_t aNs) const
{
    if (latences_.empty())
        return 0;
    auto proche = std::min_element(latences_.begin(), latences_.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.first - aNs) < std::abs(b.first - aNs);
    });
    return proche->second;
}

// The median of the sampled latencies (the upper one for an even count), or 0 when none was
// sampled.
int64_t EcouteDatee::latenceSinkNs() const
{
    if (latences_.empty())
        return 0;
    std::vector<int64_t> v;
    for (const auto& l : latences_)
        v.push_back(l.second);
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}
