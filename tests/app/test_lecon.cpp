/*
 * Drives Form1 through its lesson tree over a course folder beside the program, with FauxVideo and
 * FauxFlash as players and modal boxes answered by script, then checks what each click leaves
 * behind. SetUp resets the session, builds the window, installs the players and connects to the
 * document panel's charge signal before Form_Load, so the title document becomes the first entry
 * of documents. Tests click nodes by key, then read node style, captions, player state and the
 * journal in etat(), whose latest line sits at index nombreEtapes.
 */
#include "DossierProgramme.h"
#include "FauxLecteurs.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/ConfigurationCours.h"
#include "media/fenetres/PanneauDocument.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Text colours as the raw integers couleurTexte() returns, compared exactly: blanc marks the
// current lesson and gris one left behind.
constexpr int blanc = 0xFFFFFF, gris = 0x808080, bleu = 0xFF0000, rouge = 0x0000FF;

// A course of one chapter, lessons, a questionnaire and a test, and their
// animations, beside the program.
struct CoursEssai : DossierProgramme
{
    // The first list names the documents expected under textes and the second the animations under
    // anim, as the paths checked below show. C01L01 has both an .avi and a .swf, C01L02 only a
    // .swf, C01L03 nothing, C01L04 an .avi, and T.swf goes with the title node.
    QString racine = ajouterCours(
        {QStringLiteral("T-COURS QZ Tableur.pdf"), QStringLiteral("C01-Chapitre 1 - Découvrir le tableur.pdf"),
         QStringLiteral("C01L01-Ouvrir LibreOffice Calc.pdf"), QStringLiteral("C01L02-Problème de cellules.pdf"),
         QStringLiteral("C01L03-Saisir sans animation.pdf"), QStringLiteral("C01L04-Questionnaire N°1.pdf"),
         QStringLiteral("C01L05-Test N°1.pdf")},
        {QStringLiteral("C01L01.avi"), QStringLiteral("C01L01.swf"), QStringLiteral("C01L02.swf"),
         QStringLiteral("C01L04.avi"), QStringLiteral("T.swf")});
};

// Members are built in declaration order, so the course folder and services_ exist before SetUp
// makes the window, and form, declared after them, is destroyed before them.
struct LessonTest : ::testing::Test
{
    void SetUp() override
    {
        // etat() is reached without the fixture, so it is cleared before each window; the start-up
        // count of one journal line checked later depends on it.
        reinitialiserEtat();
        form = std::make_unique<Form1>();
        video = new FauxVideo;
        flash = new FauxFlash;
        form->installerLecteurs(flash, video);
        // Connected before Form_Load so the document loaded at start-up is caught; each later load
        // appends its path.
        QObject::connect(form->PDF1, &PanneauDocument::charge, [this](const QString& c) { documents << c; });
        form->Form_Load();
    }
    NoeudLecon* noeud(const char* cle) { return form->treeview1->noeudParCle(QString::fromLatin1(cle)); }
    void cliquer(const char* cle) { form->treeview1_NodeClick(noeud(cle)); }
    const QString& derniereAction() const { return etat().parcours.action[size_t(etat().nombreEtapes)]; }

    CoursEssai cours;
    ServicesFactices services_;
    ExecuteurScripte& modal = *services_.modal;
    std::unique_ptr<Form1> form;
    FauxVideo* video = nullptr;
    FauxFlash* flash = nullptr;
    QStringList documents;
    // Each launch of the selected node's assessment first closes the cue device.
    int lancements() const { return int(services_.son->commandes.count(QStringLiteral("close"))); }
};
} // namespace

TEST_F(LessonTest, LoadingGivesTheTitleMovieAndDocument)
{
    EXPECT_EQ(flash->film, cours.racine + QStringLiteral("/anim/T.swf"));
    EXPECT_FALSE(flash->enLecture);
    EXPECT_EQ(etat().cheminAnimation, flash->film);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0], cours.racine + QStringLiteral("/textes/T-COURS QZ Tableur.pdf"));
}

