/*
 * Drives the journal screen (Form6), its full-screen view (Form4) and the mail window through
 * Form1 and its lesson tree, acting as a user would by calling click handlers or sending keys.
 * SetUp resets the shared session state, adds a nine-file course to a program folder and builds
 * Form1 before any test body runs. The services in ServicesFactices record dialogues, sounds, disk
 * writes, print jobs and mail, and answer modal boxes from replies or callbacks queued in advance.
 * Assertions read the session through etat(), tree nodes by key, Form1's board and files on disk.
 * A parameterised suite at the end checks which folder the journal dialogues open in, under a
 * temporary home directory.
 */
#include "DossierProgramme.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "journal/Enregistreur.h"
#include "journal/FichierJournal.h"
#include "journal/fenetres/Form4.h"
#include "journal/fenetres/Form6.h"
#include "journal/fenetres/SessionJournal.h"
#include "journal/fenetres/mail.h"
#include "plateforme/ImpressionQt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Text colours the tree nodes are compared against: gris marks a lesson already seen, and bleu a
// questionnaire or test with no score.
constexpr int gris = 0x808080, bleu = 0xFF0000;

// Course file names whose key prefixes (T, Cnn, CnnLnn) become the tree keys the tests use: C01L02
// and C01L04 are questionnaires 1 and 2, C02L02 is test 1, and C02 is a chapter.
QStringList coursEssai()
{
    return {QStringLiteral("T-COURS QZ Tableur.pdf"),
            QStringLiteral("C01-Chapitre 1 - Découvrir le tableur.pdf"),
            QStringLiteral("C01L01-Ouvrir LibreOffice Calc.pdf"),
            QStringLiteral("C01L02-Questionnaire N°1.pdf"),
            QStringLiteral("C01L03-Les cellules.pdf"),
            QStringLiteral("C01L04-Questionnaire N°2.pdf"),
            QStringLiteral("C02-Chapitre 2 - Calculer.pdf"),
            QStringLiteral("C02L01-Les formules.pdf"),
            QStringLiteral("C02L02-Test N°1.pdf")};
}

// Whole file contents, or an empty array when the file cannot be opened, so a missing file
// compares unequal to any non-empty journal.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are declared in the order they must be built: services_ exists before modal binds to one
// of its parts, and form is destroyed before services_ because members are destroyed in reverse
// order.
struct EcranJournal : ::testing::Test
{
    void SetUp() override
    {
        // The reset comes first, so the course and the Form1 loaded next start from a fresh
        // session and not one left by an earlier test.
        reinitialiserEtat();
        programme.ajouterCours(coursEssai());
        form = std::make_unique<Form1>();
        form->Form_Load();
    }
    void TearDown() override { services_.modal->vues.clear(); }

    // Tree node for a key such as C01L03, whose colour, mark and caption the tests check.
    NoeudLecon* noeud(const QString& cle) const { return form->treeview1->noeudParCle(cle); }
    // A lesson clicked in the tree, recorded in the journal.
    void suivre(const QString& cle)
    {
        // Each click is stamped 65 seconds after the previous one by the clock in services_, so
        // every recorded step gets its own time.
        services_.horloge->t = services_.horloge->t.addSecs(65);
        form->treeview1_NodeClick(noeud(cle));
    }
    // A journal file of this course (or of the line 1 given): a session line,
    // lessons C01L01, C02L01 (twice) and the chapter C02; questionnaire 2
    // scored 14, test 1 scored 9.
    QString journalEnregistre(const QString& nom, const QString& cours = QString())
    {
        // Built from a local EtatSession rather than from etat(), with the learner's identity set
        // so that the written file carries it.
        EtatSession e;
        e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
        const QDateTime t(QDate(2009, 6, 1), QTime(9, 0, 0));
        continuersession(e, t);
        VueEnregistreur v;
        // One step per key after the session line gives the six lines the reopening test counts.
        // C02 is a chapter and C09L09 is not in the course, so neither should turn grey when the
        // file is read back.
        for (const char* cle : {"C01L01", "C02L01", "C02", "C02L01", "C09L09"}) {
            e.referenceLecon = QString::fromLatin1(cle);
            v.legende = QStringLiteral("leçon ") + e.referenceLecon;
            ajouteretape(e, v, t.addSecs(60));
        }
        // Indices 2 and 6 of epreuveFaite go with Q2 and T1 here. Once the file is reopened, these
        // scores show on C01L04, C02L02 and Form1's Label10[1] and Label10[6].
        e.epreuveFaite[2] = 1;
        e.epreuveFaite[6] = 1;
        e.TableauNotes.Q2 = 14;
        e.TableauNotes.T1 = 9;
        e.TableauNotes.MOY = 12;
        // The file goes into the program folder, and its path is returned so a test can queue it
        // as the open dialogue's answer.
        e.fichierJournal = programme.chemin(nom);
        VueCours vue = vueCours(*form);
        QStringList lignes = lignesFichierJournal(e, vue, QString(), t);
        if (!cours.isNull())
            lignes[0] = cours;
        QFile f(e.fichierJournal);
        f.open(QIODevice::WriteOnly);
        f.write(texteWindows(lignes));
        return e.fichierJournal;
    }
    // Fills the three identity fields. Text1 is indexed from 1 (surname, first name, place), and
    // Text1_Change(i) follows each setText so that etat().apprenant takes the value as it does
    // when the learner types it.
    void identite(Form6& ecran, const char* nom, const char* prenom, const char* lieu)
    {
        const char* textes[] = {nom, prenom, lieu};
        for (int i = 1; i <= 3; ++i) {
            ecran.Text1[size_t(i)]->setText(QString::fromUtf8(textes[i - 1]));
            ecran.Text1_Change(i);
        }
    }

