/*
 * Checks the journal file format apart from any screen: writing a session as lines, reading lines
 * back, the per-chapter counts line, numeric fields, companion paths and the list of saved
 * journals. Sessions are built by hand with a fixed clock, so the written bytes can be compared
 * with a hand-written reference file. The tests rely on a length of 53 fixed lines plus 5 per
 * step. Of these, the first 15 + 5 × steps + 21 lines must be present for a read to succeed, and
 * the rest is a footer.
 */
#include "app/FichierTexte.h"
#include "journal/Enregistreur.h"
#include "journal/FichierJournal.h"
#include "journal/ListeJournaux.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Fixed time, so the written timestamps match the reference file.
const QDateTime maintenant(QDate(2009, 6, 15), QTime(14, 5, 32));
// Course view handed to the writer; the reader later gives the course as the first two strings
// joined by a space.
const VueCours vue{QStringLiteral("Tableur"), QStringLiteral("Découvrir le tableur LibreOffice Calc"),
                   QStringLiteral("Tableur ")};
// Three chapters of 4, 0 and 6 lessons, with the title, chapter and questionnaire keys around them.
const QStringList cles{QStringLiteral("T"),      QStringLiteral("C01"),    QStringLiteral("C01L01"),
                       QStringLiteral("C01L02"), QStringLiteral("C01L03"), QStringLiteral("C01Q1"),
                       QStringLiteral("C01L04"), QStringLiteral("C02"),    QStringLiteral("C03"),
                       QStringLiteral("C03L01"), QStringLiteral("C03L02"), QStringLiteral("C03L03"),
                       QStringLiteral("C03L04"), QStringLiteral("C03L05"), QStringLiteral("C03L06")};

// A session line and one lesson; questionnaire 2 scored 14 and test 1 scored 9.
EtatSession journalDeDeuxLignes()
{
    // Counts match cles: 4 + 0 + 6 = 10 lessons in 3 chapters, plus one questionnaire and one
    // test.
    EtatSession e;
    e.nombreChapitres = 3;
    e.nombreLecons = 10;
    e.nombreQuestionnaires = 1;
    e.nombreTests = 1;
    e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    continuersession(e, QDateTime(QDate(2009, 6, 15), QTime(14, 0, 0)));
    VueEnregistreur v;
    v.legende = QStringLiteral("1 - 1 : Ouvrir LibreOffice Calc");
    e.referenceLecon = QStringLiteral("C01L01");
    ajouteretape(e, v, QDateTime(QDate(2009, 6, 15), QTime(14, 1, 10)));
    e.epreuveFaite[2] = 1;
    e.epreuveFaite[6] = 1;
    e.TableauNotes.Q2 = 14;
    e.TableauNotes.T1 = 9;
    e.TableauNotes.MOY = 12;
    // The path ends in .tmp, but the written file names itself with .rap in its path line.
    e.fichierJournal = QStringLiteral("/home/lea/journal.tmp");
    return e;
}

QByteArray lireOctets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(JournalFile, MatchesTheHandWrittenFileByteForByte)
{
    const EtatSession e = journalDeDeuxLignes();
    const QByteArray attendu =
        lireOctets(QStringLiteral(PEDAVIN_SOURCE_DIR "/tests/journal/donnees/journal-attendu.rap"));
    ASSERT_FALSE(attendu.isEmpty());
    const QByteArray ecrit = contenuFichierJournal(e, vue, ligneComptes(e, cles), maintenant);
    // Line by line first, so a difference names its line.
    const QStringList a = decouperLignesTexte(attendu), b = decouperLignesTexte(ecrit);
    // Two steps (session line and one lesson): 53 + 10 = 63 lines.
    ASSERT_EQ(b.size(), 53 + 5 * 2);
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(b.value(i), a.at(i)) << "line " << i + 1;
    EXPECT_EQ(ecrit, attendu) << "Windows-1252 bytes, every line ended by CR LF";
}

TEST(JournalFile, CountsLineGivesEachChaptersLessons)
{
    EtatSession e;
    e.nombreChapitres = 3;
    e.nombreLecons = 10;
    // C01 counts L01 to L04 but not C01Q1 or the chapter key itself, C02 has none, and C03 has
    // six.
    EXPECT_EQ(leconsParChapitre(3, cles), (std::vector<int>{4, 0, 6}));
    // The per-chapter counts follow " Tests.", and with no chapters nothing follows it.
    EXPECT_TRUE(ligneComptes(e, cles).endsWith(QStringLiteral(" Tests. 4 0 6")));
    // C1x keys belong to chapter 10 and up, never to chapter 1.
    EXPECT_EQ(leconsParChapitre(12, {QStringLiteral("C10L01"), QStringLiteral("C12L03"), QStringLiteral("C01L01")}),
              (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}));
    e.nombreChapitres = 0;
    EXPECT_TRUE(ligneComptes(e, cles).endsWith(QStringLiteral(" Tests.")));
}