// A lesson click makes the node current (white, bold, mark 1), names it in the caption, loads its
// document and animation and writes a journal line; Label19 stays off for an ordinary lesson.
TEST_F(LessonTest, ALessonBecomesCurrentWithItsDocumentCaptionVideoAndJournalLine)
{
    ASSERT_EQ(etat().nombreEtapes, 1) << "start-up leaves the session line only";
    cliquer("C01L01");
    NoeudLecon* n = noeud("C01L01");
    EXPECT_EQ(n->couleurTexte(), blanc);
    EXPECT_TRUE(n->gras());
    EXPECT_EQ(n->marque(), 1);
    EXPECT_EQ(etat().titreLecon, QStringLiteral("Ouvrir LibreOffice Calc"));
    EXPECT_EQ(etat().cleLecon, QStringLiteral("C01L01"));
    EXPECT_EQ(documents.last(), cours.racine + QStringLiteral("/textes/C01L01-Ouvrir LibreOffice Calc.pdf"));
    // The caption comes from the key and the title after its prefix: C01L01 with Ouvrir
    // LibreOffice Calc gives 1 - 1 : Ouvrir LibreOffice Calc ..., and the journal action is that
    // caption behind seven spaces.
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1 - 1 : Ouvrir LibreOffice Calc ..."));
    // Both an .avi and a .swf: the video wins.
    EXPECT_EQ(etat().cheminAnimation, cours.racine + QStringLiteral("/anim/C01L01.avi"));
    EXPECT_TRUE(video->isVisibleTo(form.get()));
    EXPECT_FALSE(flash->isVisibleTo(form.get()));
    EXPECT_TRUE(video->enLecture);
    EXPECT_EQ(form->Label9->text(), QStringLiteral("0/250"));
    // The journal line.
    EXPECT_EQ(etat().nombreEtapes, 2);
    EXPECT_EQ(etat().parcours.numero[2], QStringLiteral("002"));
    EXPECT_EQ(derniereAction(), QStringLiteral("       1 - 1 : Ouvrir LibreOffice Calc ..."));
    EXPECT_EQ(etat().parcours.reference[2], QStringLiteral("C01L01"));
    EXPECT_FALSE(form->Label19->isEnabled());
}

// The lesson left behind turns grey but keeps mark 1. C01L02 has only a .swf, so Flash plays, the
// video player is emptied and its counter hidden.
TEST_F(LessonTest, LessonThenLessonLeavesTheFirstGreyWithItsArrow)
{
    cliquer("C01L01");
    cliquer("C01L02");
    EXPECT_EQ(noeud("C01L01")->couleurTexte(), gris);
    EXPECT_EQ(noeud("C01L01")->marque(), 1);
    EXPECT_EQ(noeud("C01L02")->couleurTexte(), blanc);
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1 - 2 : Problème de cellules ?"));
    // Flash only.
    EXPECT_TRUE(flash->isVisibleTo(form.get()));
    EXPECT_TRUE(flash->enLecture);
    EXPECT_FALSE(video->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label9->isVisibleTo(form.get()));
    EXPECT_EQ(video->fichier, QString());
}

// Leaving a questionnaire turns it blue, keeps it bold, clears its mark and multiplies its font
// size by 1.1: a size of 10 becomes 11, then 12.1 the next time it is left.
TEST_F(LessonTest, QuestionnaireThenLessonTurnsItBlueLargerAndArrowless)
{
    NoeudLecon* q = noeud("C01L04");
    const double taille = q->taillePolice();
    cliquer("C01L04");
    EXPECT_TRUE(form->Label19->isEnabled()) << "a questionnaire can be started at once";
    cliquer("C01L01");
    EXPECT_EQ(q->couleurTexte(), bleu);
    EXPECT_TRUE(q->gras());
    EXPECT_EQ(q->marque(), 0);
    EXPECT_NEAR(q->taillePolice(), taille * 1.1, 0.01);
    EXPECT_FALSE(form->Label19->isEnabled());
    cliquer("C01L04");
    cliquer("C01L01");
    EXPECT_NEAR(q->taillePolice(), taille * 1.1 * 1.1, 0.01) << "larger each time it stops being current";
}