    // Program folder for the test. chemin(name) gives a path inside it, and dossier is its
    // directory.
    DossierProgramme programme;
    // Recording services: clock, sound, dialogues, disk, printing, mail and launcher. Fields such
    // as limiteOctets, accepte, joint and reponse change how they answer.
    ServicesFactices services_;
    // repondre queues a button to press on a coming box, ensuite queues a callback given the next
    // dialogue, and vues records every box in the order shown.
    ExecuteurScripte& modal = *services_.modal;
    // Built in SetUp, only after the course exists, because Form_Load needs it.
    std::unique_ptr<Form1> form;
};
} // namespace

TEST_F(EcranJournal, OpeningShowsTheReportAndFillsTheRunningDuration)
{
    suivre(QStringLiteral("C01L01"));
    // 192 more seconds after the click: once the screen opens, the running lesson's duration reads
    // 03:12, since 192 = 3 × 60 + 12.
    services_.horloge->t = services_.horloge->t.addSecs(192);
    // Earlier sounds are cleared so that only the screen's own load is counted below.
    services_.son->joues.clear();
    Form6 ecran(*form);
    const QString texte = ecran.Text2->toPlainText();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("JOURNAL de FORMATION\n")));
    // Step 002 is the first lesson after the session line. Its duration column is still blank in
    // the report text, while the journal itself now holds 03:12.
    EXPECT_TRUE(texte.contains(QStringLiteral("002  |  14:06:37  |    |         1 - 1 : Ouvrir LibreOffice Calc")))
        << "the report keeps the duration it had";
    EXPECT_EQ(etat().parcours.duree[2], QStringLiteral("03:12")) << "the journal gets the running duration";
    EXPECT_EQ(ecran.Text1[2]->text(), QStringLiteral("Prénom"));
    EXPECT_TRUE(ecran.Check1->isChecked());
    EXPECT_EQ(services_.son->joues.size(), 1) << "clic.wav at load";
}

TEST_F(EcranJournal, IdentityFieldsFilterTheirKeysAndStoreTheTrimmedText)
{
    Form6 ecran(*form);
    ecran.Text1[1]->clear();
    // Typing A:B/C gives A-B-C: ':' and '/' are turned into '-' as the keys arrive.
    QTest::keyClicks(ecran.Text1[1], QStringLiteral("A:B/C"));
    EXPECT_EQ(ecran.Text1[1]->text(), QStringLiteral("A-B-C"));
    ecran.Text1[3]->clear();
    // Surrounding spaces are typed in, but the place is stored trimmed in etat().apprenant.lieu.
    QTest::keyClicks(ecran.Text1[3], QStringLiteral(" BTS 1 "));
    EXPECT_EQ(etat().apprenant.nom, QStringLiteral("A-B-C"));
    EXPECT_EQ(etat().apprenant.lieu, QStringLiteral("BTS 1"));
}

TEST_F(EcranJournal, SaveIsRefusedWhileAFieldHoldsItsPlaceholder)
{
    Form6 ecran(*form);
    // The first name still shows its placeholder Prénom, so a save must be refused.
    ecran.Text1[1]->setText(QStringLiteral("Martin"));
    ecran.Text1[3]->setText(QStringLiteral("Lyon"));
    // Accepts the refusal box that the save shows.
    modal.ensuite([](QDialog& d) { d.accept(); });
    // Label1_Click(2) is the save action. The tests also use index 0 to open a journal, 4 to print
    // and 6 for the full-screen view.
    ecran.Label1_Click(2);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].classe, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(services_.dialogues->titres.isEmpty()) << "no dialogue";
    EXPECT_TRUE(services_.disque->remplaces.isEmpty()) << "nothing saved";
}

