// The sample course's test program: its marking, what it reads of Pedavin's
// exchange files and what it writes back.
#include "QuestionsTest.h"

#include "assessment/EchangeTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Lays down an exchange file in the temporary folder; the results of open and write are not
// checked.
void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
}
} // namespace

TEST(TestCours, EachTestHasItsQuestionsAndMarksOutOf20)
{
    // Tests 1 and 2 must each hold five questions with three answers.
    for (int n : {1, 2}) {
        const auto q = questionsDuTest(n);
        ASSERT_EQ(q.size(), 5u);
        std::vector<int> justes, aucune(q.size(), -1);
        for (const auto& u : q) {
            EXPECT_EQ(u.reponses.size(), 3);
            justes.push_back(u.bonne);
        }
        // All right gives 20 and none (-1 everywhere) gives 0. One wrong out of five gives 16, so
        // each question is worth 4 points.
        EXPECT_EQ(noteSur20(q, justes), 20);
        EXPECT_EQ(noteSur20(q, aucune), 0);
        // (bonne + 1) % 3 always picks one of the other two answers; for example, 2 becomes 0.
        justes[3] = (justes[3] + 1) % 3;
        EXPECT_EQ(noteSur20(q, justes), 16);
    }
    EXPECT_NE(questionsDuTest(1)[0].enonce, questionsDuTest(2)[0].enonce);
}

TEST(TestCours, ReadsWhatPedavinWroteAndWritesWhatPedavinReads)
{
    QTemporaryDir d;
    const QString tmp = d.path() + QLatin1Char('/');
    // The files are produced by contenuTestIni and contenuTitreIni, so lireDemande is checked
    // against the writing side.
    ecrire(tmp + "Test.ini", contenuTestIni(2, QStringLiteral("Découvrir le tableur")));
    ecrire(tmp + "Titre.ini", contenuTitreIni(QStringLiteral("Découvrir le tableur")));
    DemandeTest demande = lireDemande(tmp);
    EXPECT_EQ(demande.numero, 2);
    EXPECT_EQ(demande.titre, QStringLiteral("Découvrir le tableur"));

    // A Test.ini with no number in it falls back to test 1, while the title still comes from
    // Titre.ini.
    ecrire(tmp + "Test.ini", "x\r\n");
    demande = lireDemande(tmp);
    EXPECT_EQ(demande.numero, 1);
    EXPECT_EQ(demande.titre, QStringLiteral("Découvrir le tableur")) << "from Titre.ini";

    // The mark is written as its digits followed by CRLF; nombreEnTete reads it back from the
    // trimmed text.
    EXPECT_EQ(contenuNotest(16), QByteArray("16\r\n"));
    EXPECT_EQ(nombreEnTete(QString::fromLatin1(contenuNotest(16)).trimmed()), 16);
}