TEST_F(LessonTest, ChapterAndTitleAreOpenedButNotHighlighted)
{
    cliquer("C01L01");
    cliquer("C01");
    EXPECT_EQ(noeud("C01L01")->couleurTexte(), gris);
    EXPECT_NE(noeud("C01")->couleurTexte(), blanc);
    // A chapter has no lesson number, which leaves two spaces before the colon: 1 -  : Chapitre 1
    // - Découvrir le tableur ...
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1 -  : Chapitre 1 - Découvrir le tableur ..."));
    EXPECT_EQ(derniereAction(), QStringLiteral("       1 -  : Chapitre 1 - Découvrir le tableur ..."));

    // The title click clears the caption, hides the video, goes back to T.swf and writes a journal
    // action of seven spaces alone, with T as its reference.
    cliquer("T");
    EXPECT_EQ(form->Label8[0]->text(), QString());
    EXPECT_FALSE(video->isVisibleTo(form.get()));
    EXPECT_EQ(etat().cheminAnimation, cours.racine + QStringLiteral("/anim/T.swf"));
    EXPECT_EQ(derniereAction(), QStringLiteral("       "));
    EXPECT_EQ(etat().parcours.reference[size_t(etat().nombreEtapes)], QStringLiteral("T"));
}

TEST_F(LessonTest, NoAnimationLeavesBothPlayersEmpty)
{
    cliquer("C01L01");
    cliquer("C01L03");
    // Emptying the players hides the Flash player only; the video player is
    // left without a file, so it shows nothing.
    EXPECT_FALSE(flash->isVisibleTo(form.get()));
    EXPECT_EQ(video->fichier, QString());
    EXPECT_FALSE(video->enLecture);
    EXPECT_EQ(form->Label9->text(), QStringLiteral("00/00"));
    EXPECT_EQ(etat().nombreEtapes, 3) << "the journal line is still recorded";
}

// A node whose text carries a score counts as done: the score is quoted in a box with button set
// 1, Ok alone as in the message-box tests, and the click writes no journal line, loads no document
// and leaves Label19 off.
TEST_F(LessonTest, ADoneAssessmentOnlyShowsItsScore)
{
    noeud("C01L04")->setText(QStringLiteral("Questionnaire N°1 -  14/20"));
    const int16_t lignes = etat().nombreEtapes;
    const qsizetype charges = documents.size();
    modal.repondre(QStringLiteral("Ok"));
    cliquer("C01L04");
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Épreuve déjà réalisée !\r Vous avez obtenu  14/20"));
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Questionnaire"));
    EXPECT_EQ(modal.vues[0].icone, 2);
    EXPECT_EQ(modal.vues[0].boutons, 1);
    EXPECT_EQ(etat().nombreEtapes, lignes);
    EXPECT_EQ(documents.size(), charges) << "no document loaded";
    EXPECT_FALSE(form->Label19->isEnabled());
}

TEST_F(LessonTest, CourseMediumRemovedAsksForItAgain)
{
    const int16_t lignes = etat().nombreEtapes;
    // Renaming textes away makes every lesson document missing while the tree stays built.
    QDir(cours.racine).rename(QStringLiteral("textes"), QStringLiteral("ailleurs"));
    QSignalSpy decharge(form.get(), &Form1::decharge);
    modal.repondre(QStringLiteral("Ok"));
    cliquer("C01L01");
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral("Recherche des cours"));
    // Button set 0 offers Ok and Annuler; answering Ok keeps the window and writes no journal
    // line, while Annuler below makes it emit decharge.
    EXPECT_EQ(modal.vues[0].boutons, 0);
    EXPECT_TRUE(modal.vues[0].texte.startsWith(QStringLiteral("l'application ne trouve pas les cours")));
    EXPECT_EQ(decharge.count(), 0);
    EXPECT_EQ(etat().nombreEtapes, lignes) << "no journal line";

    modal.repondre(QStringLiteral("Annuler"));
    cliquer("C01L01");
    EXPECT_EQ(decharge.count(), 1) << "Annuler ends the program";

    // Back in place, the same click works.
    QDir(cours.racine).rename(QStringLiteral("ailleurs"), QStringLiteral("textes"));
}

