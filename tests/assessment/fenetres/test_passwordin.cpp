/*
 * Tests the results-reset dialog that the board's reset control opens. The dialog stays locked
 * until its entry matches the trainer password read from passX.txt, then lets chosen
 * questionnaires and tests be cancelled or the password be changed. The Annulation fixture seeds
 * the password file with ecrire and marks assessments done through noter, so the board and nodes
 * look as they would after a real assessment. It queues the dialog's actions with ouvrir before
 * clicking the control, so each action runs while the dialog is shown. Each test ends the dialog
 * from inside its action, with Command2 or command1, then checks the saved state, file and board.
 */
#include "CoursEpreuves.h"
#include "assessment/fenetres/PASSWordIN.h"
#include "assessment/fenetres/TRAVAIL.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace epreuves;

namespace {
// Types the text one key at a time, as the keyboard would.
void taper(QWidget* w, const QString& texte)
{
    // Sends each character as a text-only key event with no key code, so the entry receives
    // keystrokes one by one and any per-keystroke check runs after each of them.
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct Annulation : FenetreEpreuves
{
    // Path of the password file in the test course: its first line becomes motDePasseFormateur and
    // its second destinataireRapport, as the tests below read back.
    QString passX() const { return cours.chemin(QStringLiteral("passX.txt")); }
    void ouvrir(std::function<void(PASSWordIN&)> action)
    {
        // Queued first, so that it runs on the dialog that the click below opens.
        ensuite<PASSWordIN>(modal, std::move(action));
        cliquer(tableau->Label20);
    }
    bool deverrouille(const PASSWordIN& w) const
    {
        // The dialog counts as unlocked only when both command buttons and the first checkbox are
        // enabled; Check1[0] can be enabled while hidden, as the first typing test shows.
        return w.command1->isEnabled() && w.Command4->isEnabled() && w.Check1[0]->isEnabled();
    }
    // A node as the results update leaves it after its assessment.
    void noter(int k, int16_t note)
    {
        auto& e = etat();
        // Index k runs 1 to 5 for questionnaires and 6 to 10 for tests, so noter(6, 9) gives Test
        // N°1 a 9; the same k picks checkbox Check1[k - 1] in the dialog.
        e.epreuveFaite[size_t(k)] = 1;
        e.TableauNotes.note(k) = note;
        if (k <= 5)
            tableau->apresQuestionnaire(k);
        else
            tableau->apresTest(k - 5);
    }
};
} // namespace

TEST_F(Annulation, WithNothingDoneTheResetButtonOnlySaysSo)
{
    // With no assessment done, the click shows only this box and no dialog, so the box is the
    // single entry in modal.vues.
    modal.repondre(QStringLiteral("Ok"));
    cliquer(tableau->Label20);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Annulation"));
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Aucune épreuve n'a été réalisée !"));
    EXPECT_EQ(modal.vues[0].icone, 0);
    EXPECT_EQ(modal.vues[0].boutons, 1);
}

TEST_F(Annulation, TypingThePasswordUnlocksAtTheKeystrokeThatCompletesIt)
{
    // The first line holds a single-byte accented character and the state ends up holding it as é,
    // so the file is read with a single-byte encoding.
    ecrire(passX(), "s\xe9same\r\nformateur@exemple.fr\r\n");
    noter(2, 14);
    ouvrir([&](PASSWordIN& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Déblocage des questionnaires"));
        // The entry opens with its own name as text, so the dialog starts locked and must be
        // cleared before typing.
        EXPECT_EQ(w.Text1->text(), QStringLiteral("Text1"));
        EXPECT_TRUE(w.Check1[1]->isVisibleTo(&w));
        EXPECT_FALSE(w.Check1[0]->isVisibleTo(&w)) << "questionnaire 1 not done";
        EXPECT_FALSE(deverrouille(w));
        w.Text1->clear();
        taper(w.Text1, QStringLiteral("sésam"));
        EXPECT_FALSE(deverrouille(w));
        // The sixth character makes the entry equal the password, which unlocks at that keystroke.
        taper(w.Text1, QStringLiteral("e"));
        EXPECT_TRUE(deverrouille(w));
        taper(w.Text1, QStringLiteral("xy"));
        EXPECT_TRUE(deverrouille(w)) << "never locked again";
        // Unlocking enables Check1[0] but does not show it, because questionnaire 1 was never
        // done.
        EXPECT_FALSE(w.Check1[0]->isVisibleTo(&w));
        cliquer(w.Command2);
    });
    // The password and recipient were loaded when the dialog opened, even though it was closed
    // with Command2.
    EXPECT_EQ(etat().motDePasseFormateur, QStringLiteral("sésame"));
    EXPECT_EQ(etat().destinataireRapport, QStringLiteral("formateur@exemple.fr"));
    EXPECT_EQ(etat().epreuveFaite[2], 1) << "Annuler changes nothing";
}

TEST_F(Annulation, APasswordDifferingInCaseDoesNotUnlock)
{
    // The recipient line is empty; only the password matters here.
    ecrire(passX(), "Secret\r\n\r\n");
    noter(6, 9);
    ouvrir([&](PASSWordIN& w) {
        w.Text1->clear();
        taper(w.Text1, QStringLiteral("secret"));
        EXPECT_FALSE(deverrouille(w));
        // setText reaches the same check as typing, and the comparison is exact, so neither lower
        // nor upper case unlocks.
        w.Text1->setText(QStringLiteral("SECRET"));
        EXPECT_FALSE(deverrouille(w));
        cliquer(w.Command2);
    });
}

TEST_F(Annulation, WithoutTheFileAnEmptiedEntryUnlocks)
{
    // No password file is written, so the opening text stays locked and only an emptied entry
    // unlocks.
    noter(6, 9);
    ouvrir([&](PASSWordIN& w) {
        EXPECT_FALSE(deverrouille(w));
        w.Text1->clear();
        EXPECT_TRUE(deverrouille(w));
        cliquer(w.Command2);
    });
}

TEST_F(Annulation, CancellingQ2AndT1RecordsBothLossesAndRestoresTheirNodes)
{
    ecrire(passX(), "abc\r\n\r\n");
    noter(2, 14);
    noter(4, 10);
    // Q2, Q4 and T1 are done, but only Q2 and T1 get cancelled, so Q4's node and board value must
    // survive.
    noter(6, 9);
    NoeudLecon* q2 = noeud(QStringLiteral("Questionnaire N°2"));
    NoeudLecon* t1 = noeud(QStringLiteral("Test N°1"));
    ASSERT_EQ(q2->text(), QStringLiteral("Questionnaire N°2 -  14/20"));
    // The node is changed by hand so the test can see the cancel reset its mark and colour.
    q2->setMarque(1);
    q2->setCouleurTexte(0x808080);
    // Font size and journal length are taken before the cancel, to measure what it changes.
    const double taille = t1->taillePolice();
    const int16_t lignes = etat().nombreEtapes;

    ouvrir([&](PASSWordIN& w) {
        w.Text1->setText(QStringLiteral("abc"));
        w.Check1[1]->setChecked(true);
        // Check1[1] is Q2 and Check1[5] is T1, following Check1[k - 1].
        w.Check1[5]->setChecked(true);
        cliquer(w.command1);
    });
    const auto& e = etat();
    // One journal line is added per cancelled assessment, in index order: Q2 first, then T1.
    ASSERT_EQ(e.nombreEtapes, lignes + 2);
    EXPECT_EQ(e.parcours.action[size_t(lignes + 1)],
              QStringLiteral("ANNULATION de la note de 14/20,  précédemment obtenue au  questionnaire N° 2"));
    EXPECT_EQ(e.parcours.action[size_t(lignes + 2)],
              QStringLiteral("ANNULATION de la note de 9/20,  précédemment obtenue au  Test N° 1"));
    EXPECT_EQ(e.TableauNotes.Q2, 0);
    EXPECT_EQ(e.TableauNotes.T1, 0);
    EXPECT_EQ(e.epreuveFaite[2], 0);
    EXPECT_EQ(e.epreuveFaite[6], 0);
    EXPECT_EQ(e.typeEtape, 0);
    // Label10 index 1 is Q2 and index 6 is T1, and both are hidden again; Q4 at index 3 stays, and
    // the average at index 5 becomes Q4's lone 10.
    EXPECT_FALSE(visible(1));
    EXPECT_FALSE(visible(6));
    EXPECT_TRUE(visible(3));
    EXPECT_EQ(valeur(5), QStringLiteral("10"));
    EXPECT_EQ(q2->text(), QStringLiteral("Questionnaire N°2"));
    EXPECT_EQ(q2->marque(), 0);
    // The cancelled node gets back its not-done look: red bold text and no mark.
    EXPECT_EQ(q2->couleurTexte(), 0xFF0000);
    EXPECT_TRUE(q2->gras());
    EXPECT_EQ(t1->text(), QStringLiteral("Test N°1"));
    // The test node's font grows by a tenth, for example from 10 points to 11.
    EXPECT_NEAR(t1->taillePolice(), taille * 1.1, 0.01);
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°4"))->text(), QStringLiteral("Questionnaire N°4 -  10/20"));

    // Questionnaire 2 can be taken again.
    ensuite<TRAVAIL>(modal, [](TRAVAIL& w) { cliquer(w.sscommand1[2]); });
    // Launching Q2 now opens TRAVAIL rather than the already-done box, since epreuveFaite[2] is
    // back to 0.
    lancer(QStringLiteral("Questionnaire N°2"));
    EXPECT_EQ(classesVues().last(), QStringLiteral("TRAVAIL"));
}

TEST_F(Annulation, CancellingTheOnlyDoneAssessmentLeavesTheAverageAtZeroZero)
{
    ecrire(passX(), "abc\r\n");
    // Q3 is the only done assessment, so the average reads 16 before the cancel and 00 after, and
    // stays visible.
    noter(3, 16);
    ASSERT_EQ(valeur(5), QStringLiteral("16"));
    ouvrir([&](PASSWordIN& w) {
        w.Text1->setText(QStringLiteral("abc"));
        w.Check1[2]->setChecked(true);
        cliquer(w.command1);
    });
    EXPECT_EQ(valeur(5), QStringLiteral("00"));
    EXPECT_TRUE(visible(5));
}

TEST_F(Annulation, ChangingThePasswordKeepsTheRecipientAndLocksAgain)
{
    ecrire(passX(), "abc\r\nformateur@exemple.fr\r\n");
    noter(7, 11);
    ouvrir([&](PASSWordIN& w) {
        const int hauteur = w.height();
        // hauteurInitiale keeps the closed height, which Command3 restores below.
        EXPECT_EQ(w.hauteurInitiale, 5805);
        w.Text1->setText(QStringLiteral("abc"));
        cliquer(w.Command4);
        // 5805 / 6.142 ≈ 945.13; adding 5805 gives 6750.13, dividing by 15 gives 450.01, and
        // rounding gives 450 pixels, tall enough for Command3 to fit.
        EXPECT_EQ(w.height(), qRound((5805 + 5805 / 6.142) / 15));
        EXPECT_TRUE(w.Command3->geometry().bottom() < w.height());
        // The change entry is prefilled with the current password.
        EXPECT_EQ(w.Text2->text(), QStringLiteral("abc"));
        w.Text2->setText(QStringLiteral("Nouveau"));
        cliquer(w.Command3);
        EXPECT_EQ(w.height(), hauteur);
        // Saving locks the dialog again, and afterwards only the new password unlocks it.
        EXPECT_FALSE(deverrouille(w));
        w.Text1->setText(QStringLiteral("abc"));
        EXPECT_FALSE(deverrouille(w));
        w.Text1->setText(QStringLiteral("Nouveau"));
        EXPECT_TRUE(deverrouille(w));
        cliquer(w.Command2);
    });
    QFile f(passX());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first line is rewritten; the recipient line and the CRLF endings are kept.
    EXPECT_EQ(f.readAll(), QByteArray("Nouveau\r\nformateur@exemple.fr\r\n"));
    EXPECT_EQ(etat().motDePasseFormateur, QStringLiteral("Nouveau"));
}

// One way for saving a new password to fail: limite caps the bytes the test disk accepts, and
// debutTexte is how the expected refusal box begins.
struct CasRefusMotDePasse
{
    const char* nom;
    const char* nouveau;
    qint64 limite;
    const char* debutTexte;
};

class MotDePasseNonEnregistre : public Annulation, public ::testing::WithParamInterface<CasRefusMotDePasse>
{};

TEST_P(MotDePasseNonEnregistre, SaysSoAndKeepsTheOldPassword)
{
    ecrire(passX(), "abc\r\nformateur@exemple.fr\r\n");
    noter(7, 11);
    // Applied before the dialog opens, so it also covers the save made through Command3.
    services_.disque->limiteOctets = GetParam().limite;
    ouvrir([&](PASSWordIN& w) {
        w.Text1->setText(QStringLiteral("abc"));
        cliquer(w.Command4);
        w.Text2->setText(QString::fromUtf8(GetParam().nouveau));
        modal.repondre(QStringLiteral("Ok"));
        cliquer(w.Command3);
        // After a refused save the dialog stays unlocked, unlike after a successful one.
        EXPECT_TRUE(deverrouille(w));
        cliquer(w.Command2);
    });
    // The dialog itself is the first entry of modal.vues, and the refusal box is the second.
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Mot de passe"));
    EXPECT_TRUE(modal.vues[1].texte.startsWith(QString::fromUtf8(GetParam().debutTexte)))
        << modal.vues[1].texte.toStdString();
    EXPECT_EQ(etat().motDePasseFormateur, QStringLiteral("abc"));
    QFile f(passX());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc\r\nformateur@exemple.fr\r\n"));
}

// diskFull lets only 3 bytes be written, too few for the file; notWindows1252 fails on the check
// mark instead, and the refusal text names that character.
INSTANTIATE_TEST_SUITE_P(
    Causes, MotDePasseNonEnregistre,
    ::testing::Values(CasRefusMotDePasse{"diskFull", "Nouveau", 3,
                                         "Le nouveau mot de passe n'a pas pu être enregistré :\r"},
                      CasRefusMotDePasse{"notWindows1252", "clé✓", -1, "Le caractère « ✓ »"}),
    [](const auto& info) { return std::string(info.param.nom); });