TEST_F(EcranJournal, SaveWritesTheJournalItsCompanionAndTheListThenCloses)
{
    suivre(QStringLiteral("C01L01"));
    Form6 ecran(*form);
    ecran.show();
    identite(ecran, "Martin", "Léa", "BTS 1");
    // The dialogue answer has no extension; the saved path checked next has .rap added.
    services_.dialogues->prochains.push_back(programme.chemin(QStringLiteral("mon journal")));
    ecran.Label1_Click(2);
    const QString rap = programme.chemin(QStringLiteral("mon journal.rap"));
    EXPECT_EQ(services_.dialogues->titres, QStringList{QStringLiteral("Enregistrer un rapport (*.rap)")});
    EXPECT_EQ(etat().fichierJournal, rap);
    // A companion with the .tmp extension is written next to the .rap.
    EXPECT_TRUE(QFile::exists(programme.chemin(QStringLiteral("mon journal.tmp"))));
    const QStringList lignes = decouperLignesTexte(lire(rap));
    // 53 fixed lines plus 5 per step. With the session line and one lesson, nombreEtapes is 2,
    // giving 63 lines.
    ASSERT_EQ(lignes.size(), 53 + 5 * etat().nombreEtapes);
    // Index 6 holds the surname, and the second-to-last line holds the file's own path.
    EXPECT_EQ(lignes.at(6), QStringLiteral("Martin"));
    EXPECT_EQ(lignes.at(lignes.size() - 2), rap);
    EXPECT_EQ(ecran.Label3->text(), rap);
    EXPECT_FALSE(ecran.isVisible()) << "the screen closes after a save";
    // The list of saved journals now holds just this one.
    EXPECT_EQ(lireJournauxListes(), QStringList{rap}) << "the saved journal is listed";
}

TEST_F(EcranJournal, AFailedSaveIsToldAndTheJournalKeepsItsFile)
{
    Form6 ecran(*form);
    ecran.show();
    identite(ecran, "Martin", "Léa", "BTS 1");
    // Caps the disk at 100 bytes, too few for any journal.
    services_.disque->limiteOctets = 100;
    services_.dialogues->prochains.push_back(programme.chemin(QStringLiteral("j.rap")));
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(2);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Le journal n'a pas pu être enregistré : le disque est plein."));
    EXPECT_EQ(modal.vues[0].icone, 1);
    // The failed path is not adopted, so fichierJournal stays empty.
    EXPECT_EQ(etat().fichierJournal, QString());
    EXPECT_TRUE(ecran.isVisible()) << "the learner may choose another place";
}

TEST_F(EcranJournal, CancellingTheSaveDialogueKeepsThePreviousFile)
{
    Form6 ecran(*form);
    identite(ecran, "Martin", "Léa", "BTS 1");
    // With no dialogue answer queued, the dialogue returns cancelled, and the path chosen earlier
    // must survive.
    etat().fichierJournal = QStringLiteral("/ailleurs/choisi.rap");
    ecran.Label1_Click(2);
    EXPECT_EQ(etat().fichierJournal, QStringLiteral("/ailleurs/choisi.rap"));
    // A proposed name built before the identity was entered is built anew.
    etat().fichierJournal = programme.chemin(QStringLiteral("Nom Prénom Lieu\\groupe\\classe Tableur.rap"));
    ecran.Label1_Click(2);
    EXPECT_EQ(etat().fichierJournal, programme.chemin(QStringLiteral("Nom Prénom Lieu\\groupe\\classe Tableur.rap")));
    // Each of the two clicks opened the save dialogue once.
    ASSERT_EQ(services_.dialogues->titres.size(), 2);
}

// Whatever byte the disk fails at, the journal on disk stays the old one, whole.
TEST_F(EcranJournal, ADiskFailingAfterAnyByteLeavesTheOldJournalWhole)
{
    // A first successful save gives the old journal to compare against.
    etat().fichierJournal = programme.chemin(QStringLiteral("j.rap"));
    ASSERT_TRUE(sauverjournal(*form));
    const QByteArray ancien = lire(etat().fichierJournal);
    suivre(QStringLiteral("C01L03"));
    // taille is the byte size of the new journal, so the loop caps the disk at every count from 0
    // to one byte short of the whole file.
    const qsizetype taille = contenuFichierJournal(etat(), vueCours(*form), QString(), services_.horloge->t).size();
    for (qint64 n = 0; n < taille; ++n) {
        services_.disque->limiteOctets = n;
        const ResultatEnregistrement r = sauverjournal(*form);
        EXPECT_FALSE(r) << n;
        ASSERT_EQ(lire(etat().fichierJournal), ancien) << "failed after " << n << " bytes";
    }
    // -1 lifts the cap, so this save must succeed and change the file.
    services_.disque->limiteOctets = -1;
    EXPECT_TRUE(sauverjournal(*form));
    EXPECT_NE(lire(etat().fichierJournal), ancien);
}