TEST_F(LessonTest, EndOfVideoIsHandledOnceHoweverOftenTheLastFrameIsReported)
{
    cliquer("C01L04");
    video->montrer(0);
    EXPECT_EQ(form->Label9->text(), QStringLiteral("0/250"));
    video->montrer(120);
    EXPECT_EQ(etat().positionAVI, 120);
    // The last frame reported three times launches the assessment once: lancements counts one
    // close command, not three.
    video->montrer(250);
    video->montrer(250);
    video->montrer(250);
    EXPECT_EQ(form->Label9->text(), QStringLiteral("250/250"));
    EXPECT_EQ(lancements(), 1);
    // A press on the tree clears the latch; the next end is handled again.
    form->treeview1_MouseDown();
    video->montrer(250);
    EXPECT_EQ(lancements(), 2);
}

// The ToutStopper call, Label3_Click(6), is made twice after a lesson; the second call must change
// none of the seven values the snapshot captures.
TEST_F(LessonTest, ToutStopperTwiceLeavesTheSameState)
{
    cliquer("C01L01");
    form->Label3_Click(6);
    auto instantane = [&] {
        return QStringList{form->Label9->text(), form->Label8[0]->text(), etat().cheminDocument, flash->film,
                           QString::number(video->isVisibleTo(form.get())),
                           QString::number(flash->isVisibleTo(form.get())), QString::number(video->enLecture)};
    };
    const QStringList apresUn = instantane();
    form->Label3_Click(6);
    EXPECT_EQ(instantane(), apresUn);
    EXPECT_EQ(apresUn[2], QString());
    EXPECT_FALSE(video->enLecture);
}

// The slider runs against the mixer value: -100 gives 65000 and 0 gives 0, and the first value
// sent at start is 32500, half of 65000.
TEST_F(LessonTest, VolumeSliderDrivesTheMixerFromTopToBottom)
{
    ASSERT_FALSE(services_.melangeur->volumes.empty());
    EXPECT_EQ(services_.melangeur->volumes.front(), 32500u) << "half volume at start";
    form->Slider1->setValue(-100);
    EXPECT_EQ(services_.melangeur->volumes.back(), 65000u);
    form->Slider1->setValue(0);
    EXPECT_EQ(services_.melangeur->volumes.back(), 0u);
}

// Label1_Click(1) takes the help movie and document from the program folder, cours.dossier, not
// from the course root, plays the movie once without looping and sets sonAutorise to VRAI.
TEST_F(LessonTest, HelpPlaysTheHelpMovieAndDocument)
{
    form->Label1_Click(1);
    EXPECT_EQ(flash->film, cours.dossier.path() + QStringLiteral("/aideQZ.swf"));
    EXPECT_TRUE(flash->enLecture);
    EXPECT_FALSE(flash->boucle);
    EXPECT_EQ(documents.last(), cours.dossier.path() + QStringLiteral("/aide.pdf"));
    EXPECT_EQ(etat().cheminAnimation, flash->film);
    EXPECT_EQ(etat().sonAutorise, VRAI);
}

// After help the document panel follows modeAffichage alone: on shows it and off hides it,
// whatever it was before; the Flash player shows in all four cases.
TEST_F(LessonTest, HelpShowsTheDocumentOnlyInPermanentMode)
{
    struct Cas
    {
        const char* mode;
        bool panneauVisibleAvant;
        bool panneauVisibleApres;
    };
    for (const Cas& c : {Cas{"off", true, false}, Cas{"off", false, false}, Cas{"on", false, true}, Cas{"on", true, true}}) {
        // show() is needed for isVisible to report true at all, since a child of a window never
        // shown reads as hidden.
        form->show();
        form->PDF1->modeAffichage = QString::fromLatin1(c.mode);
        form->PDF1->setVisible(c.panneauVisibleAvant);
        form->Label1_Click(1);
        EXPECT_EQ(form->PDF1->isVisible(), c.panneauVisibleApres) << c.mode << " " << c.panneauVisibleAvant;
        EXPECT_TRUE(flash->isVisible());
    }
}
