// pedavin-mesure-son: plays sound through the program's own paths into a
// private sound server and prints what was heard, as bench figures
// ("sound.figure: value unit"). Used by bench/sound.sh.
//   pedavin-mesure-son repliques DOSSIER_SONS
//   pedavin-mesure-son video FICHIER.avi SECONDES [PREFIXE]
//   pedavin-mesure-son flash FICHIER.swf SECONDES [PREFIXE]
#include "AnalyseSon.h"
#include "Scenarios.h"
#include "ServeurSon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

void figure(const QString& nom, double valeur, const char* unite)
{
    std::printf("sound.%s: %.1f %s\n", qPrintable(nom), valeur, unite);
    std::fflush(stdout);
}

int repliques(const ServeurSonPrive& serveur, const QString& dossier)
{
    const QStringList noms = QDir(dossier).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    QList<Signal> refs;
    QStringList fichiers;
    for (const QString& n : noms) {
        fichiers << dossier + QLatin1Char('/') + n;
        refs << decoderAvecFfmpeg(fichiers.last(), serveur.frequence());
    }
    const Signal rec = versMono(enregistrerRepliques(serveur, fichiers), 2);
    int64_t depuis = 0;
    for (int i = 0; i < noms.size(); ++i) {
        const Ecoute e = ecouter(refs[i], rec, serveur.frequence(), depuis);
        figure(QStringLiteral("cue_heard.") + QFileInfo(noms[i]).completeBaseName(), 100.0 * e.part, "%");
        if (qEnvironmentVariableIsSet("PEDAVIN_MESURE_DETAIL"))
            std::fprintf(stderr, "  %s: found %d at %.1f ms, correlation %.3f, heard %.1f of %.1f ms\n",
                         qPrintable(noms[i]), e.trouve, e.decalage * 1000.0 / serveur.frequence(), e.correlation,
                         e.dureeEntendueMs, e.dureeMs);
        if (e.trouve)
            depuis = e.decalage + int64_t(refs[i].size());
    }
    return 0;
}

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: pedavin-mesure-son repliques DOSSIER | video FICHIER SECONDES | flash FICHIER SECONDES\n");
        return 2;
    }
    ServeurSonPrive serveur;
    QString erreur;
    if (!serveur.demarrer(&erreur)) {
        std::fprintf(stderr, "pedavin-mesure-son: %s\n", qPrintable(erreur));
        return 1;
    }
    const QString commande = a[1];
    if (commande == QLatin1String("repliques"))
        return repliques(serveur, a[2]);
    const int ms = a.size() > 3 ? int(a[3].toDouble() * 1000) : 10000;
    const QString prefixe = a.size() > 4 ? a[4] : commande;
    if (commande == QLatin1String("video")) {
        Signal ref = decoderAvecFfmpeg(a[2], serveur.frequence());
        ref.resize(std::min<size_t>(ref.size(), size_t(ms) * size_t(serveur.frequence()) / 1000));
        return suivi(prefixe, ref, versMono(enregistrerVideo(serveur, a[2], ms), 2), serveur.frequence());
    }
    if (commande == QLatin1String("flash")) {
        Signal ref = versMono(sonDuFilm(a[2]), 2);
        ref.resize(std::min<size_t>(ref.size(), size_t(ms) * 44100 / 1000));
        return suivi(prefixe, ref, versMono(enregistrerFlash(serveur, a[2], ms), 2), serveur.frequence());
    }
    std::fprintf(stderr, "pedavin-mesure-son: unknown command %s\n", qPrintable(commande));
    return 2;
}
