/*
 * Tests the switch from a course to an external program, built on the FenetreBascule fixture and
 * its fake desktop. Basculer adds ligneBascule, which builds the expected journal line from the
 * course form. The parameterised Recherche fills the desktop window list and the configured
 * program, calls basculer(), and checks the desktop operations, the pause window, the minimised
 * course form, the journal line and the stopped video. The other tests cover a Windows subject, no
 * configured program, a program that is not open, a desktop out of reach, the choice between
 * several programs, and the closing of windows when the main window is activated.
 */
#include "../../media/fenetres/FenetreBascule.h"
#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "external/fenetres/lance.h"

#include <QRadioButton>

using namespace epreuves;

namespace {
struct Basculer : FenetreBascule
{
    // The expected journal line keeps only the first 26 characters of Label8[0].
    QString ligneBascule() const
    {
        return QStringLiteral("Bascule dans ") + form->Label2->text() + QStringLiteral(" pendant la séquence : ")
               + form->Label8[0]->text().left(26);
    }
};

struct CasBureau
{
    const char* nom;
    QList<FenetreSysteme> fenetres; // top first
    QString programme;
    quintptr trouvee; // 0: none
};

class Recherche : public Basculer, public ::testing::WithParamInterface<CasBureau>
{};
} // namespace

TEST_P(Recherche, TheMatchingWindowComesToFrontMaximised)
{
    const auto& c = GetParam();
    // The list is ordered top first, and trouvee is a window id, not a list index.
    bureau().liste = c.fenetres;
    etat().logicielsExternes[1] = c.programme;
    // The step count is taken first, so the not-found case can check that no journal line was
    // added.
    const int lignes = etat().nombreEtapes;
    if (c.trouvee == 0)
        ensuite<lance>(modal, [](lance& w) { w.CmdRechercher_Click(); });
    basculer();
    if (c.trouvee == 0) {
        EXPECT_EQ(pause(), nullptr);
        EXPECT_TRUE(bureau().operations.isEmpty());
        EXPECT_EQ(etat().nombreEtapes, lignes) << "no journal line";
        EXPECT_EQ(modal.restantes(), 0) << "the not-found window was shown";
        return;
    }
    // The found window is maximised, raised above the others and then released. The pause window's
    // opening then releases it again and places it at 0,0 with the full screen size.
    EXPECT_EQ(bureau().operations, QStringList({QStringLiteral("maximiser %1").arg(c.trouvee),
                                                QStringLiteral("dessus %1 1").arg(c.trouvee),
                                                QStringLiteral("dessus %1 0").arg(c.trouvee),
                                                // the pause window's opening: full screen, not kept above
                                                QStringLiteral("dessus %1 0").arg(c.trouvee),
                                                QStringLiteral("placer %1 0,0 %2x%3")
                                                    .arg(c.trouvee)
                                                    .arg(tailleEcran().width())
                                                    .arg(tailleEcran().height())}));
    EXPECT_EQ(quintptr(etat().fenetreExterne), c.trouvee);
    ASSERT_NE(pause(), nullptr);
    EXPECT_TRUE(pause()->isVisible());
    EXPECT_TRUE(pause()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The pause window sits at the left edge, 27 pixels above the bottom of the screen.
    EXPECT_EQ(pause()->pos(), QPoint(0, tailleEcran().height() - pause()->height() - 27));
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(derniereAction(), ligneBascule());
    EXPECT_EQ(etat().typeEtape, 0);
    EXPECT_EQ(video->commandes.last(), QStringLiteral("arreter")) << "the lesson video stopped";
}

// "CaseIgnored" matches window 3 below the top window 7. "HiddenSkipped" passes over hidden window
// 4. In "HigherWins" both windows match, and 8 wins because it comes first in the top-first list.
INSTANTIATE_TEST_SUITE_P(
    Bureaux, Recherche,
    ::testing::Values(
        CasBureau{"CaseIgnored",
                  {{7, QStringLiteral("Pedavin - Korval©"), true}, {3, QStringLiteral("Classeur1 - TABLEUR"), true}},
                  QStringLiteral("Tableur"), 3},
        CasBureau{"HiddenSkipped",
                  {{4, QStringLiteral("Classeur1 - TABLEUR"), false}, {3, QStringLiteral("Classeur2 - Tableur"), true}},
                  QStringLiteral("Tableur"), 3},
        CasBureau{"HigherWins",
                  {{8, QStringLiteral("Notes - Mousepad"), true}, {9, QStringLiteral("Sans titre - Mousepad"), true}},
                  QStringLiteral("mousepad"), 8},
        CasBureau{"NotOpen", {{5, QStringLiteral("Terminal"), true}}, QStringLiteral("Mousepad"), 0}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(Basculer, AWindowsSubjectSearchesNothing)
{
    form->Label2->setText(QStringLiteral("Windows XP"));
    etat().logicielsExternes[1] = QStringLiteral("Windows XP");
    basculer();
    EXPECT_TRUE(bureau().operations.isEmpty()) << "no window searched nor placed";
    EXPECT_EQ(quintptr(etat().fenetreExterne), quintptr(7)) << "the top window";
    ASSERT_NE(pause(), nullptr);
    EXPECT_TRUE(pause()->isVisible());
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(derniereAction(), ligneBascule());
    // The pause window's buttons leave the desktop alone too.
    pause()->Label3_Click(1);
    pause()->Label3_Click(1);
    pause()->Label3_Click(0);
    EXPECT_TRUE(bureau().operations.isEmpty());
}

TEST_F(Basculer, NoProgramIsANotice)
{
    etat().logicielsExternes[1].clear();
    // Queues "Ok" as the answer to the notice box that basculer() is expected to show.
    modal.repondre(QStringLiteral("Ok"));
    basculer();
    ASSERT_EQ(modal.vues.size(), 1u);
    // The title keeps its leading blank.
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Bascule"));
    EXPECT_EQ(modal.vues[0].texte,
              QStringLiteral("Aucune bascule dans un logiciel externe\rn'est prévue dans cette formation !"));
    EXPECT_EQ(modal.vues[0].icone, 2);
    EXPECT_EQ(pause(), nullptr);
}

TEST_F(Basculer, ProgramNotOpenExplainsAndItsOkMinimisesTheCourse)
{
    // This test queues no desktop window named Mousepad, so basculer() is expected to open the
    // lance window.
    etat().logicielsExternes[1] = QStringLiteral("Mousepad");
    ensuite<lance>(modal, [](lance& w) {
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Mousepad"));
        EXPECT_TRUE(w.Label1->styleSheet().contains(QStringLiteral("#FF0000")));
        EXPECT_EQ(w.Label3[0]->text(), QStringLiteral("1 - Cliquez sur le bouton OK de cette fenêtre pour réduire "
                                                      "Pedavin dans la barre de tâches de Windows."));
        // Clicking CmdAnnuler closes the lance window; the course form is then minimised and no
        // pause window opens.
        w.CmdAnnuler_Click();
    });
    basculer();
    EXPECT_EQ(modal.restantes(), 0);
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(pause(), nullptr);
}

TEST_F(Basculer, ADesktopOutOfReachIsExplainedAsAMissingProgram)
{
    // With the desktop marked absent, the lance window shows the fixture's default program,
    // LibreOffice Calc, and explains that the desktop does not allow the switch.
    bureau().present = false;
    ensuite<lance>(modal, [](lance& w) {
        EXPECT_EQ(w.Label1->text(), QStringLiteral("LibreOffice Calc"));
        EXPECT_TRUE(w.Label3[0]->text().contains(QStringLiteral("ne permet pas")));
        // Clicking CmdRechercher here neither minimises the course form nor touches the desktop.
        w.CmdRechercher_Click();
    });
    basculer();
    EXPECT_EQ(modal.restantes(), 0);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(bureau().operations.isEmpty());
}

TEST_F(Basculer, TheChoiceShowsTheConfiguredNamesAndRemembersTheChoice)
{
    auto& e = etat();
    e.basculeMultiple = QStringLiteral("O");
    // Names 1 to 5 feed options 0 to 4, so only options 0 (Tableur) and 2 (Terminal) are shown.
    e.logicielsExternes = {QString(), QStringLiteral("Tableur"), QString(), QStringLiteral("Terminal"), QString(),
                           QString()};
    basculer();
    bascule* choix = fenetres().choix;
    ASSERT_NE(choix, nullptr);
    EXPECT_TRUE(choix->isVisible());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(choix->Option1[size_t(i)]->isVisibleTo(choix), i == 0 || i == 2) << i;
    EXPECT_TRUE(choix->Option1[0]->isChecked());
    // The first shown option is checked, and Label2 mirrors its name.
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Tableur"));

    choix->Option1[2]->click();
    EXPECT_EQ(e.logicielChoisi, 2);
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Terminal"));
    // Command2 closes the choice window without switching: no desktop operation is made.
    choix->Command2_Click();
    EXPECT_EQ(fenetres().choix, nullptr);
    EXPECT_TRUE(bureau().operations.isEmpty());

    basculer();
    choix = fenetres().choix;
    ASSERT_NE(choix, nullptr);
    EXPECT_TRUE(choix->Option1[2]->isChecked()) << "remembered";
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Terminal"));
    // Command1 makes the switch with the remembered option and ends on window 5.
    choix->Command1_Click();
    EXPECT_EQ(fenetres().choix, nullptr);
    EXPECT_EQ(quintptr(e.fenetreExterne), quintptr(5));
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(derniereAction(), ligneBascule());
    EXPECT_TRUE(derniereAction().startsWith(QStringLiteral("Bascule dans Terminal")));
}

TEST_F(Basculer, ActivatingTheMainWindowClosesTheChoiceAndThenThePauseWindow)
{
    basculer();
    ASSERT_NE(pause(), nullptr);
    etat().basculeMultiple = QStringLiteral("O");
    // basculeMultiple is set only after the first switch, so Label1_Click(2) now opens the choice
    // window over the pause window that is still open.
    form->Label1_Click(2);
    ASSERT_NE(fenetres().choix, nullptr);
    // Activating the main window closes the choice window at once but only starts Timer1; the
    // pause window closes on the timer's tick, which also stops the timer.
    form->Form_Activate();
    EXPECT_EQ(fenetres().choix, nullptr);
    EXPECT_TRUE(form->Timer1.isActive());
    form->Timer1_Timer();
    EXPECT_EQ(pause(), nullptr);
    EXPECT_FALSE(form->Timer1.isActive());
}
