/*
 * Tests the twenty-question exercise window EXO1, which questionnaire 1 opens when its type is
 * "20". Opening the exercise resets the score, and number buttons or keys pick a question that
 * answer zones then answer. The score and progress bar update at each answer, and leaving asks for
 * confirmation while questions remain unanswered. The score then reaches the main window's node,
 * results board and action log. Each test queues its action through passer, which runs inside the
 * modal window. Replies to message boxes are queued with modal.repondre before the click that
 * raises them.
 */
#include "CoursEpreuves.h"
#include "assessment/fenetres/EXO1.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace epreuves;

namespace {
// The right answer number of questions 1..20.
constexpr int bonnes[21] = {0, 2, 3, 2, 3, 1, 2, 3, 1, 3, 2, 1, 2, 1, 2, 1, 3, 3, 2, 1, 2};

struct Exercice : FenetreEpreuves
{
    // Type "20" for questionnaire 1 makes its node open EXO1, per the classes the first test sees.
    Exercice() : FenetreEpreuves(QStringLiteral("20")) {}

    void passer(std::function<void(EXO1&)> action)
    {
        // The action must be queued before the launch, since the launch runs the modal window at
        // once.
        ensuite<EXO1>(modal, std::move(action));
        lancer(QStringLiteral("Questionnaire N°1"));
    }
    // Question k (1..20) answered with answer r (1..3).
    static void repondre(EXO1& w, int k, int r)
    {
        // Both button arrays are 0-based, so question k and answer r map to indexes k - 1 and r -
        // 1.
        cliquer(w.Command3D1[size_t(k - 1)]);
        cliquer(w.Command3D3[size_t(r - 1)]);
    }
};
} // namespace

TEST_F(Exercice, OpensForQuestionnaire1WithItsSubjectAndScoreAtZero)
{
    // The stale 7 shows that opening resets the questionnaire 1 score to 0.
    etat().TableauNotes.Q1 = 7;
    passer([&](EXO1& w) {
        EXPECT_EQ(etat().numeroQuestionnaire, 1);
        EXPECT_EQ(etat().TableauNotes.Q1, 0);
        EXPECT_EQ(w.Label6->text(), etat().fichierTitre.mid(11));
        EXPECT_EQ(w.Panel3D1->font().family(), QStringLiteral("arial black"));
        // The exercise counts as done only once the window is left, not when it opens.
        EXPECT_EQ(etat().epreuveFaite[1], 0) << "done only when left";
        EXPECT_TRUE(w.Label3->isVisible());
        cliquer(w.Command3D1[0]);
        EXPECT_FALSE(w.Label3->isVisible());
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E1"));
        EXPECT_EQ(w.Label2[2]->text(), QStringLiteral("E1.3"));
        cliquer(w.Command3D1[12]);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E13"));
        EXPECT_EQ(etat().reponsesChoisies[0], QStringLiteral("3,2,1"));
        EXPECT_EQ(etat().reponsesChoisies[2], QStringLiteral("3,2,3"));
        // "Oui" is queued for the confirmation that leaving with unanswered questions raises; the
        // second view seen is that box, a Mesboite.
        modal.repondre(QStringLiteral("Oui"));
        cliquer(w.Command3D2);
    });
    EXPECT_EQ(classesVues(), (QStringList{QStringLiteral("EXO1"), QStringLiteral("Mesboite")}));
}

TEST_F(Exercice, RightAnswersCountLiveAndEveryAnswerClosesItsQuestion)
{
    passer([&](EXO1& w) {
        // Both answers match bonnes (2 for question 1, 3 for question 2), so the score is 2. The
        // bar reads 10, or 5 per right answer, consistent with 95 for 19 right later.
        repondre(w, 1, 2);
        repondre(w, 2, 3);
        EXPECT_EQ(etat().TableauNotes.Q1, 2);
        EXPECT_EQ(w.PGB->value(), 10);
        EXPECT_EQ(w.Panel3D1->text(), QStringLiteral("2 /20"));
        // bonnes[3] is 3, so answer 1 is wrong and the score stays 2. The question's button is
        // then disabled, the chosen answer turns red and another answer grey, and all answer zones
        // lock until a new question is picked.
        repondre(w, 3, 1); // wrong
        EXPECT_EQ(etat().TableauNotes.Q1, 2);
        EXPECT_FALSE(w.Command3D1[2]->isEnabled());
        EXPECT_TRUE(w.Label2[0]->styleSheet().contains(QStringLiteral("#ff0000")));
        EXPECT_TRUE(w.Label2[1]->styleSheet().contains(QStringLiteral("#c0c0c0")));
        for (auto* z : w.Command3D3)
            EXPECT_FALSE(z->isEnabled());
        // A question looked at but not answered stays open.
        cliquer(w.Command3D1[4]);
        cliquer(w.Command3D1[5]);
        EXPECT_TRUE(w.Command3D1[4]->isEnabled());
        modal.repondre(QStringLiteral("Oui"));
        cliquer(w.Command3D2);
    });
}

TEST_F(Exercice, AnswerZonesWaitForAQuestion)
{
    // A leftover key string from an earlier window must not make the zones usable before a
    // question is chosen.
    etat().reponsesChoisies[0] = QStringLiteral("1,1,2"); // stale keys of an earlier window
    passer([&](EXO1& w) {
        for (auto* z : w.Command3D3)
            EXPECT_FALSE(z->isEnabled());
        // Neither a click on an answer zone nor the A key answers anything while no question is
        // shown.
        QTest::mouseClick(w.Command3D3[0], Qt::LeftButton);
        QTest::keyClick(&w, Qt::Key_A);
        EXPECT_TRUE(w.Command3D1[0]->isEnabled());
        EXPECT_EQ(etat().TableauNotes.Q1, 0);
        modal.repondre(QStringLiteral("Oui"));
        cliquer(w.Command3D2);
    });
}

