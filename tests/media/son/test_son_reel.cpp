// What a learner hears, through a real sound server: a private PulseAudio with
// a null sink, started for this test and stopped after it; the program's own
// cue output, video control, Flash control and mixer play into it, and the
// sink's monitor is recorded and compared with the source.
#include "AnalyseSon.h"
#include "Scenarios.h"
#include "ServeurSon.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class SonReel : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ServeurSonPrive::installe())
            return;
        serveur = new ServeurSonPrive;
        if (!serveur->demarrer(&erreur)) {
            delete serveur;
            serveur = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete serveur;
        serveur = nullptr;
    }
    void SetUp() override
    {
        if (!ServeurSonPrive::installe())
            GTEST_SKIP() << "no PulseAudio server installed (scripts/install-deps installs it)";
        ASSERT_NE(serveur, nullptr) << qPrintable(erreur);
    }
    int frequence() const { return serveur->frequence(); }

    static ServeurSonPrive* serveur;
    static QString erreur;
};
ServeurSonPrive* SonReel::serveur = nullptr;
QString SonReel::erreur;

double ms(int64_t echantillons, int frequence) { return double(echantillons) * 1000.0 / frequence; }

} // namespace

TEST_F(SonReel, ChaqueRepliqueEstEntendueEntiere)
{
    const QString dossier = QStringLiteral(PEDAVIN_SOURCE_DIR "/assets/sons");
    QStringList fichiers;
    QList<Signal> refs;
    for (const QString& n : QDir(dossier).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name)) {
        fichiers << dossier + QLatin1Char('/') + n;
        refs << decoderAvecFfmpeg(fichiers.last(), frequence());
        ASSERT_FALSE(refs.last().empty()) << qPrintable(n);
    }
    ASSERT_GE(fichiers.size(), 3);
    ASSERT_TRUE(fichiers.contains(dossier + QStringLiteral("/clic.wav")));

    const Signal rec = versMono(enregistrerRepliques(*serveur, fichiers), 2);
    ASSERT_FALSE(rec.empty());
    int64_t depuis = 0;
    for (int i = 0; i < fichiers.size(); ++i) {
        SCOPED_TRACE(qPrintable(QFileInfo(fichiers[i]).fileName()));
        const Ecoute e = ecouter(refs[i], rec, frequence(), depuis);
        ASSERT_TRUE(e.trouve);
        EXPECT_GE(e.correlation, 0.95) << "its shape";
        EXPECT_GE(e.part, 0.99) << "heard " << e.dureeEntendueMs << " of " << e.dureeMs << " ms";
        depuis = e.decalage + int64_t(refs[i].size()); // cues are heard in order
    }
}

TEST_F(SonReel, LaNarrationDUneVideoEstCelleQueDecodeFfmpegMemeInterfaceOccupee)
{
    const QString video = QStringLiteral(PEDAVIN_COURS "/anim/C03L06.avi");
    const Signal ref = decoderAvecFfmpeg(video, frequence());
    ASSERT_GT(ref.size(), size_t(frequence()) * 5);
    // Played to its end, the interface thread stalled for half a second on the way.
    const int dureeMs = int(ms(int64_t(ref.size()), frequence())) + 800;
    const Signal rec = versMono(enregistrerVideo(*serveur, video, dureeMs, Blocage{3000, 500}), 2);
    const Suivi s = suivre(ref, rec, frequence());
    ASSERT_TRUE(s.trouve) << "recorded " << ms(int64_t(rec.size()), frequence()) << " ms at level "
                          << niveau(rec, 0, int64_t(rec.size())) << ", best match " << s.correlation;
    EXPECT_LE(s.debutManquantMs, 5.0);
    EXPECT_LE(s.plusLongTrouMs, 5.0);
    EXPECT_LE(s.finManquanteMs, 5.0) << "the sound after the last frame plays out";
    EXPECT_LE(s.fenetresPerdues, 2) << "of " << s.fenetres;
    EXPECT_GE(s.correlation, 0.95);
    EXPECT_NEAR(s.gain, 1.0, 0.1) << "full volume";
}

TEST_F(SonReel, LeSonDUnFilmFlashEstSansTrouMemeInterfaceOccupee)
{
    const QString film = QStringLiteral(PEDAVIN_COURS "/anim/C01L02.swf");
    ASSERT_EQ(frequence(), 44100) << "the engine's own rate, so the source compares as it is";
    const int dureeMs = 7000;
    const Signal ref = versMono(sonDuFilm(film, dureeMs - 1000), 2); // the end of the recording is cut by the stop
    ASSERT_FALSE(ref.empty());
    const Signal rec = versMono(enregistrerFlash(*serveur, film, dureeMs, Blocage{3000, 500}), 2);
    const Suivi s = suivre(ref, rec, frequence());
    ASSERT_TRUE(s.trouve) << "recorded " << ms(int64_t(rec.size()), frequence()) << " ms at level "
                          << niveau(rec, 0, int64_t(rec.size())) << ", best match " << s.correlation;
    EXPECT_LE(s.debutManquantMs, 5.0) << "the first frame's sound";
    EXPECT_LE(s.plusLongTrouMs, 5.0);
    EXPECT_LE(s.fenetresPerdues, 2) << "of " << s.fenetres;
    EXPECT_GE(s.correlation, 0.95);
    EXPECT_NEAR(s.gain, 1.0, 0.1);
}

// The volume slider's positions, -100 (top) to 0 (bottom), set the master
// volume to position x -650; the server turns that into a level along its
// cubic volume curve.
TEST_F(SonReel, LesPositionsDuCurseurDeVolumeDonnentLesNiveauxAttendus)
{
    const QList<int> positions{-100, -75, -50, -25, 0};
    QList<uint32_t> volumes;
    for (int p : positions)
        volumes << uint32_t(p * -650);
    bool ouvert = false;
    const QList<QByteArray> prises = enregistrerVolumes(*serveur, volumes, 600, &ouvert);
    ASSERT_TRUE(ouvert) << "the mixer did not open (is the ALSA PulseAudio plug-in installed?)";
    ASSERT_EQ(prises.size(), volumes.size());
    const double plein = 32000.0 / 32768 / std::sqrt(2.0); // the tone's own level
    for (int i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(positions[i]);
        const Signal s = versMono(prises[i], 2);
        double n = 0; // the level of the loudest 100 ms: the tone, not the silence around it
        for (int64_t p = 0; p + frequence() / 10 < int64_t(s.size()); p += frequence() / 10)
            n = std::max(n, niveau(s, p, frequence() / 10));
        const double attendu = std::pow(volumes[i] / 65000.0, 3);
        if (attendu == 0)
            EXPECT_LT(n, 1e-4);
        else
            EXPECT_NEAR(n / plein, attendu, 0.02 * attendu);
    }
}
