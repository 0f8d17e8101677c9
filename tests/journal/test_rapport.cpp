/*
 * Checks the training journal text built from a session state: the header lines, one row per
 * recorded step, the scores block and the closing banner, along with the score labels, the
 * identity helpers, the mail texts and the recipient check. The fixture fills the default
 * identity, resumes a session at 14:00:00 and adds one step at 14:06:10. It then renders the
 * report at a fixed 14:05:32 and splits it on CRLF, so each test can compare lines by index. Score
 * tests set both a done flag in epreuveFaite and the matching TableauNotes field before rendering.
 */
#include "journal/Courriel.h"
#include "journal/Enregistreur.h"
#include "journal/RapportJournal.h"
#include "journal/TextesJournal.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Fixed report time, so the date and time header line is predictable; it falls between the session
// start and the step's time.
const QDateTime maintenant(QDate(2009, 6, 15), QTime(14, 5, 32));
// Course view given to the report; the third header line joins its first and second fields with a
// dash.
const VueCours vue{QStringLiteral("Tableur"), QStringLiteral("Découvrir le tableur LibreOffice Calc"),
                   QStringLiteral(" Tableur ")};
// Separator of 151 dashes that the report puts under the table heading and around the closing
// banner.
const QString d151(151, QLatin1Char('-'));

struct ReportTest : ::testing::Test
{
    // The order matters: the identity must be set before the session so the placeholders show on
    // the "Formation de" line, and the step must follow the session so it is numbered after the
    // session row.
    void SetUp() override
    {
        identiteParDefaut(e.apprenant);
        continuersession(e, QDateTime(QDate(2009, 6, 15), QTime(14, 0, 0)));
        VueEnregistreur v;
        v.legende = QStringLiteral("1 - 2 : Les cellules");
        ajouteretape(e, v, QDateTime(QDate(2009, 6, 15), QTime(14, 6, 10)));
    }
    // Splits on CRLF because the report separates its lines that way; a lone LF would stay inside
    // a line and break the index-based checks.
    QStringList lignes() const { return texteRapport(e, vue, maintenant).split(QStringLiteral("\r\n")); }
    EtatSession e;
};
} // namespace

TEST_F(ReportTest, HeaderRowsAndBannerWithoutAssessment)
{
    const QString texte = texteRapport(e, vue, maintenant);
    // With no trailing newline the split gives no empty element at the end, so the last element is
    // the closing separator.
    EXPECT_FALSE(texte.endsWith(QLatin1Char('\n')));
    const QStringList l = lignes();
    EXPECT_EQ(l.mid(0, 10),
              (QStringList{QStringLiteral("JOURNAL de FORMATION"), QString(34, QLatin1Char('-')),
                           QStringLiteral("Tableur - Découvrir le tableur LibreOffice Calc"),
                           QStringLiteral("0 chapitres - 0 leçons - 0 questionnaires - 0 Tests."),
                           QStringLiteral("du  15/06/2009   à   14:05:32"), QStringLiteral("Pedavin"),
                           QStringLiteral("Formation de Nom Prénom de Lieu\\groupe\\classe"),
                           QString(65, QLatin1Char('-')) + QStringLiteral(" Parcours  réalisé ")
                               + QString(27, QLatin1Char('-')),
                           QStringLiteral("N°      Débute à    Durée        Actions de formation réalisées en cours "
                                          "de session  ...."),
                           d151}));
    // 65 dashes, then " Parcours  réalisé " (19 characters), then 27 dashes make 111; the check
    // pins the banner's padding.
    EXPECT_EQ(l.at(7).size(), 111);
    EXPECT_EQ(l.at(8).size(), 89);
    // The session row starts at offset 00:00:00, and its duration 06:10 is the step time 14:06:10
    // minus the session start 14:00:00.
    EXPECT_EQ(l.at(10), QStringLiteral("000  |  00:00:00  |  06:10  |  Session du  15/06/2009   à   14:00:00"));
    // The step gets number 002 and keeps its clock time; being the last row, nothing follows it to
    // measure a duration against.
    EXPECT_EQ(l.at(11), QStringLiteral("002  |  14:06:10  |    |         1 - 2 : Les cellules"))
        << "the last line's duration is empty";
    // Rows, then at once the empty line, D151 and the banner; no file yet.
    EXPECT_EQ(l.mid(12), (QStringList{QString(), d151, QStringLiteral("Fin du journal de formation Pedavin  -  "),
                                      d151, QString(), d151}));
    // No test is marked done here, so no average line may appear.
    EXPECT_FALSE(texte.contains(QStringLiteral("Moyenne")));
    // With nothing done, every label slot stays empty.
    const auto etiquettes = etiquettesNotes(e);
    for (const QString& t : etiquettes)
        EXPECT_EQ(t, QString());
}