struct CasNombre
{
    const char* nom;
    const char* ligne;
    std::optional<int> valeur;
};

class NumericLines : public ::testing::TestWithParam<CasNombre>
{};

TEST_P(NumericLines, ReadTheirValue)
{
    const auto& c = GetParam();
    const auto v = valeurLigne(QString::fromUtf8(c.ligne));
    // Values are compared as int16_t, which is why 32767 reads and 32768 does not.
    if (c.valeur)
        EXPECT_EQ(v, std::optional<int16_t>(int16_t(*c.valeur)));
    else
        EXPECT_FALSE(v.has_value());
}

// Halves round to even, so 12.5 gives 12 while 13.5 gives 14.
INSTANTIATE_TEST_SUITE_P(
    JournalFile, NumericLines,
    ::testing::Values(CasNombre{"SignSpaceAndTrailingSpace", " 12 ", 12}, CasNombre{"Negative", "-3 ", -3},
                      CasNombre{"Zero", " 0 ", 0}, CasNombre{"Bare", "7", 7},
                      CasNombre{"HalfRoundsToEven", " 12.5 ", 12}, CasNombre{"HalfRoundsUp", " 13.5 ", 14},
                      CasNombre{"Largest", " 32767 ", 32767}, CasNombre{"TooLarge", " 32768 ", std::nullopt},
                      CasNombre{"Empty", "", std::nullopt}, CasNombre{"Word", " douze ", std::nullopt},
                      CasNombre{"Dashes", "-----", std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(JournalFile, NumbersAreWrittenWithTheirSignPlaceAndATrailingSpace)
{
    // The sign position holds a space for zero and positives and '-' for negatives, and a space
    // always follows.
    EXPECT_EQ(ligneNombre(12), QStringLiteral(" 12 "));
    EXPECT_EQ(ligneNombre(0), QStringLiteral(" 0 "));
    EXPECT_EQ(ligneNombre(-3), QStringLiteral("-3 "));
}

TEST(JournalFile, ReadsBackWhatItWroteEmptyFieldsKeepingTheBlocksAligned)
{
    EtatSession e = journalDeDeuxLignes();
    // A line with every field empty between two full ones.
    e.nombreEtapes = 4;
    e.parcours.redimensionner(4);
    e.parcours.numero[4] = QStringLiteral("004");
    e.parcours.action[4] = QStringLiteral("       2 - 1 : Saisir des données");
    e.parcours.reference[4] = QStringLiteral("C02L01");

    const QStringList lignes = lignesFichierJournal(e, vue, ligneComptes(e, cles), maintenant);
    ASSERT_EQ(lignes.size(), 53 + 5 * 4);
    // Index 15 + 5 × 2 − 1 = 24 is step 3's number. It is written as an empty line rather than
    // skipped, so later blocks keep their places.
    EXPECT_EQ(lignes.at(15 + 5 * 2 - 1), QString()) << "line 3's number is an empty line";
    EXPECT_EQ(lignes.at(lignes.size() - 2), QStringLiteral("/home/lea/journal.rap")) << "the file's own path";

    // The lines make the round trip through bytes, via texteWindows and decouperLignesTexte,
    // before being read.
    const LectureJournal lu = lireFichierJournal(decouperLignesTexte(texteWindows(lignes)));
    ASSERT_TRUE(lu.journal) << lu.erreur.toStdString();
    const JournalLu& j = *lu.journal;
    EXPECT_EQ(j.cours, QStringLiteral("Tableur Découvrir le tableur LibreOffice Calc"));
    EXPECT_EQ(j.apprenant.prenom, QStringLiteral("Léa"));
    EXPECT_EQ(j.nombreEtapes, 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(j.parcours.numero[size_t(i)], e.parcours.numero[size_t(i)]) << i;
        EXPECT_EQ(j.parcours.duree[size_t(i)], e.parcours.duree[size_t(i)]) << i;
        EXPECT_EQ(j.parcours.action[size_t(i)], e.parcours.action[size_t(i)]) << i;
        EXPECT_EQ(j.parcours.reference[size_t(i)], e.parcours.reference[size_t(i)]) << i;
    }
    EXPECT_EQ(j.epreuveFaite, e.epreuveFaite);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(j.notes.note(k), e.TableauNotes.note(k)) << k;
    EXPECT_EQ(j.notes.MOY, 12);
}

TEST(JournalFile, WithNoAssessmentTheScoreTextsAreEmptyAndTheNumbersZero)
{
    EtatSession e;
    continuersession(e, maintenant);
    const QStringList l = lignesFichierJournal(e, vue, ligneComptes(e, {}), maintenant);
    const int apres = 15 + 5 * 1 - 1; // 0-based index of the average
    // The 18 lines starting 4 after the average all hold " 0 ", and the 9 lines starting 22 after
    // it hold empty score texts.
    for (int k = 1; k <= 18; ++k)
        EXPECT_EQ(l.at(apres + 3 + k), QStringLiteral(" 0 ")) << k;
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(l.at(apres + 21 + k), QString()) << k;
}

// Every way the file can stop short is refused, with the reason.
TEST(JournalFile, RefusesAFileCutAnywhereBeforeItsScores)
{
    const EtatSession e = journalDeDeuxLignes();
    const QStringList entier = lignesFichierJournal(e, vue, QString(), maintenant);
    // 15 + 10 + 21 = 46 lines: every shorter prefix, from 0 to 45 lines, must be refused, and the
    // first 46 alone must be accepted.
    const int utiles = 15 + 5 * 2 + 21;
    for (int n = 0; n < utiles; ++n) {
        const LectureJournal lu = lireFichierJournal(entier.mid(0, n));
        EXPECT_FALSE(lu.journal) << "cut after " << n << " lines";
        EXPECT_FALSE(lu.erreur.isEmpty());
    }
    EXPECT_TRUE(lireFichierJournal(entier.mid(0, utiles)).journal) << "the footer is for the eye only";
}

TEST(JournalFile, RefusesAForeignFileAndDamagedNumbers)
{
    // Eighty lines of plain text carry no valid header and are refused.
    EXPECT_FALSE(lireFichierJournal(QStringList(80, QStringLiteral("texte quelconque"))).journal);

    QStringList l = lignesFichierJournal(journalDeDeuxLignes(), vue, QString(), maintenant);
    l[11] = QStringLiteral(" 40 ");
    const LectureJournal plusLong = lireFichierJournal(l);
    EXPECT_FALSE(plusLong.journal) << "a count announcing more lines than the file holds";
    EXPECT_EQ(plusLong.erreur, QStringLiteral("il annonce 40 étapes mais s'arrête à la ligne 63 sur 236"));

    l = lignesFichierJournal(journalDeDeuxLignes(), vue, QString(), maintenant);
    // A negative step count is refused as well.
    l[11] = QStringLiteral("-1 ");
    EXPECT_FALSE(lireFichierJournal(l).journal);

    l = lignesFichierJournal(journalDeDeuxLignes(), vue, QString(), maintenant);
    l[15 + 5 * 2 + 13 - 1] = QStringLiteral("quatorze");
    const LectureJournal note = lireFichierJournal(l);
    EXPECT_FALSE(note.journal);
    EXPECT_EQ(note.erreur, QStringLiteral("la ligne 38 devrait porter un nombre"));
}

TEST(JournalFile, CompanionPathReplacesTheLastThreeCharacters)
{
    EXPECT_EQ(cheminCompagnon(QStringLiteral("/a/x.rap"), QStringLiteral("tmp")), QStringLiteral("/a/x.tmp"));
    EXPECT_EQ(cheminCompagnon(QStringLiteral("/a/x.tmp"), QStringLiteral("rap")), QStringLiteral("/a/x.rap"));
    // With fewer than three characters, the whole string is replaced by the new extension.
    EXPECT_EQ(cheminCompagnon(QStringLiteral("ab"), QStringLiteral("tmp")), QStringLiteral("tmp"));
}

TEST(SavedJournalList, KeepsEachPathOnceMostRecentFirst)
{
    QStringList liste;
    ajouterJournalListe(liste, QStringLiteral("/a.rap"));
    ajouterJournalListe(liste, QStringLiteral("/b.rap"));
    // Adding a path already listed moves it to the front instead of repeating it.
    ajouterJournalListe(liste, QStringLiteral("/a.rap"));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("/a.rap"), QStringLiteral("/b.rap")}));
    const QByteArray octets = contenuListeJournaux(liste);
    // Stored as a count line followed by the paths, each line ended by CR LF.
    EXPECT_EQ(octets, QByteArray("2\r\n/a.rap\r\n/b.rap\r\n"));
    EXPECT_EQ(lireListeJournaux(decouperLignesTexte(octets)), liste);
    // A list announcing more entries than it holds keeps those it has.
    EXPECT_EQ(lireListeJournaux({QStringLiteral("3"), QStringLiteral("/a.rap")}), QStringList{QStringLiteral("/a.rap")});
    // A count that is not a number yields an empty list, whatever follows it.
    EXPECT_TRUE(lireListeJournaux({QStringLiteral("x"), QStringLiteral("/a.rap")}).isEmpty());
    EXPECT_TRUE(lireListeJournaux({}).isEmpty());
}
