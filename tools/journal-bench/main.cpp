// bench-journal [lines] [journal-file-lines]
// Records lesson lines one after another and prints the median time of one
// recording, over the whole run and over its first and last 1,000 lines.
// Then saves a journal of 5,000 lines as the program does (the text, its
// ".tmp" companion, the ".rap" file replaced atomically) and reopens it (read,
// decoded, checked whole), printing the median of each over 21 runs.
#include "app/FichierTexte.h"
#include "journal/Enregistreur.h"
#include "journal/FichierJournal.h"
#include "plateforme/Fichiers.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double mediane(std::vector<double> v)
{
    // Takes a copy, so the caller's vector is left unordered-untouched. An empty set gives 0.
    if (v.empty())
        return 0.0;
    // nth_element places only the middle element. With an even count this is the upper of the two
    // middle values; 4 values return index 2.
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A journal as a long session leaves it: lesson lines with their durations,
// a few assessments done.
EtatSession journalDe(int lignes)
{
    EtatSession e;
    e.nombreChapitres = 6;
    e.nombreLecons = 40;
    e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("BTS 1 - Lyon")};
    QDateTime t(QDate(2009, 6, 15), QTime(9, 0, 0));
    continuersession(e, t);
    VueEnregistreur vue;
    // Starts at 2, so it makes lignes - 1 calls.
    for (int i = 2; i <= lignes; ++i) {
        // Lines are 37 s apart from 9:00.
        t = t.addSecs(37);
        // Chapter and lesson cycle with i. For example, i = 2 gives "3 - 3" and reference C03L03,
        // the latter padded to two digits.
        vue.legende = QStringLiteral("%1 - %2 : Les fonctions SOMME, MOYENNE, MIN et MAX ...").arg(i % 6 + 1).arg(i % 7 + 1);
        e.referenceLecon = QStringLiteral("C%1L%2").arg(i % 6 + 1, 2, 10, QLatin1Char('0')).arg(i % 7 + 1, 2, 10, QLatin1Char('0'));
        ajouteretape(e, vue, t);
    }
    e.epreuveFaite[1] = e.epreuveFaite[6] = 1;
    e.TableauNotes.Q1 = 14;
    e.TableauNotes.T1 = 11;
    e.TableauNotes.MOY = 12;
    return e;
}

void fichierJournal(int lignes)
{
    // The folder is removed when the function returns, together with the journal written into it.
    QTemporaryDir dossier;
    EtatSession e = journalDe(lignes);
    e.fichierJournal = dossier.filePath(QStringLiteral("Martin Léa BTS 1 - Lyon Tableur.rap"));
    const VueCours vue{QStringLiteral("Tableur"), QStringLiteral("Découvrir le tableur LibreOffice Calc"),
                       QStringLiteral("Tableur")};
    const QStringList cles{QStringLiteral("C01L01"), QStringLiteral("C02L01"), QStringLiteral("C03L01")};
    EcritureAtomique disque;
    std::vector<double> sauvegardes, ouvertures, textes;
    using horloge = std::chrono::steady_clock;
    qint64 octets = 0;
    // 21 runs, so each median is the 11th value.
    for (int essai = 0; essai < 21; ++essai) {
        // Both textes and sauvegardes are timed from this start. textes stops after building the
        // content; sauvegardes also covers both writes.
        auto debut = horloge::now();
        const QByteArray contenu =
            contenuFichierJournal(e, vue, ligneComptes(e, cles), QDateTime(QDate(2009, 6, 15), QTime(18, 0, 0)));
        textes.push_back(std::chrono::duration<double, std::milli>(horloge::now() - debut).count());
        // The ".tmp" companion is written before the ".rap" is replaced, in the same order as a
        // save.
        disque.ecrireBrouillon(cheminCompagnon(e.fichierJournal, QStringLiteral("tmp")), contenu);
        if (!disque.remplacer(e.fichierJournal, contenu)) {
            std::fprintf(stderr, "bench-journal: the journal could not be saved\n");
            return;
        }
        sauvegardes.push_back(std::chrono::duration<double, std::milli>(horloge::now() - debut).count());
        octets = contenu.size();

        // The reopen timing covers both reading the lines and decoding them.
        debut = horloge::now();
        const auto texte = lireLignesTexte(e.fichierJournal);
        const LectureJournal lu = lireFichierJournal(texte.value_or(QStringList()));
        ouvertures.push_back(std::chrono::duration<double, std::milli>(horloge::now() - debut).count());
        // Stops without printing results unless the journal decodes and has the same step count.
        if (!lu.journal || lu.journal->nombreEtapes != e.nombreEtapes) {
            std::fprintf(stderr, "bench-journal: the journal did not read back\n");
            return;
        }
    }
    // This line count is worked out from lignes, not counted from the written file.
    std::printf("journal.file_lines: %d lines\n", 53 + 5 * lignes);
    std::printf("journal.file_bytes: %lld bytes\n", static_cast<long long>(octets));
    std::printf("journal.save_%d_ms: %.2f ms\n", lignes, mediane(sauvegardes));
    std::printf("journal.save_%d_text_ms: %.2f ms\n", lignes, mediane(textes));
    std::printf("journal.reopen_%d_ms: %.2f ms\n", lignes, mediane(ouvertures));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and then no line is recorded.
    const int lignes = argc > 1 ? std::atoi(argv[1]) : 30000;
    EtatSession e;
    VueEnregistreur vue;
    vue.legende = QStringLiteral("3 - 2 : Les fonctions SOMME, MOYENNE, MIN et MAX ...");
    vue.sujet = QStringLiteral("LibreOffice Calc");
    e.referenceLecon = QStringLiteral("C03L02");
    QDateTime t(QDate(2009, 6, 15), QTime(9, 0, 0));
    continuersession(e, t);

    std::vector<double> tous, premiers, derniers;
    tous.reserve(size_t(lignes));
    using horloge = std::chrono::steady_clock;
    // Each call is timed on its own; the first refusal ends the run.
    for (int i = 0; i < lignes; ++i) {
        t = t.addSecs(7);
        const auto debut = horloge::now();
        if (!ajouteretape(e, vue, t))
            break;
        const double ns = std::chrono::duration<double, std::nano>(horloge::now() - debut).count();
        tous.push_back(ns);
    }
    // With fewer than 1,000 lines, the first and last blocks overlap, down to one and the same
    // set.
    const size_t bloc = std::min<size_t>(1000, tous.size());
    premiers.assign(tous.begin(), tous.begin() + long(bloc));
    derniers.assign(tous.end() - long(bloc), tous.end());
    std::printf("journal.lines: %zu lines\n", tous.size());
    std::printf("journal.line_median_us: %.3f us\n", mediane(tous) / 1000.0);
    std::printf("journal.first_1000_median_us: %.3f us\n", mediane(premiers) / 1000.0);
    std::printf("journal.last_1000_median_us: %.3f us\n", mediane(derniers) / 1000.0);
    // The journal size comes from the second argument and defaults to 5,000.
    fichierJournal(argc > 2 ? std::atoi(argv[2]) : 5000);
    return 0;
}