TEST_F(EcranJournal, ReopeningRestoresTheJournalTheTreeAndTheBoard)
{
    const QString chemin = journalEnregistre(QStringLiteral("ancien.rap"));
    Form6 ecran(*form);
    services_.dialogues->prochains.push_back(chemin);
    ecran.Label1_Click(0);
    EXPECT_TRUE(modal.vues.empty()) << "a journal of two lines or fewer is replaced without asking";
    auto& e = etat();
    EXPECT_EQ(ecran.lectureAnnulee, FAUX);
    EXPECT_EQ(e.fichierJournal, chemin);
    EXPECT_EQ(e.nombreEtapes, 7) << "the six lines of the file and the new session line";
    // The new session line, step 7, is numbered 000, and the last step read from the file, step 6,
    // ends with 00:00.
    EXPECT_EQ(e.parcours.numero[7], QStringLiteral("000"));
    EXPECT_EQ(e.parcours.duree[6], QStringLiteral("00:00"));
    EXPECT_EQ(e.apprenant.nom, QStringLiteral("Martin"));
    EXPECT_EQ(ecran.Text1[1]->text(), QStringLiteral("Martin"));

    // Lessons seen are grey and marked; chapters and unknown keys are not.
    for (const char* cle : {"C01L01", "C02L01"}) {
        EXPECT_EQ(noeud(QString::fromLatin1(cle))->couleurTexte(), gris) << cle;
        EXPECT_EQ(noeud(QString::fromLatin1(cle))->marque(), 1) << cle;
    }
    EXPECT_NE(noeud(QStringLiteral("C02"))->couleurTexte(), gris);
    EXPECT_NE(noeud(QStringLiteral("C01L03"))->couleurTexte(), gris);

    // A scored assessment gets " - score/20" added to its caption, while unscored questionnaire 1
    // keeps its bare caption and the bleu colour.
    EXPECT_EQ(noeud(QStringLiteral("C01L04"))->text(), QStringLiteral("Questionnaire N°2 -  14/20"));
    EXPECT_EQ(noeud(QStringLiteral("C02L02"))->text(), QStringLiteral("Test N°1 -  9/20"));
    EXPECT_EQ(noeud(QStringLiteral("C01L02"))->text(), QStringLiteral("Questionnaire N°1"));
    EXPECT_EQ(noeud(QStringLiteral("C01L02"))->couleurTexte(), bleu);
    // Form1's board: Label10[1] shows Q2, Label10[6] shows T1 and Label10[5] shows the average,
    // while Label10[0] stays hidden.
    EXPECT_EQ(form->Label10[1]->text(), QStringLiteral("14"));
    EXPECT_FALSE(form->Label10[1]->isHidden());
    EXPECT_EQ(form->Label10[6]->text(), QStringLiteral("9"));
    EXPECT_EQ(form->Label10[5]->text(), QStringLiteral("12"));
    EXPECT_TRUE(form->Label10[0]->isHidden());
    EXPECT_EQ(ecran.Label5[1]->text(), QStringLiteral("Q2 : 14/20"));
    EXPECT_TRUE(ecran.Text2->toPlainText().contains(QStringLiteral("Questionnaire 2  : 14/20")));
}

TEST_F(EcranJournal, AnotherCoursesJournalIsRefusedAndNothingChanges)
{
    suivre(QStringLiteral("C01L01"));
    suivre(QStringLiteral("C01L03"));
    // Set so the test can check that the refused file does not replace it.
    etat().fichierJournal = programme.chemin(QStringLiteral("actuel.rap"));
    const QString chemin = journalEnregistre(QStringLiteral("autre.rap"), QStringLiteral("Photographie Retoucher ses images"));
    Form6 ecran(*form);
    services_.dialogues->prochains.push_back(chemin);
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(0);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Conflit"));
    EXPECT_EQ(modal.vues[0].icone, 2);
    EXPECT_EQ(modal.vues[0].texte,
              QStringLiteral("Ce journal n'est pas issu d'une formation sur \rTableur Découvrir le tableur LibreOffice "
                             "Calc\rIl concerne la formation sur \rPhotographie Retoucher ses images"));
    EXPECT_EQ(ecran.lectureAnnulee, VRAI);
    // Three steps: the session line and the two lessons clicked before the refusal.
    EXPECT_EQ(etat().nombreEtapes, 3);
    EXPECT_EQ(etat().fichierJournal, programme.chemin(QStringLiteral("actuel.rap"))) << "the current file is kept";
    EXPECT_EQ(noeud(QStringLiteral("C01L01"))->couleurTexte(), gris);
}

TEST_F(EcranJournal, ATruncatedJournalIsRefusedBeforeTheSessionIsTouched)
{
    suivre(QStringLiteral("C01L01"));
    const QString chemin = journalEnregistre(QStringLiteral("coupe.rap"));
    QByteArray octets = lire(chemin);
    // Half the bytes: the header still announces 6 steps, but the file stops short of them.
    octets.truncate(octets.size() / 2);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    f.close();
    Form6 ecran(*form);
    services_.dialogues->prochains.push_back(chemin);
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(0);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_TRUE(modal.vues[0].texte.startsWith(QStringLiteral("Ce journal est incomplet ou endommagé : il annonce 6 étapes")))
        << modal.vues[0].texte.toStdString();
    // The session stays as it was: two steps, the placeholder surname, and C01L01 still coloured
    // as the current lesson.
    EXPECT_EQ(etat().nombreEtapes, 2);
    EXPECT_EQ(etat().apprenant.nom, QStringLiteral("Nom"));
    EXPECT_EQ(noeud(QStringLiteral("C01L01"))->couleurTexte(), 0xFFFFFF) << "still the current lesson";
}

