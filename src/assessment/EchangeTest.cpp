/*
 * Builds the paths and Windows-encoded contents of the files exchanged with the course's test
 * program, reads the score that program writes back, and decides how the program is started. The
 * path helpers only append a file name, so the folder given must already end with a separator.
 * nombreEnTete strips blanks, keeps the longest numeric prefix and rounds it with arrondiPair.
 * preparerDemarrageTest checks where the program really lies and what kind it is from its first
 * bytes, then fills a DemarrageTest whose raison explains any refusal.
 */
#include "assessment/EchangeTest.h"

#include "app/FichierTexte.h"
#include "assessment/Notation.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

QString cheminTestIni(const QString& dossierTemporaire) { return dossierTemporaire + QStringLiteral("Test.ini"); }
QString cheminTitreIni(const QString& dossierTemporaire) { return dossierTemporaire + QStringLiteral("Titre.ini"); }
QString cheminNotestIni(const QString& dossierTemporaire)
{
    return dossierTemporaire + QStringLiteral("Notest.ini");
}

QByteArray contenuTestIni(int numeroTest, const QString& titre)
{
    return texteWindows({QString::number(numeroTest), titre});
}

QByteArray contenuTitreIni(const QString& titre) { return texteWindows({titre}); }

std::optional<int16_t> nombreEnTete(const QString& ligne)
{
    // Every space, tab and line feed is removed, not only the leading ones, so "1 4" reads as 14.
    QString t;
    for (const QChar c : ligne)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t += c;

    // The longest prefix of the form [sign] digits [. digits] [E|D [sign] digits].
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto chiffre = [&](qsizetype j) { return j < n && t[j] >= QLatin1Char('0') && t[j] <= QLatin1Char('9'); };
    QString nombre;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        nombre += t[i++];
    bool chiffres = false;
    while (chiffre(i)) {
        nombre += t[i++];
        chiffres = true;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        nombre += t[i++];
        while (chiffre(i)) {
            nombre += t[i++];
            chiffres = true;
        }
    }
    // A lone sign or point, or no number at all, scores 0 rather than nothing; ".5" still counts
    // as having digits.
    if (!chiffres)
        return int16_t(0);
    if (i < n && QStringLiteral("EeDd").contains(t[i])) {
        qsizetype j = i + 1;
        QString exposant = QStringLiteral("e");
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            exposant += t[j++];
        if (chiffre(j)) {
            while (chiffre(j))
                exposant += t[j++];
            nombre += exposant;
        }
    }
    bool ok = false;
    const double v = nombre.toDouble(&ok);
    // A conversion failure or an infinite value gives nothing rather than a score.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Halves go to the even integer: "13.5" gives 14 and "12.5" gives 12. "40000" falls outside
    // -32768..32767 and gives nothing.
    const double r = arrondiPair(v);
    if (r < std::numeric_limits<int16_t>::min() || r > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return int16_t(r);
}

DemarrageTest preparerDemarrageTest(const QString& racineCours, const QString& cheminProgramme,
                                    const std::function<QString(const QString&)>& trouverProgramme)
{
    DemarrageTest d;
    const QFileInfo programme(cheminProgramme);
    if (!programme.exists()) {
        d.raison = QStringLiteral("le fichier Tests\\Test.exe est absent du dossier du cours");
        return d;
    }
    // A link may lead anywhere: only a program inside the course folder runs.
    const QString racine = QFileInfo(racineCours).canonicalFilePath();
    const QString reel = programme.canonicalFilePath();
    // The added slash keeps a program under "/cours2" from passing for one under "/cours".
    if (racine.isEmpty() || !reel.startsWith(racine + QLatin1Char('/'))) {
        d.raison = QStringLiteral("le fichier Tests\\Test.exe mène hors du dossier du cours");
        return d;
    }
    const QFileInfo cible(reel);
    if (!cible.isFile()) {
        d.raison = QStringLiteral("Tests\\Test.exe n'est pas un fichier");
        return d;
    }
    QFile f(reel);
    if (!f.open(QIODevice::ReadOnly)) {
        d.raison = QStringLiteral("le fichier Tests\\Test.exe ne peut pas être lu");
        return d;
    }
    // The first four bytes tell the kind: the ELF signature for a native program, "MZ" for a
    // Windows one; a shorter file matches neither.
    const QByteArray entete = f.read(4);
    // The working folder is the resolved file's folder, not the folder of a link leading to it.
    d.dossier = cible.absolutePath();
    if (entete == QByteArray("\x7f" "ELF", 4)) {
        if (!cible.isExecutable()) {
            d.raison = QStringLiteral("le fichier Tests\\Test.exe n'a pas le droit d'être exécuté");
            return d;
        }
        d.programme = reel;
    } else if (entete.startsWith("MZ")) {
        // Without a lookup function, Wine counts as not installed.
        const QString wine = trouverProgramme ? trouverProgramme(QStringLiteral("wine")) : QString();
        if (wine.isEmpty()) {
            d.raison = QStringLiteral("c'est un programme Windows et Wine n'est pas installé");
            return d;
        }
        d.programme = wine;
        d.arguments = QStringList{reel};
    } else {
        d.raison = QStringLiteral("Tests\\Test.exe n'est pas un programme que ce système sait démarrer");
        return d;
    }
    d.possible = true;
    return d;
}