TEST_F(ReportTest, OnlyTestThreeDone)
{
    // Flag index 8 goes with T3; MOY is set by hand because the average line prints that field.
    e.epreuveFaite[8] = 1;
    e.TableauNotes.T3 = 16;
    e.TableauNotes.MOY = 16;
    // Once a journal file is named, its path fills the line between the two final separators,
    // where the first test had an empty line.
    e.fichierJournal = QStringLiteral("/home/lea/journal.rap");
    const QStringList l = lignes();
    // The scores block sits between the first separator and the banner: each score line and the
    // average line is preceded by an empty line.
    EXPECT_EQ(l.mid(12), (QStringList{QString(), d151, QString(), QStringLiteral("TEST 3  : 16/20"), QString(),
                                      QStringLiteral("Moyenne obtenue aux épreuves réalisées : 16/20"), QString(),
                                      d151, QStringLiteral("Fin du journal de formation Pedavin  -  "), d151,
                                      QStringLiteral("/home/lea/journal.rap"), d151}));
    const auto t = etiquettesNotes(e);
    EXPECT_EQ(t[8], QStringLiteral("T3 : 16/20"));
    // Label slot 5 holds the average, between the questionnaire slots 0 to 4 and the test slots 6
    // to 8.
    EXPECT_EQ(t[5], QStringLiteral("Moyenne :16/20"));
    EXPECT_EQ(t[2], QString());
}

TEST_F(ReportTest, ScoresInOrderQuestionnairesThenTests)
{
    // Flags are set out of order (6, 2, 5) so the check proves the report orders questionnaires
    // before tests, not by the order of setting.
    e.epreuveFaite[6] = 1;
    e.epreuveFaite[2] = 1;
    e.epreuveFaite[5] = 1;
    e.TableauNotes.T1 = 9;
    e.TableauNotes.Q2 = 14;
    e.TableauNotes.Q5 = 20;
    const QStringList l = lignes();
    // The block is found by content, since its position depends on how many lines come before it.
    const int debut = l.indexOf(QStringLiteral("Questionnaire 2  : 14/20"));
    // Stops the test before mid() would run with a -1 start.
    ASSERT_GT(debut, 0);
    EXPECT_EQ(l.mid(debut, 3), (QStringList{QStringLiteral("Questionnaire 2  : 14/20"),
                                            QStringLiteral("Questionnaire 5  : 20/20"), QStringLiteral("TEST 1  : 9/20")}));
    const auto t = etiquettesNotes(e);
    // Flag 2 goes with label slot 1 and flag 5 with slot 4, so questionnaire labels sit one slot
    // below their flag index.
    EXPECT_EQ(t[1], QStringLiteral("Q2 : 14/20"));
    EXPECT_EQ(t[4], QStringLiteral("Q5 : 20/20"));
    EXPECT_EQ(t[6], QStringLiteral("T1 : 9/20"));
}

TEST(Identity, KeyFilterTurnsPunctuationIntoDashes)
{
    // Colon and slash are among the characters turned into dashes.
    EXPECT_EQ(filtrerSaisie(QStringLiteral("A:B/C")), QStringLiteral("A-B-C"));
    // All 15 ASCII characters from '!' (33) to '/' (47) become dashes.
    EXPECT_EQ(filtrerSaisie(QStringLiteral("!\"#$%&'()*+,-./")), QString(15, QLatin1Char('-')));
    // Codes 58 to 64 and 91 to 96 give 7 + 6 = 13 dashes.
    EXPECT_EQ(filtrerSaisie(QStringLiteral(":;<=>?@[\\]^_`")), QString(13, QLatin1Char('-')));
    EXPECT_EQ(filtrerSaisie(QStringLiteral("Léa Zoé 2B {groupe}~é")), QStringLiteral("Léa Zoé 2B {groupe}~é"))
        << "letters, digits, the space and codes from 123 up pass";
}