TEST_F(EcranJournal, ReplacingALongerJournalIsAskedAndAnnulerKeepsIt)
{
    suivre(QStringLiteral("C01L01"));
    suivre(QStringLiteral("C01L03"));
    const QString chemin = journalEnregistre(QStringLiteral("ancien.rap"));
    Form6 ecran(*form);
    services_.dialogues->prochains.push_back(chemin);
    // With two lessons already clicked, the current journal has more than two lines, so replacing
    // it is asked first, and Annuler keeps it.
    modal.repondre(QStringLiteral("Annuler"));
    ecran.Label1_Click(0);
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Vous avez déjà visualisé quelques leçons de l'application.\rDès "
                                                  "l'ouverture d'un autre journal \rle journal actuel sera effacé"));
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Quitter"));
    EXPECT_EQ(etat().nombreEtapes, 3);
    // fichierJournal was never set in this test, so an empty value shows the chosen file was not
    // adopted.
    EXPECT_EQ(etat().fichierJournal, QString());

    services_.dialogues->prochains.push_back(chemin);
    modal.repondre(QStringLiteral("Ok"));
    // Asked again and confirmed, the file replaces the session: six read lines plus a new session
    // line make 7.
    ecran.Label1_Click(0);
    EXPECT_EQ(etat().nombreEtapes, 7);
    EXPECT_EQ(noeud(QStringLiteral("C01L03"))->couleurTexte(), 0) << "the replaced session's lessons are no longer grey";
}

TEST_F(EcranJournal, CancellingTheSessionTwiceLeavesOneSessionLineEachTime)
{
    suivre(QStringLiteral("C01L01"));
    suivre(QStringLiteral("C01L04"));
    etat().epreuveFaite[2] = 1;
    etat().TableauNotes.Q2 = 14;
    noeud(QStringLiteral("C01L04"))->setText(QStringLiteral("Questionnaire N°2 -  14/20"));
    form->Label10[1]->show();
    etat().fichierJournal = programme.chemin(QStringLiteral("j.rap"));
    etat().apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    Form6 ecran(*form);
    // Run twice, so that resetting an already reset session must also leave exactly one session
    // line.
    for (int fois = 1; fois <= 2; ++fois) {
        modal.repondre(QStringLiteral("Ok"));
        ecran.Label2_Click();
        const auto& e = etat();
        EXPECT_EQ(e.nombreEtapes, 1) << fois;
        EXPECT_EQ(e.parcours.numero[1], QStringLiteral("000"));
        EXPECT_EQ(e.fichierJournal, QString());
        EXPECT_EQ(e.apprenant.prenom, QStringLiteral("Prénom"));
        EXPECT_EQ(e.epreuveFaite[2], 0);
        EXPECT_EQ(e.TableauNotes.Q2, 0);
        EXPECT_EQ(noeud(QStringLiteral("C01L04"))->text(), QStringLiteral("Questionnaire N°2"));
        EXPECT_EQ(noeud(QStringLiteral("C01L04"))->couleurTexte(), bleu);
        EXPECT_EQ(noeud(QStringLiteral("C01L01"))->couleurTexte(), 0);
        EXPECT_EQ(noeud(QStringLiteral("C01L01"))->marque(), 0);
        EXPECT_TRUE(form->Label10[1]->isHidden());
        // The average label shows 00 and stays visible after the reset.
        EXPECT_EQ(form->Label10[5]->text(), QStringLiteral("00"));
        EXPECT_FALSE(form->Label10[5]->isHidden());
        EXPECT_EQ(ecran.Label3->text(), QString());
    }
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Cette action effacera : \rnotes, moyenne, leçons grisées, \rainsi "
                                                  "que le rapport.\rUne nouvelle session de formation \rpeut commencer."));
    // Annuler must leave the newly clicked step in place: the session line plus C01L01 makes 2.
    modal.repondre(QStringLiteral("Annuler"));
    suivre(QStringLiteral("C01L01"));
    ecran.Label2_Click();
    EXPECT_EQ(etat().nombreEtapes, 2) << "Annuler changes nothing";
}