TEST_F(Exercice, LeavingWithUnansweredQuestionsAsksAndNonStays)
{
    passer([&](EXO1& w) {
        for (int k = 1; k <= 20; ++k)
            if (k != 4 && k != 17)
                repondre(w, k, k % 3 ? bonnes[k] : 1);
        const int16_t note = etat().TableauNotes.Q1;
        // "Non" keeps the window open and the exercise not done; the following "Oui" then leaves
        // without changing the score.
        modal.repondre(QStringLiteral("Non"));
        cliquer(w.Command3D2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(etat().epreuveFaite[1], 0);
        modal.repondre(QStringLiteral("Oui"));
        cliquer(w.Command3D2);
        EXPECT_EQ(etat().TableauNotes.Q1, note);
    });
    ASSERT_EQ(modal.vues.size(), 3u);
    // With two unanswered questions the title carries two leading spaces and the plural text,
    // against one space and the singular text in the next test.
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral("  Corriger"));
    EXPECT_EQ(modal.vues[1].texte, QStringLiteral("Vous n'avez pas répondu aux questions : \r4, 17.\r"
                                                  "Souhaitez-vous réellement corriger ou quitter ?"));
    const int16_t q1 = etat().TableauNotes.Q1;
    EXPECT_EQ(etat().epreuveFaite[1], 1);
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°1"))->text(),
              QStringLiteral("Questionnaire N°1 -  %1 /20").arg(q1));
    EXPECT_EQ(valeur(0), QString::number(q1));
    EXPECT_TRUE(visible(0));
    // Board index 0 shows the questionnaire 1 score, and index 5 is shown as well.
    EXPECT_TRUE(visible(5));
    EXPECT_EQ(derniereAction(), QStringLiteral("Résultat Q1 : %1/20 - ").arg(q1));
}

TEST_F(Exercice, OneQuestionLeftAsksInTheSingular)
{
    passer([&](EXO1& w) {
        for (int k = 1; k <= 19; ++k)
            repondre(w, k, bonnes[k]);
        modal.repondre(QStringLiteral("Oui"));
        cliquer(w.Command3D2);
    });
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Corriger"));
    EXPECT_EQ(modal.vues[1].texte, QStringLiteral("Vous n'avez pas répondu à la question : 20.\r"
                                                  "Souhaitez-vous réellement corriger ou quitter ?"));
    // All 19 answers are right, so the score is 19 although question 20 was never answered.
    EXPECT_EQ(etat().TableauNotes.Q1, 19);
}

TEST_F(Exercice, TheTwentiethAnswerGivesTheEndMessageAndLeavingAsksNothing)
{
    passer([&](EXO1& w) {
        // "Ok" is queued for the end message that the twentieth answer raises, before any answer
        // is given.
        modal.repondre(QStringLiteral("Ok")); // the end message
        for (int k = 1; k <= 20; ++k)
            repondre(w, k, k == 7 ? 1 : bonnes[k]);
        EXPECT_EQ(w.PGB->value(), 95);
        services_.son->joues.clear();
        cliquer(w.Command3D2);
        ASSERT_EQ(services_.son->joues.size(), 1);
        // With every question answered, leaving shows no box and only plays the plop.wav cue once.
        EXPECT_TRUE(services_.son->joues[0].endsWith(QStringLiteral("/plop.wav"))) << "unloading";
    });
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Fin de l'exercice"));
    EXPECT_EQ(modal.vues[1].texte, QStringLiteral("Voilà ! Vous avez obtenu  la note de : 19 /20 \r"
                                                  "Cliquez sur Retour pour continuer votre formation."));
    EXPECT_EQ(modal.vues[1].icone, 0);
    EXPECT_EQ(modal.vues[1].boutons, 1);
    EXPECT_EQ(etat().TableauNotes.Q1, 19);
}

TEST_F(Exercice, TheKeyboardPicksQuestionsAndAnswersAsTheMouseDoes)
{
    passer([&](EXO1& w) {
        // Right shows the first question, and B answers it with answer 2, which is right for
        // question 1.
        QTest::keyClick(&w, Qt::Key_Right);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E1"));
        QTest::keyClick(&w, Qt::Key_B);
        EXPECT_EQ(etat().TableauNotes.Q1, 1);
        QTest::keyClick(&w, Qt::Key_PageDown);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E2"));
        // Left skips back over answered questions, and none is open before question 2, so question
        // 2 stays shown.
        QTest::keyClick(&w, Qt::Key_Left); // question 1 is answered: nothing before
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E2"));
        QTest::keyClick(&w, Qt::Key_C);
        EXPECT_EQ(etat().TableauNotes.Q1, 2);
        // Enter on a focused number button shows its question.
        w.Command3D1[9]->setFocus();
        // Return on a focused number button acts as a click, and the same holds for Command3D2
        // below.
        QTest::keyClick(w.Command3D1[9], Qt::Key_Return);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("E10"));
        modal.repondre(QStringLiteral("Oui"));
        w.Command3D2->setFocus();
        QTest::keyClick(w.Command3D2, Qt::Key_Return);
    });
    EXPECT_EQ(etat().epreuveFaite[1], 1);
}