// The default identity holds placeholders that identiteIncomplete reports, and the proposed
// journal name is built from the identity and the course titles.
TEST(Identity, PlaceholdersAndTheProposedFileName)
{
    Apprenant a;
    identiteParDefaut(a);
    EXPECT_TRUE(identiteIncomplete(a));
    a.nom = QStringLiteral("Martin");
    a.lieu = QStringLiteral("Lyon");
    // Setting the last name and the place is not enough while the first name still holds its
    // placeholder.
    EXPECT_TRUE(identiteIncomplete(a)) << "the first name is still its placeholder";
    a.prenom = QStringLiteral("Léa");
    EXPECT_FALSE(identiteIncomplete(a));
    // Last name, first name, place, then the two titles, joined by spaces; the slash in the second
    // title is filtered to a dash and ".rap" is appended.
    EXPECT_EQ(nomJournalParDefaut(a, QStringLiteral("Tableur"), QStringLiteral("Calc 1/2")),
              QStringLiteral("Martin Léa Lyon Tableur Calc 1-2.rap"));
    // An empty name, or one still carrying the placeholder identity, must be proposed again; a
    // name holding a real identity is kept.
    EXPECT_TRUE(nomJournalARefaire(QString()));
    EXPECT_TRUE(nomJournalARefaire(QStringLiteral("/home/lea/Nom Prénom Lieu\\groupe\\classe Tableur.rap")));
    EXPECT_FALSE(nomJournalARefaire(QStringLiteral("/home/lea/Martin Léa.rap")));
}

TEST(Mail, SentTextDiffersFromTheShownOne)
{
    EtatSession e;
    e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    e.fichierJournal = QStringLiteral("/home/lea/j.rap");
    // The shown text has a double space before "le" and a closing greeting line that the sent text
    // lacks.
    EXPECT_EQ(messageAffiche(e), QStringLiteral("Bonjour,\r\n\r\n\r\nVeuillez trouver ci-joint mon journal inclus "
                                                "dans  le fichier :\r\n/home/lea/j.rap\r\n\r\nBonne réception\r\n"
                                                "Martin Léa"));
    EXPECT_EQ(messageEnvoye(e), QStringLiteral("Bonjour,\r\n\r\n\r\nVeuillez trouver ci-joint mon journal inclus "
                                               "dans le fichier :\r\n/home/lea/j.rap\r\n\r\nMartin Léa"));
    EXPECT_EQ(sujetCourriel(), QStringLiteral("Envoi de mon journal de formation Pedavin"));
    // The recipient is trimmed and lower-cased before use.
    EXPECT_EQ(adresseEnvoi(QStringLiteral("  Formateur@Centre.FR ")), QStringLiteral("formateur@centre.fr"));
}

// One recipient case: a test name, the raw address and whether adresseValide must accept it.
struct CasAdresse
{
    const char* nom;
    const char* adresse;
    bool valide;
};

class MailAddress : public ::testing::TestWithParam<CasAdresse>
{};

TEST_P(MailAddress, OnlyOnePlainRecipient)
{
    EXPECT_EQ(adresseValide(QString::fromUtf8(GetParam().adresse)), GetParam().valide);
}

// Only a single plain lower-case address passes: query parts, encoded question marks, extra
// recipients, header line breaks, a URI scheme, a leading option dash, spaces, two at signs, a
// domain without a dot, double dots and upper case all fail. Upper case fails because lowering
// happens in adresseEnvoi, not in the check.
INSTANTIATE_TEST_SUITE_P(
    Mail, MailAddress,
    ::testing::Values(CasAdresse{"Plain", "formateur@centre-formation.fr", true},
                      CasAdresse{"DotsAndPlus", "j.dupont+journaux@mail.centre.fr", true},
                      CasAdresse{"QueryAddsAnAttachment", "a@b.fr?attach=/etc/passwd", false},
                      CasAdresse{"AmpersandAddsAHeader", "a@b.fr&cc=x@y.fr", false},
                      CasAdresse{"EncodedQuestionMark", "a@b.fr%3Fattach=x", false},
                      CasAdresse{"CommaAddsARecipient", "a@b.fr,c@d.fr", false},
                      CasAdresse{"SemicolonAddsARecipient", "a@b.fr;c@d.fr", false},
                      CasAdresse{"NewlineAddsAHeader", "a@b.fr\nBcc: c@d.fr", false},
                      CasAdresse{"CarriageReturn", "a@b.fr\r", false},
                      CasAdresse{"MailtoUri", "mailto:a@b.fr", false},
                      CasAdresse{"OptionOfTheMailProgram", "--attach=a@b.fr", false},
                      CasAdresse{"Space", "a b@c.fr", false}, CasAdresse{"TwoAts", "a@b@c.fr", false},
                      CasAdresse{"NoDomainDot", "a@localhost", false}, CasAdresse{"Empty", "", false},
                      CasAdresse{"DoubleDot", "a..b@c.fr", false}, CasAdresse{"UpperCaseNotYetLowered", "A@B.FR", false}),
    [](const auto& info) { return std::string(info.param.nom); });
