// The sample course's questionnaires as committed: the files the program
// reads say what their sources say, the right answers are where the
// program's keys expect them, and every question has its picture.
#include "Exercices.h"

#include "assessment/FichiersEpreuves.h"
#include "assessment/Notation.h"
#include "catalogue/ConfigurationCours.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Folder of the committed course's questionnaire files; the trailing slash lets relative names be
// appended directly.
const QString cours = QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/COURS-TABLEUR/exercices/");

// Reads and parses one questionnaire source from the sources folder. A failed open or parse is
// recorded as a failure, but the questionnaire read so far is still returned, so the caller's
// checks go on.
QuestionnaireSource source(const QString& nom)
{
    QFile f(QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/sources/exercices/") + nom);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
    QuestionnaireSource q;
    // lireQuestionnaireSource reports success as an empty string, so comparing with QString() puts
    // any error text into the failure message.
    EXPECT_EQ(lireQuestionnaireSource(QString::fromUtf8(f.readAll()), q), QString());
    return q;
}
} // namespace

TEST(ExercicesCours, EachQuestionnaireIsItsSourceWithTheKeysLetters)
{
    // The five questionnaires each have their own source, EXO1.txt to EXO5.txt.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const QuestionnaireSource s = source(QStringLiteral("EXO%1.txt").arg(n));
        EXPECT_EQ(verifierCles(s, n), QString());
        QString lettres;
        // q.bonne is a zero-based answer index, so 0 gives 'A', 1 'B' and 2 'C'; the letters in
        // question order must spell cleQuestionnaire(n).
        for (const auto& q : s.questions)
            lettres += QChar('A' + q.bonne);
        EXPECT_EQ(lettres, cleQuestionnaire(n));

        // The committed text must give back each question and its three answers exactly as the
        // source has them. Question numbers are 1-based here and the source vector is 0-based,
        // hence q - 1.
        const TexteQuestionnaire t = lireQuestionnaire(cours + QStringLiteral("textes/EXO%1.txt").arg(n));
        for (int q = 1; q <= 10; ++q) {
            EXPECT_EQ(t.question(q), s.questions[size_t(q - 1)].texte);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(t.reponse(q, j), s.questions[size_t(q - 1)].reponses[j]);
        }
    }
}

TEST(ExercicesCours, TheExerciseIsItsSourceWithItsKeysAndSharesItsFirstTenWithQuestionnaire1)
{
    const QuestionnaireSource s = source(QStringLiteral("EXO1-20Q.txt"));
    // The twenty-question exercise is checked with number 0 rather than a questionnaire number
    // from 1 to 5.
    EXPECT_EQ(verifierCles(s, 0), QString());
    EtatSession e;
    lireExercice(cours + QStringLiteral("textes/EXO1-20Q.txt"), e);
    const QuestionnaireSource q1 = source(QStringLiteral("EXO1.txt"));
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        const auto& q = s.questions[size_t(k - 1)];
        // lireExercice does not store question k at index k: placeExercice and rangExercice give
        // the slot that holds its text, answers and key.
        const int place = placeExercice(k), rang = rangExercice(k);
        EXPECT_EQ(e.questionsExercice[place][rang], q.texte);
        // Answers are stored from index 1 in reponsesExercice and from 0 in the source, hence j -
        // 1.
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(e.reponsesExercice[place][rang][j], q.reponses[j - 1]);
        // The key is built from the slot and the 1-based right answer (bonne + 1), and must equal
        // clesExercice at index k, which counts from 1.
        EXPECT_EQ(cleCandidate(place, rang, q.bonne + 1), e.clesExercice[size_t(k)]);
        // Only the first ten of the twenty questions must match questionnaire 1, text for text.
        if (k <= 10) {
            EXPECT_EQ(q1.questions[size_t(k - 1)].texte, q.texte) << "questionnaire 1 shows the same picture";
        }
    }
}

TEST(ExercicesCours, QuestionsWithPicturesHaveThemAll)
{
    // The program keeps the last picture painted when a question has none.
    for (const auto& [prefixe, nombre] : std::vector<std::pair<int, int>>{{1, 20}, {2, 10}}) {
        // Pictures are named prefix-number.jpg: prefix 1 needs twenty of them and prefix 2 ten,
        // each 646 by 389.
        for (int q = 1; q <= nombre; ++q) {
            const QImage image(cours + QStringLiteral("imagexos/%1-%2.jpg").arg(prefixe).arg(q));
            // A missing file loads as a null QImage whose size is not 646x389, so this also
            // catches absent pictures.
            EXPECT_EQ(image.size(), QSize(646, 389)) << prefixe << "-" << q;
        }
    }
    // Questionnaires 3 to 5 must have no picture, and only the first name of each is checked.
    for (int n = 3; n <= 5; ++n)
        EXPECT_FALSE(QFile::exists(cours + QStringLiteral("imagexos/%1-1.jpg").arg(n))) << n;
    // Questionnaire 3 has a video per question instead.
    for (int q = 1; q <= 10; ++q)
        EXPECT_TRUE(QFile::exists(cours + QStringLiteral("imagexos/QCMAVI_3%1.avi").arg(q))) << q;
}

TEST(ExercicesCours, TheExerciseConfigurationDiffersOnlyByQuestionnaire1sType)
{
    // Carriage returns are removed before splitting, so CRLF and LF files compare equal line by
    // line.
    auto lignes = [](const QString& chemin) {
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin.toStdString();
        return QString::fromUtf8(f.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    };
    const QStringList dix = lignes(QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/sources/configuration.txt"));
    QStringList vingt = lignes(QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/sources/configuration-exercice.txt"));
    // At least 15 lines are needed so that index 8 can be overwritten below.
    ASSERT_GE(vingt.size(), 15);
    // The ninth line is 10 in one file and 20 in the other. Once the exercise's line is replaced,
    // the two files must be identical.
    EXPECT_EQ(dix.value(8), QStringLiteral("10"));
    EXPECT_EQ(vingt.value(8), QStringLiteral("20"));
    vingt[8] = dix.value(8);
    EXPECT_EQ(vingt, dix);

    QFile dat(QStringLiteral(PEDAVIN_SOURCE_DIR "/assets/exercice/data.dat"));
    ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
    // The exercise's data.dat must decrypt to the same first 15 lines as the exercise
    // configuration source.
    const QStringList lues = dechiffrerConfiguration(dat.readAll());
    EXPECT_EQ(lues.mid(0, 15), lignes(QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/sources/configuration-exercice.txt")).mid(0, 15));
}
