/*
 * Tests Form7, the window that launches an external test program for Test N°1 or N°3. On start it
 * deletes any earlier Notest.ini, writes Test.ini and Titre.ini into the temporary folder and
 * starts the program at most once. On close it reads the first line of Notest.ini as the score and
 * passes it to the node, the results board and the action log. Failures show one message box,
 * leave the test not done and keep the start button enabled. A Windows program is run through the
 * wine path the fake launcher knows. Helpers write the score file the program would leave and read
 * the exchange files back.
 */
#include "CoursEpreuves.h"
#include "assessment/fenetres/Form7.h"

#include <QTest>

using namespace epreuves;

namespace {
struct LancementTest : FenetreEpreuves
{
    void passer(int n, std::function<void(Form7&)> action)
    {
        ensuite<Form7>(modal, std::move(action));
        lancer(QStringLiteral("Test N°%1").arg(n));
    }
    // The canonical path is compared because the launcher is expected to receive the resolved
    // program path.
    QString programme() const { return QFileInfo(cours.racine + QStringLiteral("/Tests/Test.exe")).canonicalFilePath(); }
    QByteArray lire(const QString& nom) const
    {
        QFile f(cours.temporaire + nom);
        // A missing or unreadable file reads as empty, so a check on its contents fails instead of
        // throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // What the test program would write when it ends.
    void noter(const QByteArray& premiereLigne) { ecrire(cours.temporaire + QStringLiteral("Notest.ini"), premiereLigne + "\r\n"); }
};
} // namespace

TEST_F(LancementTest, StartingWritesTheExchangeFilesAndStartsTheProgramOnce)
{
    // A score file left beforehand must be deleted by the start click and never counted for this
    // test.
    noter("17"); // left by an earlier test
    passer(3, [&](Form7& w) {
        EXPECT_EQ(w.Label2->text(), QStringLiteral("LANCEMENT DU TEST N°3"));
        cliquer(w.Label1[1]);
        EXPECT_FALSE(QFileInfo::exists(cours.temporaire + QStringLiteral("Notest.ini")))
            << "an earlier score is not this test's";
        // Test.ini holds the test number then the main window's Label5 text, each line ending in
        // CR LF; Titre.ini holds only the text.
        EXPECT_EQ(lire(QStringLiteral("Test.ini")), QByteArray("3\r\n") + form->Label5->text().toLatin1() + "\r\n");
        EXPECT_EQ(lire(QStringLiteral("Titre.ini")), form->Label5->text().toLatin1() + "\r\n");
        // Starting Test N°3 marks index 8 done; Test N°1 uses index 6.
        EXPECT_EQ(etat().epreuveFaite[8], 1);
        // The second start click must not start the program again.
        cliquer(w.Label1[1]);
        ASSERT_EQ(services_.lanceur->demarres.size(), 1u) << "started once";
        EXPECT_EQ(services_.lanceur->demarres[0].programme, programme());
        EXPECT_TRUE(services_.lanceur->demarres[0].arguments.isEmpty());
        QTest::mouseMove(w.Label1[0]);
        EXPECT_FALSE(w.Label1[1]->isEnabled());
        noter("12");
        cliquer(w.Label1[0]);
    });
    EXPECT_EQ(etat().TableauNotes.T3, 12);
    EXPECT_EQ(valeur(8), QStringLiteral("12"));
    EXPECT_TRUE(visible(8));
    EXPECT_EQ(noeud(QStringLiteral("Test N°3"))->text(), QStringLiteral("Test N°3 -  12 /20"));
    EXPECT_EQ(derniereAction(), QStringLiteral("Résultat T3 : 12/20 - "));
}

TEST_F(LancementTest, ClosingBeforeStartingChangesNothing)
{
    // Only the node click adds a log line, so closing before starting adds none.
    const int16_t lignes = etat().nombreEtapes;
    passer(1, [&](Form7& w) { cliquer(w.Label1[0]); });
    EXPECT_EQ(etat().epreuveFaite[6], 0);
    EXPECT_FALSE(visible(6));
    EXPECT_EQ(etat().nombreEtapes, lignes + 1) << "only the node click's line";
    EXPECT_EQ(noeud(QStringLiteral("Test N°1"))->text(), QStringLiteral("Test N°1"));
    // The node can be launched again.
    passer(1, [&](Form7& w) { cliquer(w.Label1[0]); });
    EXPECT_EQ(classesVues(), (QStringList{QStringLiteral("Form7"), QStringLiteral("Form7")}));
}

TEST_F(LancementTest, ATestEndedWithoutAScoreCountsZeroNotAnEarlierScore)
{
    // The end of the test's video launches it: no press on the start button
    // deleted the earlier file this time.
    selectionner(QStringLiteral("Test N°1"));
    noter("18");
    ensuite<Form7>(modal, [&](Form7& w) {
        cliquer(w.Label1[1]);
        cliquer(w.Label1[0]);
    });
    // Playing the test's video to its full length launches the test without the main start button.
    video->montrer(video->longueur);
    EXPECT_EQ(classesVues(), QStringList{QStringLiteral("Form7")});
    // The 18 written before the launch is not taken, and a test ended without its own score counts
    // 0.
    EXPECT_EQ(etat().TableauNotes.T1, 0);
    EXPECT_EQ(etat().epreuveFaite[6], 1);
    EXPECT_EQ(noeud(QStringLiteral("Test N°1"))->text(), QStringLiteral("Test N°1 -  0 /20"));
}

TEST_F(LancementTest, TheBoardShowsEveryDoneTest)
{
    etat().epreuveFaite[6] = 1;
    etat().TableauNotes.T1 = 15;
    passer(3, [&](Form7& w) {
        cliquer(w.Label1[1]);
        // The board shows "11.5" as 12, and the mean (15 + 12) / 2 = 13.5 as 14.
        noter("11.5");
        cliquer(w.Label1[0]);
    });
    EXPECT_EQ(valeur(6), QStringLiteral("15"));
    EXPECT_EQ(valeur(8), QStringLiteral("12"));
    EXPECT_EQ(valeur(5), QStringLiteral("14")) << "27 / 2 = 13.5";
    EXPECT_EQ(derniereAction(), QStringLiteral("Résultat T1 : 15/20 - Résultat T3 : 12/20 - "));
}

struct CasEchec
{
    const char* nom;
    // Empty content removes Test.ini's program, Tests/Test.exe, before the launch.
    QByteArray programme; // empty: no Test.exe
    bool executable;
    // Registers a wine path in the fake launcher.
    bool wine;
    // Makes the fake launcher report that starting failed.
    bool demarrageRefuse;
    // The tail of the message box text that names the cause.
    const char* raison;
};

class TestImpossible : public LancementTest, public ::testing::WithParamInterface<CasEchec>
{};

TEST_P(TestImpossible, TellsWhyAndLeavesTheTestNotDone)
{
    const auto& c = GetParam();
    if (c.programme.isEmpty())
        QFile::remove(cours.racine + QStringLiteral("/Tests/Test.exe"));
    else
        cours.programmeTest(c.programme, c.executable);
    if (c.wine)
        services_.lanceur->programmes[QStringLiteral("wine")] = QStringLiteral("/usr/bin/wine");
    services_.lanceur->reussite = !c.demarrageRefuse;
    passer(1, [&](Form7& w) {
        // "Ok" is queued for the error box that the start click raises.
        modal.repondre(QStringLiteral("Ok"));
        cliquer(w.Label1[1]);
        // After a failure the start button stays enabled, so the test can be retried.
        EXPECT_TRUE(w.Label1[1]->isEnabled());
        cliquer(w.Label1[0]);
    });
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].icone, 1);
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Test"));
    EXPECT_EQ(modal.vues[1].texte,
              QStringLiteral("Le programme de test n'a pas pu être démarré :\r") + QString::fromUtf8(c.raison));
    EXPECT_EQ(etat().epreuveFaite[6], 0);
    EXPECT_FALSE(visible(6));
    EXPECT_EQ(noeud(QStringLiteral("Test N°1"))->text(), QStringLiteral("Test N°1"));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, TestImpossible,
    ::testing::Values(
        CasEchec{"missing", {}, false, false, false, "le fichier Tests\\Test.exe est absent du dossier du cours."},
        CasEchec{"notExecutable", QByteArray("\x7f" "ELF", 4), false, false, false,
                 "le fichier Tests\\Test.exe n'a pas le droit d'être exécuté."},
        CasEchec{"windowsWithoutWine", QByteArray("MZ\x90"), false, false, false,
                 "c'est un programme Windows et Wine n'est pas installé."},
        CasEchec{"refusedBySystem", QByteArray("\x7f" "ELF", 4), true, false, true,
                 "le système a refusé de le démarrer."}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(LancementTest, AWindowsProgramRunsThroughWine)
{
    // Written without the execute right, yet it starts, because it goes through wine.
    cours.programmeTest(QByteArray("MZ\x90\x00", 4), false);
    services_.lanceur->programmes[QStringLiteral("wine")] = QStringLiteral("/usr/bin/wine");
    passer(1, [&](Form7& w) {
        cliquer(w.Label1[1]);
        noter("9");
        cliquer(w.Label1[0]);
    });
    ASSERT_EQ(services_.lanceur->demarres.size(), 1u);
    EXPECT_EQ(services_.lanceur->demarres[0].programme, QStringLiteral("/usr/bin/wine"));
    // Wine is started with the program's canonical path as its only argument.
    EXPECT_EQ(services_.lanceur->demarres[0].arguments, QStringList{programme()});
    EXPECT_EQ(etat().TableauNotes.T1, 9);
}

TEST_F(LancementTest, AnExchangeFileThatCannotBeWrittenIsSaid)
{
    // A zero byte limit on the fake disk makes writing Test.ini fail, so the program never starts.
    services_.disque->limiteOctets = 0;
    passer(1, [&](Form7& w) {
        modal.repondre(QStringLiteral("Ok"));
        cliquer(w.Label1[1]);
        cliquer(w.Label1[0]);
    });
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_TRUE(modal.vues[1].texte.contains(QStringLiteral("Test.ini ne peut pas être écrit")));
    EXPECT_TRUE(services_.lanceur->demarres.empty());
    EXPECT_EQ(etat().epreuveFaite[6], 0);
}

TEST_F(LancementTest, TheStartButtonDeletesAnEarlierScoreThenLaunches)
{
    selectionner(QStringLiteral("Test N°1"));
    noter("16");
    ensuite<Form7>(modal, [&](Form7& w) { cliquer(w.Label1[0]); });
    ASSERT_TRUE(form->Label19->isEnabled());
    // A press on the main start button draws its border and deletes the earlier score, but Form7
    // only opens on release.
    QTest::mousePress(form->Label19, Qt::LeftButton);
    EXPECT_TRUE(form->Label19->bordure());
    EXPECT_FALSE(QFileInfo::exists(cours.temporaire + QStringLiteral("Notest.ini")));
    EXPECT_TRUE(modal.vues.empty()) << "the launch waits for the release";
    QTest::mouseRelease(form->Label19, Qt::LeftButton);
    EXPECT_FALSE(form->Label19->bordure());
    EXPECT_EQ(classesVues(), QStringList{QStringLiteral("Form7")});
}