TEST_F(EcranJournal, FullScreenViewShowsTheReportAndClosesOnEscapeSpaceOrDoubleClick)
{
    Form6 ecran(*form);
    int vues = 0;
    // Queues a callback for a coming Form4. It checks the view shows the report text, presses A to
    // show that other keys keep it open, then closes it with the given gesture.
    const auto fermerPar = [&](std::function<void(Form4&)> geste) {
        modal.ensuite([&, geste](QDialog& d) {
            auto& vue = dynamic_cast<Form4&>(d);
            ++vues;
            EXPECT_EQ(vue.Text1->toPlainText(), ecran.Text2->toPlainText());
            EXPECT_TRUE(vue.Text1->isVisible());
            QTest::keyClick(vue.Text1, Qt::Key_A);
            EXPECT_TRUE(vue.isVisible()) << "any other key does nothing";
            geste(vue);
        });
    };
    fermerPar([](Form4& v) { QTest::keyClick(v.Text1, Qt::Key_Escape); });
    fermerPar([](Form4& v) { QTest::keyClick(v.Text1, Qt::Key_Space); });
    fermerPar([](Form4& v) { QTest::mouseDClick(v.Text1->viewport(), Qt::LeftButton); });
    // Two Label1_Click(6) calls and one Text2_Click open the view three times, each closed by the
    // next queued gesture in order.
    ecran.Label1_Click(6);
    ecran.Label1_Click(6);
    ecran.Text2_Click();
    EXPECT_EQ(vues, 3);
    EXPECT_EQ(etat().modeVueJournal, 1);
    // Before any save the view gives the journal its proposed name.
    EXPECT_TRUE(etat().fichierJournal.endsWith(
        QStringLiteral("/Nom Prénom Lieu\\groupe\\classe Tableur Découvrir le tableur LibreOffice Calc.rap")));
}

TEST_F(EcranJournal, PrintingAsksThePrinterThenSendsTheReport)
{
    Form6 ecran(*form);
    ecran.show();
    // Non to the readiness question, so nothing is printed.
    modal.repondre(QStringLiteral("Non"));
    ecran.Label1_Click(4);
    EXPECT_TRUE(services_.impression->textes.empty());
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("L'imprimante Laser-Atelier sur le port USB001est elle prête ?"));
    EXPECT_EQ(modal.vues[0].boutons, 3);

    // Oui then Ok answer the question (vues[1]) and the confirmation (vues[2]).
    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(4);
    ASSERT_EQ(services_.impression->textes.size(), 1u);
    const auto& tache = services_.impression->textes[0];
    // The job text is the report preceded by CR LF.
    EXPECT_EQ(tache.texte, QStringLiteral("\r\n") + ecran.Text2->toPlainText()) << "an empty line first";
    EXPECT_EQ(tache.taille, 8);
    EXPECT_EQ(tache.imprimante, QStringLiteral("Laser-Atelier"));
    EXPECT_EQ(modal.vues[2].texte,
              QStringLiteral("Le fichier est transmis à l'imprimante Laser-Atelier sur le port USB001,  patientez !"));
    EXPECT_EQ(modal.vues[2].titre, QStringLiteral(" Impression transmise"));

    // The printer now refuses the job: vues[3] is the question and vues[4] the failure message.
    services_.impression->accepte = false;
    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(4);
    EXPECT_EQ(modal.vues[4].texte, QStringLiteral("L'impression n'a pas pu être lancée sur l'imprimante Laser-Atelier."));
}

