/*
 * Tests lireQuestionnaire and lireExercice, which map numbered lines of a course text file to
 * question and answer slots. lignesNumerotees writes files whose line i reads "L<i>", so every
 * expected value names the line it was read from. Fichier writes the given bytes into a temporary
 * folder that lives as long as the object. The tests cover short and long files, byte decoding, a
 * missing file, and the place, rank and key of each exercise question.
 */
#include "assessment/FichiersEpreuves.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Line i reads "L<i>" (Windows-1252, CR LF).
QByteArray lignesNumerotees(int nombre)
{
    QByteArray b;
    for (int i = 1; i <= nombre; ++i)
        b += "L" + QByteArray::number(i) + "\r\n";
    return b;
}

// The QFile is closed when it goes out of scope at the end of the constructor, so the bytes are on
// disk before any reader opens the path.
struct Fichier
{
    QTemporaryDir d;
    QString chemin = d.filePath(QStringLiteral("EXO1.txt"));
    explicit Fichier(const QByteArray& contenu)
    {
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
    }
};
} // namespace

TEST(Questionnaire, FiftyEightLinesLeaveQuestion8WithoutAnswerCAndLaterQuestionsEmpty)
{
    Fichier f(lignesNumerotees(58));
    const TexteQuestionnaire t = lireQuestionnaire(f.chemin);
    for (int q = 1; q <= 7; ++q) {
        EXPECT_EQ(t.question(q), QStringLiteral("L%1").arg(7 * q));
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(t.reponse(q, j), QStringLiteral("L%1").arg(7 * q + 1 + j));
    }
    EXPECT_EQ(t.question(8), QStringLiteral("L56"));
    EXPECT_EQ(t.reponse(8, 0), QStringLiteral("L57"));
    EXPECT_EQ(t.reponse(8, 1), QStringLiteral("L58"));
    EXPECT_EQ(t.reponse(8, 2), QString());
    for (int q = 9; q <= 10; ++q) {
        EXPECT_EQ(t.question(q), QString());
        EXPECT_EQ(t.reponse(q, 2), QString());
    }
}

TEST(Questionnaire, ALongFileKeepsItsFirst73Lines)
{
    Fichier f(lignesNumerotees(500));
    const TexteQuestionnaire t = lireQuestionnaire(f.chemin);
    EXPECT_EQ(t.question(10), QStringLiteral("L70"));
    EXPECT_EQ(t.reponse(10, 2), QStringLiteral("L73"));
    EXPECT_EQ(t.ligne(74), QString());
}

struct CasOctets
{
    const char* nom;
    QByteArray contenu;
    QString question1;
};

class QuestionnaireMalForme : public ::testing::TestWithParam<CasOctets>
{};

TEST_P(QuestionnaireMalForme, ReadsAsWindows1252AndNeverFails)
{
    QByteArray contenu = QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n") + GetParam().contenu;
    Fichier f(contenu);
    EXPECT_EQ(lireQuestionnaire(f.chemin).question(1), GetParam().question1);
}

// In order: byte 0x80 reads as €; UTF-8 for é becomes the two characters Ã©; the five bytes
// Windows-1252 leaves undefined map to the code points of the same value; an embedded NUL is kept
// (the explicit length 3 keeps it in the expected string); a bare LF still ends a line; and a last
// line with no ending is still read.
INSTANTIATE_TEST_SUITE_P(
    Octets, QuestionnaireMalForme,
    ::testing::Values(
        CasOctets{"windows1252", QByteArray("Qu'est-ce qu'une cellule ? \x80\r\n"),
                  QStringLiteral("Qu'est-ce qu'une cellule ? €")},
        // UTF-8 is not what the course writes: its bytes read as Windows-1252.
        CasOctets{"utf8", QByteArray("R\xc3\xa9ponse\r\n"), QStringLiteral("RÃ©ponse")},
        CasOctets{"undefinedBytes", QByteArray("a\x81\x8d\x8f\x90\x9d" "b\r\n"),
                  QStringLiteral("a\u0081\u008d\u008f\u0090\u009db")},
        CasOctets{"nulBytes", QByteArray("a\0b\r\n", 5), QString::fromUtf16(u"a\0b", 3)},
        CasOctets{"lineFeedsOnly", QByteArray("question\nA\n"), QStringLiteral("question")},
        CasOctets{"noLineEnd", QByteArray("question"), QStringLiteral("question")}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing file raises no error and simply leaves every text empty.
TEST(Questionnaire, MissingFileGivesEmptyTexts)
{
    const TexteQuestionnaire t = lireQuestionnaire(QStringLiteral("/nonexistent/EXO9.txt"));
    EXPECT_EQ(t.question(1), QString());
}

TEST(Exercice, EachQuestionTakesItsOwnLinesAndKey)
{
    Fichier f(lignesNumerotees(141));
    EtatSession e;
    lireExercice(f.chemin, e);
    // Every line the exercise uses, by question: text then answers 1..3.
    const int attendu[21][4] = {{},
        {4, 5, 7, 8}, {11, 12, 13, 15}, {18, 19, 21, 22}, {25, 26, 27, 29}, {32, 34, 35, 36},
        {39, 40, 42, 43}, {46, 47, 48, 50}, {53, 55, 56, 57}, {60, 61, 62, 64}, {67, 68, 70, 71},
        {74, 76, 77, 78}, {81, 82, 84, 85}, {88, 90, 91, 92}, {95, 96, 98, 99}, {102, 104, 105, 106},
        {109, 110, 111, 113}, {116, 117, 118, 120}, {123, 124, 126, 127}, {130, 132, 133, 134},
        {137, 138, 140, 141}};
    const char* cles[21] = {"",      "1,1,2", "2,1,3", "3,1,2", "4,1,3", "5,1,1", "6,1,2", "7,1,3",
                            "8,1,1", "9,1,3", "10,1,2", "1,2,1", "2,2,2", "3,2,1", "4,2,2", "5,2,1",
                            "6,2,3", "7,2,3", "8,2,2", "9,2,1", "10,2,2"};
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        // Question k is stored at place (k−1)%10+1 and rank (k−1)/10+1, so k = 13 lands at place
        // 3, rank 2. That matches the first two figures of its key. Index 0 of every array stays
        // unused.
        const int place = (k - 1) % 10 + 1, rang = (k - 1) / 10 + 1;
        EXPECT_EQ(e.questionsExercice[place][rang], QStringLiteral("L%1").arg(attendu[k][0]));
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(e.reponsesExercice[place][rang][j], QStringLiteral("L%1").arg(attendu[k][j]));
        EXPECT_EQ(e.clesExercice[size_t(k)], QString::fromLatin1(cles[k]));
    }
}

TEST(Exercice, AShortFileStillGivesEveryKey)
{
    Fichier f(lignesNumerotees(10));
    EtatSession e;
    lireExercice(f.chemin, e);
    EXPECT_EQ(e.questionsExercice[1][1], QStringLiteral("L4"));
    EXPECT_EQ(e.questionsExercice[2][1], QString());
    EXPECT_EQ(e.clesExercice[20], QStringLiteral("10,2,2"));
}
