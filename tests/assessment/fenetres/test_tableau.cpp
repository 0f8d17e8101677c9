/*
 * Tests the results board drawn on the main form's picture and how finished assessments reach it.
 * It covers the captions and value labels at fixed places, each assessment's value and their
 * rounded average, and the refusals when a done questionnaire or test is launched again. The
 * Tableau fixture takes a questionnaire through TRAVAIL by queueing answers with ensuite before
 * launching its node. The score, node text, board and journal line therefore all come from the
 * window's real close. Questionnaires are also launched from the end of the lesson video and from
 * lancerFinZoom, whose file name picks the questionnaire.
 */
#include "CoursEpreuves.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/fenetres/EXO1.h"
#include "assessment/fenetres/TRAVAIL.h"
#include "media/fenetres/PanneauDocument.h"

using namespace epreuves;

namespace {
struct Tableau : FenetreEpreuves
{
    // Runs questionnaire n with these answers at positions 1..10 (rotation 10), then leaves.
    void passerQuestionnaire(int n, const char* lettres)
    {
        ensuite<TRAVAIL>(modal, [lettres](TRAVAIL& w) {
            for (int p = 1; p <= 10; ++p) {
                // A '-' leaves the position unanswered, which scores nothing.
                if (lettres[p - 1] == '-')
                    continue;
                w.setHScroll1(p);
                // Letters A to C become choices 0 to 2.
                w.Label2_Click(lettres[p - 1] - 'A');
            }
            // Choice 2 leaves without marking, which still records the score.
            w.SSCommand1_Click(2);
        });
        lancer(QStringLiteral("Questionnaire N°%1").arg(n));
    }
};
} // namespace

TEST_F(Tableau, TheBoardIsAtItsPlacesWithItsCaptions)
{
    const QWidget* image = form->Picture1;
    for (const auto& t : tableau::titres) {
        QLabel* l = form->Label24[size_t(t.index)];
        ASSERT_NE(l, nullptr) << t.texte;
        EXPECT_EQ(l, tableau->Label24[size_t(t.index)]);
        EXPECT_EQ(l->text(), QString::fromLatin1(t.texte));
        // Places are stored in units divided by 15 to get pixels; every caption shares the top
        // 8145 / 15 = 543.
        EXPECT_EQ(l->pos(), QPoint(t.gauche / 15, 8145 / 15)) << t.texte;
        EXPECT_TRUE(l->isVisibleTo(image));
    }
    EXPECT_TRUE(tableau->Label24[2]->styleSheet().contains(QStringLiteral("#ff0000"))) << "MOY in red";
    EXPECT_TRUE(tableau->Label24[2]->font().bold());
    EXPECT_EQ(form->Label24[8]->text(), QStringLiteral("Notes")) << "the learner line is not the board's";
    // Index 5 is the average: it sits 30 units lower, lies past the test columns at x 3555, and is
    // the only value shown at start.
    const int x[10] = {555, 885, 1215, 1545, 1875, 3555, 2220, 2535, 2880, 3225};
    for (int i = 0; i < 10; ++i) {
        QLabel* v = tableau->Label10[size_t(i)];
        EXPECT_EQ(v->text(), QStringLiteral("00"));
        EXPECT_EQ(v->pos(), QPoint(x[i] / 15, (i == 5 ? 8430 : 8400) / 15)) << i;
        EXPECT_EQ(v->isVisibleTo(image), i == 5) << i;
    }
    EXPECT_EQ(tableau->Label10[5]->size(), QSize(32, 17));
    // The reset control is an 18 by 18 pixel square at (138, 602).
    EXPECT_EQ(tableau->Label20->geometry(), QRect(2070 / 15, 9030 / 15, 270 / 15, 270 / 15));
    EXPECT_EQ(tableau->Label20->toolTip(), QStringLiteral("RàZ des résultats aux épreuves"));
}

TEST_F(Tableau, AQuestionnaireFinishedAfterAnotherShowsBothAndTheAverage)
{
    passerQuestionnaire(4, "AABBAAC---"); // 7 right: 14
    passerQuestionnaire(2, "AACCAC----"); // 6 right: 12
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°2"))->text(), QStringLiteral("Questionnaire N°2 -  12/20"));
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°4"))->text(), QStringLiteral("Questionnaire N°4 -  14/20"));
    // Label10 index n - 1 holds questionnaire n, so valeur(1) is Q2 and valeur(3) is Q4.
    EXPECT_EQ(valeur(1), QStringLiteral("12"));
    EXPECT_EQ(valeur(3), QStringLiteral("14"));
    EXPECT_TRUE(visible(1));
    EXPECT_TRUE(visible(3));
    // (12 + 14) / 2 = 13, which is also stored in TableauNotes.MOY.
    EXPECT_EQ(valeur(5), QStringLiteral("13"));
    EXPECT_EQ(etat().TableauNotes.MOY, 13);
    // Q4 was taken before Q2, yet Q2 comes first, so results are listed in questionnaire order.
    EXPECT_EQ(derniereAction(), QStringLiteral("Résultat Q2 : 12/20 - Résultat Q4 : 14/20 - "));
}

TEST_F(Tableau, HalvesOfTheAverageGoToTheEvenScore)
{
    passerQuestionnaire(2, "AACCAC----");  // 12
    passerQuestionnaire(3, "BBBAABC---");  // 14
    EXPECT_EQ(valeur(5), QStringLiteral("13"));
    passerQuestionnaire(4, "AABBA-----");  // 10: 36 / 3 = 12
    EXPECT_EQ(valeur(5), QStringLiteral("12"));
    passerQuestionnaire(5, "ABBCABC---");  // 14: 50 / 4 = 12.5
    // 12.5 rounds to the even 12 rather than up to 13.
    EXPECT_EQ(valeur(5), QStringLiteral("12"));
}