// The report as the printer gets it: a real print job into a PDF file, its text read back.
TEST_F(EcranJournal, PrintedReportReadsBackFromThePdf)
{
    suivre(QStringLiteral("C01L01"));
    const QString pdf = programme.chemin(QStringLiteral("rapport.pdf"));
    // Printing goes through ImpressionQt into a PDF file, whose text QPdfDocument then reads back.
    services().impression = std::make_unique<ImpressionQt>(pdf);
    Form6 ecran(*form);
    ecran.show();
    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    ecran.Label1_Click(4);
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Impression transmise"));
    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    // simplified() collapses runs of whitespace, so the expected strings use single spaces: the
    // report's "002  |  14:06:37  |" becomes "002 | 14:06:37 |".
    const QString texte = document.getAllText(0).text().simplified();
    for (const char* attendu : {"JOURNAL de FORMATION", "Tableur - Découvrir le tableur LibreOffice Calc",
                                "Formation de Nom Prénom de Lieu\\groupe\\classe",
                                "002 | 14:06:37 | | 1 - 1 : Ouvrir LibreOffice Calc", "Fin du journal de formation Pedavin -"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
}

TEST_F(EcranJournal, SavedJournalsListReopensOneWithADoubleClick)
{
    const QString chemin = journalEnregistre(QStringLiteral("liste.rap"));
    // A path with no file on disk, noted first, ends up second because the newest entry comes
    // first.
    noterJournalEnregistre(programme.chemin(QStringLiteral("disparu.rap")));
    noterJournalEnregistre(chemin);
    Form6 ecran(*form);
    ecran.show();
    ASSERT_EQ(ecran.List1->count(), 2);
    EXPECT_EQ(ecran.List1->item(0)->text(), QStringLiteral("liste.rap"));
    EXPECT_TRUE(ecran.List1->isVisible()) << "within reach on the screen";

    // Selecting the missing entry reports an error in Label8; selecting the existing one shows its
    // path and a line starting "Du ".
    ecran.List1->setCurrentRow(1);
    ecran.List1_Click();
    EXPECT_EQ(ecran.Label8->text(), QStringLiteral("erreur N° 53 introuvable"));
    ecran.List1->setCurrentRow(0);
    ecran.List1_Click();
    EXPECT_EQ(ecran.Label3->text(), chemin);
    EXPECT_TRUE(ecran.Label8->text().startsWith(QStringLiteral("Du ")));

    const QPoint ou = ecran.List1->visualItemRect(ecran.List1->item(0)).center();
    // A click on the same point comes before the double click. The double click opens the journal
    // and closes the screen.
    QTest::mouseClick(ecran.List1->viewport(), Qt::LeftButton, {}, ou);
    QTest::mouseDClick(ecran.List1->viewport(), Qt::LeftButton, {}, ou);
    EXPECT_EQ(etat().fichierJournal, chemin);
    EXPECT_EQ(etat().apprenant.nom, QStringLiteral("Martin"));
    EXPECT_FALSE(ecran.isVisible());

    Form6 autre(*form);
    // Label6_Click, confirmed with Ok, empties both the list widget and the list that
    // lireJournauxListes reads back.
    modal.repondre(QStringLiteral("Ok"));
    autre.Label6_Click();
    EXPECT_EQ(autre.List1->count(), 0);
    EXPECT_TRUE(lireJournauxListes().isEmpty());
}

TEST_F(EcranJournal, AutomaticSaveOptionFollowsTheBox)
{
    Form6 ecran(*form);
    // Check1 starts checked, so the first click turns automatic saving off.
    ecran.Check1->click();
    EXPECT_EQ(etat().sauvegardeAuto, FAUX);
    ecran.Check1->click();
    EXPECT_EQ(etat().sauvegardeAuto, VRAI);
}

TEST_F(EcranJournal, MailNeedsASavedJournalAndTheIdentity)
{
    Form6 ecran(*form);
    // With nothing saved and placeholders in the identity fields, mail is refused with a single
    // message box.
    modal.ensuite([](QDialog& d) { d.accept(); });
    ecran.Label7_Click();
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].classe, QStringLiteral("QMessageBox"));
}

namespace {
// Mail fixture: identity filled, journal saved to j.rap, and a passX.txt whose second line gives
// the address the mail window starts with.
struct FenetreMail : EcranJournal
{
    void SetUp() override
    {
        EcranJournal::SetUp();
        auto& e = etat();
        e.apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
        e.fichierJournal = programme.chemin(QStringLiteral("j.rap"));
        ASSERT_TRUE(sauverjournal(*form));
        QFile f(programme.chemin(QStringLiteral("passX.txt")));
        f.open(QIODevice::WriteOnly);
        // Two CR LF-ended lines. The mail window reads its address from the second line and writes
        // the typed address back there.
        f.write("secret\r\nformateur@centre.fr\r\n");
    }
};
} // namespace

TEST_F(FenetreMail, SendsTheJournalWithTheSentTextAndKeepsTheAddressAsTyped)
{
    mail fenetre(*form);
    EXPECT_EQ(fenetre.Text1->text(), QStringLiteral("formateur@centre.fr"));
    EXPECT_EQ(fenetre.Label1[0]->text(), etat().fichierJournal);
    EXPECT_EQ(fenetre.Label1[4]->text(), QStringLiteral("Envoi de mon journal de formation Pedavin"));
    EXPECT_TRUE(fenetre.Text2->toPlainText().contains(QStringLiteral("Bonne réception")));

    // Typed with spaces and capitals, the address is sent trimmed and lower-cased, but stored in
    // passX.txt exactly as typed.
    fenetre.Text1->setText(QStringLiteral("  Jean.Dupont@Centre.FR "));
    fenetre.Text2->setPlainText(QStringLiteral("modifié par l'apprenant"));
    modal.ensuite([](QDialog& d) { d.accept(); });
    fenetre.Command1_Click();
    ASSERT_EQ(services_.courrier->envoyes.size(), 1u);
    const MessageCourrier& m = services_.courrier->envoyes[0];
    EXPECT_EQ(m.destinataire, QStringLiteral("jean.dupont@centre.fr"));
    EXPECT_EQ(m.pieceJointe, etat().fichierJournal);
    // The body is built from the journal path and the learner's surname and first name, not from
    // the text edited in Text2.
    EXPECT_EQ(m.corps, QStringLiteral("Bonjour,\r\n\r\n\r\nVeuillez trouver ci-joint mon journal inclus dans le "
                                      "fichier :\r\n")
                           + etat().fichierJournal + QStringLiteral("\r\n\r\nMartin Léa"))
        << "the edited text is not sent";
    EXPECT_EQ(lire(programme.chemin(QStringLiteral("passX.txt"))), QByteArray("secret\r\n  Jean.Dupont@Centre.FR \r\n"));
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].classe, QStringLiteral("QMessageBox"));

    // Sending twice sends a second message.
    modal.ensuite([](QDialog& d) { d.accept(); });
    fenetre.Command1_Click();
    EXPECT_EQ(services_.courrier->envoyes.size(), 2u);
}

