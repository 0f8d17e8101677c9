/*
 * Tests the scoring helpers. corriger marks ten answers against a questionnaire's key, rotated by
 * an offset, and returns the letter shown at each position, whether it is right, and a score out
 * of 20. cleQuestionnaire gives the five keys. moyenne averages the Notes of the tests that are
 * done, and the title, ending and unanswered-box helpers build the texts shown in the tree and in
 * the dialog.
 */
#include "assessment/Notation.h"

#include <gtest/gtest.h>

namespace {
// Builds a 1-based answer array, leaving slot 0 empty. '-' becomes an empty answer, and filling
// stops at the string's end, so a short string leaves the later positions empty.
std::array<QString, 11> reponses(const char* lettres)
{
    std::array<QString, 11> r{};
    for (int p = 1; p <= 10 && lettres[p - 1]; ++p)
        r[size_t(p)] = lettres[p - 1] == '-' ? QString() : QString(QLatin1Char(lettres[p - 1]));
    return r;
}
} // namespace

struct CasCorrection
{
    const char* nom;
    int questionnaire;
    int decalage;
    // All three strings are read from their first character as position 1.
    const char* reponses; // position 1..10, '-' unanswered
    const char* lettres;  // letters shown under positions 1..10
    const char* justes;   // 'x' where the position is right
    int note;
};

class Correction_ : public ::testing::TestWithParam<CasCorrection>
{};

TEST_P(Correction_, MarksEachPositionAgainstTheQuestionShownThere)
{
    const auto& c = GetParam();
    const Correction r = corriger(c.questionnaire, c.decalage, reponses(c.reponses));
    QString lettres, justes;
    for (int p = 1; p <= 10; ++p) {
        lettres += r.lettres[size_t(p)];
        justes += r.justes[size_t(p)] ? QLatin1Char('x') : QLatin1Char('.');
    }
    EXPECT_EQ(lettres, QString::fromLatin1(c.lettres));
    EXPECT_EQ(justes, QString::fromLatin1(c.justes));
    EXPECT_EQ(r.note, c.note);
}

// The score is twice the number of right positions. With questionnaire 3 (key BBBAABCCBA) and
// offset 3, position 1 shows question 4 (A) and position 8 shows question 1 (B), giving
// AABCCBABBB; the answers match 8 of these, so the score is 16. An unanswered position counts as
// wrong, and lower-case letters never match the upper-case key.
INSTANTIATE_TEST_SUITE_P(
    Cles, Correction_,
    ::testing::Values(
        // Position p holds question p + 1, position 10 question 1: every answer right.
        CasCorrection{"offset1AllRight", 1, 1, "BBCACCABAA", "BBCACCABAA", "xxxxxxxxxx", 20},
        // The same answers in the key's own order: positions 2, 6 and 10 only.
        CasCorrection{"offset10SameAnswers", 1, 10, "BBCACCABAA", "ABBCACCABA", ".x...x...x", 6},
        // Question 4 at position 1, question 3 at position 10.
        CasCorrection{"offset3", 3, 3, "AABCCBACCB", "AABCCBABBB", "xxxxxxx..x", 16},
        CasCorrection{"unansweredCountWrong", 2, 10, "AAC-------", "AACCACCACA", "xxx.......", 6},
        CasCorrection{"lowerCaseIsNotALetterOfTheKey", 5, 10, "abbcabcabc", "ABBCABCABC", "..........", 0}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Notation, KeysOfTheFiveQuestionnaires)
{
    EXPECT_EQ(cleQuestionnaire(1), QStringLiteral("ABBCACCABA"));
    EXPECT_EQ(cleQuestionnaire(2), QStringLiteral("AACCACCACA"));
    EXPECT_EQ(cleQuestionnaire(3), QStringLiteral("BBBAABCCBA"));
    EXPECT_EQ(cleQuestionnaire(4), QStringLiteral("AABBAACACA"));
    EXPECT_EQ(cleQuestionnaire(5), QStringLiteral("ABBCABCABC"));
    // Only numbers 1 to 5 have a key; 6 gives an empty string.
    EXPECT_EQ(cleQuestionnaire(6), QString());
}

struct CasMoyenne
{
    const char* nom;
    // Slots 1 to 9 are used, and slot 0 is ignored by the test.
    std::array<int16_t, 10> notes; // 1..9
    std::array<int16_t, 10> faites;
    std::optional<int16_t> moyenne;
};

class Moyenne_ : public ::testing::TestWithParam<CasMoyenne>
{};

TEST_P(Moyenne_, RoundsHalvesToEven)
{
    const auto& c = GetParam();
    Notes n;
    for (int k = 1; k <= 9; ++k)
        n.note(k) = c.notes[size_t(k)];
    EXPECT_EQ(moyenne(n, c.faites), c.moyenne);
}

INSTANTIATE_TEST_SUITE_P(
    Tableau, Moyenne_,
    ::testing::Values(
        // Q2 = 14 and T1 = 13: 13.5 gives 14.
        CasMoyenne{"half_up_to_even", {0, 0, 14, 0, 0, 0, 13, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 14},
        // Q1 = 12 and Q2 = 13: 12.5 gives 12.
        CasMoyenne{"half_down_to_even", {0, 12, 13, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 12},
        CasMoyenne{"thirds", {0, 14, 16, 0, 0, 0, 11, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 1, 0, 0, 0}, 14},
        // The exercise counts Q1 up before it sets its flag: the sum takes every score.
        CasMoyenne{"sum_of_all_scores", {0, 6, 10, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 16},
        CasMoyenne{"none_done", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

// The questionnaire ending has two spaces and no space before "/20", while the exercise or test
// ending has a space before "/20". These exact forms are what the "/20" check in lancementDuTitre
// meets.
TEST(Notation, NodeEndingsAndTitles)
{
    EXPECT_EQ(titreQuestionnaire(2) + finQuestionnaire(14), QStringLiteral("Questionnaire N°2 -  14/20"));
    EXPECT_EQ(titreTest(3) + finExerciceOuTest(7), QStringLiteral("Test N°3 -  7 /20"));
}

// For one question the title has one leading space and the text names it with "la question"; for
// several questions the title has two leading spaces and the numbers are joined with ", ". Each
// part of the text is separated by a bare CR.
TEST(Notation, UnansweredBoxForOneAndForSeveral)
{
    const QString fin = QStringLiteral("Souhaitez-vous corriger ce questionnaire définitivement ?");
    const BoiteNonRepondu une = boiteNonRepondu({7}, fin);
    EXPECT_EQ(une.titre, QStringLiteral(" Corriger"));
    EXPECT_EQ(une.texte, QStringLiteral("Vous n'avez pas répondu à la question : 7.\r") + fin);
    const BoiteNonRepondu deux = boiteNonRepondu({2, 5}, fin);
    EXPECT_EQ(deux.titre, QStringLiteral("  Corriger"));
    EXPECT_EQ(deux.texte, QStringLiteral("Vous n'avez pas répondu aux questions : \r2, 5.\r") + fin);
}