TEST_F(Tableau, ADoneQuestionnaireIsRefusedUntilItsNodeIsChosenAgainThenNothing)
{
    passerQuestionnaire(2, "AACCAC----");
    const QString fait = QStringLiteral("Questionnaire N°2 -  12/20");
    ASSERT_EQ(etat().titreLecon, QStringLiteral("Questionnaire N°2"));
    // A document path is set so the refusal can be seen to clear it.
    etat().cheminDocument = QStringLiteral("/cours/doc.pdf");
    modal.repondre(QStringLiteral("Ok"));
    // titreLecon still names Q2 after its window closed, so this tries Q2 again.
    form->lancer_Q();
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Questionnaire"));
    EXPECT_EQ(modal.vues[1].texte, QStringLiteral("Questionnaire déjà réalisé !"));
    EXPECT_EQ(modal.vues[1].icone, 2);
    EXPECT_EQ(modal.vues[1].boutons, 1);
    EXPECT_EQ(etat().cheminDocument, QString()) << "\"Tout stopper\" first";

    // The node's notice shows the score behind it.
    modal.repondre(QStringLiteral("Ok"));
    // Clicking the scored node shows its score and makes it the chosen node, whose title with the
    // score suffix names no questionnaire.
    form->treeview1_NodeClick(noeud(fait));
    ASSERT_EQ(modal.vues.size(), 3u);
    EXPECT_EQ(modal.vues[2].texte, QStringLiteral("Épreuve déjà réalisée !\r Vous avez obtenu  12/20"));
    form->lancer_Q();
    EXPECT_EQ(modal.vues.size(), 3u) << "a scored node names nothing";
}

TEST_F(Tableau, ADoneTestIsRefusedWithItsOwnText)
{
    // Index 8 is Test N°3 (8 - 5); the refusal keeps the questionnaire title but uses its own
    // text.
    etat().epreuveFaite[8] = 1;
    modal.repondre(QStringLiteral("Ok"));
    lancer(QStringLiteral("Test N°3"));
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Questionnaire"));
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Test déjà réalisé !"));
}

TEST_F(Tableau, TheEndOfTheLessonVideoLaunchesOnce)
{
    selectionner(QStringLiteral("Questionnaire N°2"));
    ensuite<TRAVAIL>(modal, [](TRAVAIL& w) { w.SSCommand1_Click(2); });
    services_.son->commandes.clear();
    video->commandes.clear();
    // Reaching the video's length ends the lesson: the video is stopped and rewound, and Q2's
    // window opens; a second end opens nothing more.
    video->montrer(video->longueur);
    EXPECT_EQ(video->commandes.mid(0, 2), (QStringList{QStringLiteral("arreter"), QStringLiteral("position 0")}))
        << "stopped and rewound";
    video->montrer(video->longueur);
    EXPECT_EQ(classesVues(), QStringList{QStringLiteral("TRAVAIL")});
    // The first sound command closes whatever was playing.
    EXPECT_EQ(services_.son->commandes.first(), QStringLiteral("close"));
}

TEST_F(Tableau, TheEndOfAZoomedVideoLaunchesItsQuestionnaire)
{
    const QString anim = cours.racine + QStringLiteral("/anim/");
    ensuite<TRAVAIL>(modal, [](TRAVAIL& w) {
        EXPECT_EQ(etat().numeroQuestionnaire, 2);
        w.SSCommand1_Click(2);
    });
    // The zoom file C01L02 launches questionnaire 2; once it is done, the same file brings up the
    // refusal, and C01L03 shows nothing.
    tableau->lancerFinZoom(anim + QStringLiteral("C01L02.avi"));
    EXPECT_EQ(classesVues(), QStringList{QStringLiteral("TRAVAIL")});
    modal.repondre(QStringLiteral("Ok"));
    tableau->lancerFinZoom(anim + QStringLiteral("C01L02.avi"));
    EXPECT_EQ(modal.vues.back().texte, QStringLiteral("Questionnaire déjà réalisé !"));
    tableau->lancerFinZoom(anim + QStringLiteral("C01L03.avi"));
    EXPECT_EQ(modal.vues.size(), 2u) << "no trigger";
}

class TableauExercice : public FenetreEpreuves
{
public:
    // With "20" given to the base, the zoom of C01L01 opens EXO1 instead of a questionnaire
    // window.
    TableauExercice() : FenetreEpreuves(QStringLiteral("20")) {}
};

TEST_F(TableauExercice, TheZoomLaunchOpensTheExerciseForQuestionnaire1)
{
    ensuite<EXO1>(modal, [&](EXO1& w) {
        modal.repondre(QStringLiteral("Oui"));
        w.Command3D2_Click();
    });
    tableau->lancerFinZoom(cours.racine + QStringLiteral("/anim/C01L01.avi"));
    EXPECT_EQ(classesVues(), (QStringList{QStringLiteral("EXO1"), QStringLiteral("Mesboite")}));
    // Answering Oui in EXO1 scores questionnaire 1 as 0, written with a space before /20 and shown
    // on the board as a lone 0.
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°1"))->text(), QStringLiteral("Questionnaire N°1 -  0 /20"));
    EXPECT_EQ(valeur(5), QStringLiteral("0"));
}