TEST_F(FenetreMail, AnAddressCarryingMoreIsRefusedAndNothingIsSent)
{
    mail fenetre(*form);
    // An address with a query part is refused before any message goes out.
    fenetre.Text1->setText(QStringLiteral("formateur@centre.fr?attach=/etc/passwd"));
    modal.repondre(QStringLiteral("Ok"));
    fenetre.Command1_Click();
    EXPECT_TRUE(services_.courrier->envoyes.empty());
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_TRUE(modal.vues[0].texte.startsWith(QStringLiteral("Cette adresse e-mail n'est pas valable")));
}

TEST_F(FenetreMail, WithoutAMailProgramThatAttachesItShowsWhereTheJournalIs)
{
    // The mail program in services_ now does not attach files, so the screen shows where the
    // journal lies instead.
    services_.courrier->joint = false;
    mail fenetre(*form);
    fenetre.show();
    fenetre.Command1_Click();
    ASSERT_EQ(services_.courrier->envoyes.size(), 1u);
    EXPECT_TRUE(services_.courrier->envoyes[0].pieceJointe.isEmpty()) << "the message opens without it";
    EXPECT_TRUE(modal.vues.empty());
    EXPECT_TRUE(fenetre.Label3->isVisible());
    EXPECT_TRUE(fenetre.Label3->text().contains(etat().fichierJournal));
    ASSERT_TRUE(fenetre.Command3->isVisible());
    fenetre.Command3->click();
    // Command3 opens the folder holding the journal, here the program folder.
    EXPECT_EQ(services_.lanceur->ouverts, QStringList{programme.dossier.path()});

    // A failed send returns false with a reason, and Label3 shows that reason.
    services_.courrier->reponse = {false, QStringLiteral("aucun programme de messagerie n'est installé")};
    fenetre.Command1_Click();
    EXPECT_TRUE(fenetre.Label3->text().startsWith(
        QStringLiteral("Le message n'a pas pu être préparé : aucun programme de messagerie n'est installé.")));
}

namespace {
// The folder the journal dialogues open in, for a user whose desktop names
// the documents folder "Mes documents" (xdg-user-dirs).
struct CasDossierJournaux
{
    const char* nom;
    const char* journal; // relative to the test's root; "" for none
    bool documentsExiste;
    const char* attendu; // relative to the test's root
};

// Points HOME and XDG_CONFIG_HOME at a temporary home whose user-dirs.dirs names the documents
// folder, and restores both variables after each case.
class DossierJournaux : public ::testing::TestWithParam<CasDossierJournaux>
{
protected:
    void SetUp() override
    {
        // Saved before being overwritten. A null value for XDG_CONFIG_HOME means it was unset, and
        // TearDown unsets it again in that case.
        ancienHome_ = qgetenv("HOME");
        ancienConfig_ = qgetenv("XDG_CONFIG_HOME");
        const QString home = racine_.filePath(QStringLiteral("home"));
        QDir().mkpath(home + QStringLiteral("/.config"));
        // ailleurs exists so that a journal saved there keeps its folder; cle is never created.
        QDir().mkpath(racine_.filePath(QStringLiteral("ailleurs")));
        QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        // The documents folder is only named here; each case decides whether it exists.
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
        dirs.close();
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("HOME", ancienHome_);
        if (ancienConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", ancienConfig_);
    }

    QTemporaryDir racine_;
    QByteArray ancienHome_, ancienConfig_;
};
} // namespace

TEST_P(DossierJournaux, OpensInTheJournalsFolderOrElseTheUsersDocuments)
{
    const CasDossierJournaux& c = GetParam();
    if (c.documentsExiste)
        QDir().mkpath(racine_.filePath(QStringLiteral("home/Mes documents")));
    // An empty journal string stands for no journal and is passed as a null QString.
    const QString journal = *c.journal ? racine_.filePath(QString::fromUtf8(c.journal)) : QString();
    EXPECT_EQ(dossierJournaux(journal), racine_.filePath(QString::fromUtf8(c.attendu)));
}

// Cases: no journal gives the documents folder, a saved journal gives its own folder, a journal
// whose folder is gone falls back to documents, and without a documents folder the home itself is
// used.
INSTANTIATE_TEST_SUITE_P(
    Dossier, DossierJournaux,
    ::testing::Values(CasDossierJournaux{"NoJournalYet", "", true, "home/Mes documents"},
                      CasDossierJournaux{"JournalAlreadySaved", "ailleurs/j.rap", true, "ailleurs"},
                      // A journal on a stick that was taken out.
                      CasDossierJournaux{"JournalsFolderGone", "cle/j.rap", true, "home/Mes documents"},
                      CasDossierJournaux{"NoDocumentsFolder", "", false, "home"}),
    [](const auto& info) { return std::string(info.param.nom); });
