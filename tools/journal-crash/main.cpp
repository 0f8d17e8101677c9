// journal-crash ecrire FICHIER       saves two journals in turn, for ever, as the program saves
//                                    (the ".tmp" companion, then the ".rap" file replaced whole)
// journal-crash premier FICHIER      saves the first journal once
// journal-crash copier FICHIER       the same loop, the ".tmp" copied over the ".rap" in place:
//                                    the way that tears journals, to show the test sees it
// journal-crash verifier FICHIER     prints which journal the file is (0 or 1); fails when it
//                                    is neither, whole
// The crash script kills the saving process at random moments and checks
// that the journal it leaves is always the old one or the new one.
#include "app/FichierTexte.h"
#include "journal/Enregistreur.h"
#include "journal/FichierJournal.h"
#include "plateforme/Fichiers.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>

namespace {
// Journal k (0 or 1): the same session, k + 1 lessons longer than 400 lines.
QByteArray journal(int k, const QString& chemin)
{
    EtatSession e;
    e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    QDateTime t(QDate(2009, 6, 15), QTime(9, 0, 0));
    continuersession(e, t);
    VueEnregistreur vue;
    for (int i = 0; i < 400 + k; ++i) {
        t = t.addSecs(41);
        vue.legende = QStringLiteral("%1 - %2 : Les formules et les références de cellules").arg(i % 5 + 1).arg(i % 9 + 1);
        e.referenceLecon = QStringLiteral("C0%1L0%2").arg(i % 5 + 1).arg(i % 9 + 1);
        ajouteretape(e, vue, t);
    }
    e.fichierJournal = chemin;
    return contenuFichierJournal(e, {QStringLiteral("Tableur"), QStringLiteral("Découvrir le tableur"), QStringLiteral("Tableur")},
                                 QString(), QDateTime(QDate(2009, 6, 15), QTime(18, 0, 0)));
}

// The journal truncated, then written over in pieces, as a file copy does.
bool copier(const QString& chemin, const QByteArray& contenu)
{
    QFile tmp(cheminCompagnon(chemin, QStringLiteral("tmp")));
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate) || tmp.write(contenu) != contenu.size())
        return false;
    tmp.close();
    QFile rap(chemin);
    if (!rap.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qsizetype i = 0; i < contenu.size(); i += 4096) {
        rap.write(contenu.constData() + i, std::min<qsizetype>(4096, contenu.size() - i));
        rap.flush();
    }
    return true;
}

bool sauver(EcritureAtomique& disque, const QString& chemin, const QByteArray& contenu)
{
    disque.ecrireBrouillon(cheminCompagnon(chemin, QStringLiteral("tmp")), contenu);
    return bool(disque.remplacer(chemin, contenu));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage : journal-crash ecrire|copier|premier|verifier FICHIER\n");
        return 2;
    }
    const QString chemin = QString::fromLocal8Bit(argv[2]);
    const QByteArray versions[2] = {journal(0, chemin), journal(1, chemin)};
    EcritureAtomique disque;
    if (std::strcmp(argv[1], "premier") == 0)
        return sauver(disque, chemin, versions[0]) ? 0 : 1;
    if (std::strcmp(argv[1], "ecrire") == 0) {
        for (int k = 1;; k ^= 1)
            if (!sauver(disque, chemin, versions[k]))
                return 1;
    }
    if (std::strcmp(argv[1], "copier") == 0) {
        for (int k = 1;; k ^= 1)
            if (!copier(chemin, versions[k]))
                return 1;
    }
    if (std::strcmp(argv[1], "verifier") == 0) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "the journal is missing\n");
            return 1;
        }
        const QByteArray lu = f.readAll();
        if (lu != versions[0] && lu != versions[1]) {
            std::fprintf(stderr, "the journal is torn: %lld bytes, neither version\n", static_cast<long long>(lu.size()));
            return 1;
        }
        if (!lireFichierJournal(decouperLignesTexte(lu)).journal) {
            std::fprintf(stderr, "the journal does not read back\n");
            return 1;
        }
        std::printf("%d\n", lu == versions[0] ? 0 : 1);
        return 0;
    }
    return 2;
}
