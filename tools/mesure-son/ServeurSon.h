#pragma once
// A private sound server for measuring what Pedavin plays: PulseAudio with one
// null sink, its own runtime folder and socket, no system service and no
// session bus. What the sink plays is recorded from its monitor. The server is
// reached through the environment (PULSE_SERVER), so it must start before the
// process first opens an audio device.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

class ServeurSonPrive
{
public:
    explicit ServeurSonPrive(int frequence = 44100);
    ~ServeurSonPrive();

    // False when no server program is installed: nothing can be measured.
    static bool installe();
    // Starts the server and points this process (and the programs it starts)
    // at it. False, with the reason, when it did not come up.
    bool demarrer(QString* erreur = nullptr);
    void arreter();

    QString sink() const { return QStringLiteral("pedavin_essai"); }
    QString moniteur() const { return sink() + QStringLiteral(".monitor"); }
    QString adresse() const;
    int frequence() const { return frequence_; }
    // Runs a pactl command on this server; its standard output.
    QByteArray pactl(const QStringList& arguments, bool* ok = nullptr) const;

private:
    int frequence_;
    QTemporaryDir dossier_;
    std::unique_ptr<QProcess> serveur_;
};

// Records the sink's monitor to a file while it lives: 16-bit stereo at the
// server's rate.
class EnregistrementMoniteur
{
public:
    explicit EnregistrementMoniteur(const ServeurSonPrive& serveur);
    ~EnregistrementMoniteur();
    // Starts, and waits until sound flows in.
    bool demarrer();
    // Stops and gives what was recorded.
    QByteArray arreter();

private:
    const ServeurSonPrive& serveur_;
    QTemporaryDir dossier_;
    QString fichier_;
    std::unique_ptr<QProcess> parec_;
};

// Listens to the sink's monitor as it plays and dates every sample on the
// steady clock (std::chrono::steady_clock): from when each piece arrives, the
// earliest time consistent with all of them.
class EcouteDatee
{
public:
    explicit EcouteDatee(const ServeurSonPrive& serveur);
    ~EcouteDatee();
    bool demarrer();
    void arreter();
    const QByteArray& pcm() const { return pcm_; }
    // Steady-clock nanoseconds at which sample 0 was taken from the sink.
    int64_t debutNs() const { return debutNs_; }
    // The sink's own latency (how far it mixes ahead of playing) at a moment:
    // the reading taken nearest to it while listening; the median of them all.
    int64_t latenceSinkNs(int64_t aNs) const;
    int64_t latenceSinkNs() const;

private:
    const ServeurSonPrive& serveur_;
    QByteArray pcm_;
    int64_t debutNs_ = 0;
    std::vector<std::pair<int64_t, int64_t>> latences_; // steady time, latency
    struct Fil;
    std::unique_ptr<Fil> fil_;
};
