/*
 * Exercises the search panel of Form1: keywords drawn from the lesson titles, title search by
 * keyword with its journal line and not-found notice, choosing a result to open its lesson, and
 * full-text search over the course PDFs through an index built by an extractor program. Each test
 * gets a course folder with one real three-page PDF, a temporary cache for the index, the
 * FauxVideo and FauxFlash players and a loaded window. Extractor starts are only recorded by
 * services_.programmesFond; indexerTexte runs the recorded command itself, then reports its end so
 * the index gets read.
 */
#include "DossierProgramme.h"
#include "FauxLecteurs.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "PdfEssai.h"
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/IndexTexte.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/fenetres/IndexTexteFond.h"
#include "catalogue/fenetres/PanneauRecherche.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/VisionneusePdf.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Text colours as couleurTexte() returns them: blanc for the current lesson, gris for one left
// behind.
constexpr int blanc = 0xFFFFFF, gris = 0x808080;

// A chapter of lessons with and without animations, a questionnaire, and a
// second chapter; "Les formules" is a real document of three pages.
struct CoursRecherche : DossierProgramme
{
    QString racine = ajouterCours(
        {QStringLiteral("T-COURS QZ Tableur.pdf"), QStringLiteral("C01-Chapitre 1 - Découvrir le tableur.pdf"),
         QStringLiteral("C01L01-Ouvrir LibreOffice Calc.pdf"), QStringLiteral("C01L02-Mettre en forme les cellules.pdf"),
         QStringLiteral("C01L03-Les formules.pdf"), QStringLiteral("C01L04-Questionnaire N°1.pdf"),
         QStringLiteral("C02-Chapitre 2 - Les formes.pdf")},
        {QStringLiteral("C01L01.avi"), QStringLiteral("C01L01.swf"), QStringLiteral("C01L02.swf"),
         QStringLiteral("C01L04.avi"), QStringLiteral("T.swf")});
    // ecrirePdf writes C01L03 as a real PDF with one string per page, so a word in the second
    // string is found on page 2; pdf records whether writing worked.
    bool pdf = ecrirePdf(racine + QStringLiteral("/textes/C01L03-Les formules.pdf"),
                         {QStringLiteral("Une formule commence par le signe égal."),
                          QStringLiteral("Résoudre une Équation du premier degré avec une formule."),
                          QStringLiteral("Fin de la leçon.")});
};

// Texts of every row in order, so a whole result list compares at once.
QStringList textes(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

struct SearchTest : ::testing::Test
{
    void SetUp() override
    {
        // Stops before any window is built if the PDF could not be written.
        ASSERT_TRUE(cours.pdf);
        reinitialiserEtat();
        form = std::make_unique<Form1>();
        video = new FauxVideo;
        flash = new FauxFlash;
        form->installerLecteurs(flash, video);
        form->Form_Load();
        panneau = form->recherche;
    }
    NoeudLecon* noeud(const char* cle) { return form->treeview1->noeudParCle(QString::fromLatin1(cle)); }
    const QString& derniereAction() const { return etat().parcours.action[size_t(etat().nombreEtapes)]; }
    const QString& derniereReference() const { return etat().parcours.reference[size_t(etat().nombreEtapes)]; }
    // Types the keyword and presses Enter, as the learner does.
    void chercher(const QString& motCle)
    {
        panneau->ouvrir();
        panneau->Combo4->setEditText(motCle);
        // Return in the combo's editor starts the search, as the learner's Enter does.
        QTest::keyClick(panneau->Combo4, Qt::Key_Return);
    }
    // The text index made ready by running the real extractor where the
    // window started it.
    void indexerTexte()
    {
        // Course root, index file in the temporary cache, and the extractor built into
        // PEDAVIN_BIN_DIR.
        panneau->demarrerIndexTexte(cours.racine, cache.filePath(QStringLiteral("index.idx")),
                                    QStringLiteral(PEDAVIN_BIN_DIR "/pedavin-texte"));
        auto& lances = services_.programmesFond->demarres;
        // Started once the reading thread found no index.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lances.empty(); }, 10000));
        ASSERT_EQ(lances.size(), 1u);
        // Runs the recorded program with its recorded arguments, synchronously; the extractor must
        // exit with 0.
        ASSERT_EQ(QProcess::execute(lances[0].programme, lances[0].arguments), 0);
        // Attached before terminer so a pret emitted during the call is not missed.
        QSignalSpy pret(panneau->indexTexte, &IndexTexteFond::pret);
        // Reports start number 0 as finished with success, which makes the window read the freshly
        // written index.
        services_.programmesFond->terminer(0, true);
        ASSERT_TRUE(pret.wait(10000));
    }

    CoursRecherche cours;
    QTemporaryDir cache;
    ServicesFactices services_;
    ExecuteurScripte& modal = *services_.modal;
    std::unique_ptr<Form1> form;
    PanneauRecherche* panneau = nullptr;
    FauxVideo* video = nullptr;
    FauxFlash* flash = nullptr;
};
} // namespace

// The keywords are lower-case, alphabetical and without duplicates: tableur appears in two titles
// but once here. The edit text starts as the placeholder Mot-clé.
TEST_F(SearchTest, StartUpListsTheKeywordsOfTheTitles)
{
    // "formes" comes right after "forme": left out.
    const QStringList attendus{"cellules", "cours",  "découvrir", "forme",         "formules",
                               "libreoffice", "mettre", "ouvrir", "questionnaire", "tableur"};
    QStringList mots;
    for (int i = 0; i < panneau->Combo4->count(); ++i)
        mots << panneau->Combo4->itemText(i);
    EXPECT_EQ(mots, attendus);
    EXPECT_EQ(panneau->Combo4->currentText(), QStringLiteral("Mot-clé"));
    EXPECT_FALSE(panneau->isVisibleTo(form.get())) << "the panel waits to be opened";
}

// The skin button opens the panel with the keyword selected for typing over; the ToutStopper call,
// Label3_Click(6), closes it.
TEST_F(SearchTest, TheSkinButtonOpensThePanelAndToutStopperClosesIt)
{
    form->boutonRecherche->clic(0);
    EXPECT_TRUE(panneau->isVisibleTo(form.get()));
    EXPECT_TRUE(panneau->Combo4->lineEdit()->hasSelectedText()) << "the keyword is ready to be typed over";
    EXPECT_EQ(form->boutonRecherche->toolTip(), QStringLiteral("Rechercher une leçon par un mot (Ctrl+F)"));
    form->Label3_Click(6);
    EXPECT_FALSE(panneau->isVisibleTo(form.get()));
}

// FORM in capitals matches formes, forme and formules, so the match ignores case and takes any
// title containing the keyword. Found rows are black and not bold, and the search line has no
// reference.
TEST_F(SearchTest, KeywordInCapitalsListsTitlesContainingItAndRecordsASearchLine)
{
    chercher(QStringLiteral("FORM"));
    // In node order: the chapters were added before the lessons.
    EXPECT_EQ(textes(panneau->List1),
              (QStringList{"Chapitre 2 - Les formes", "Mettre en forme les cellules", "Les formules"}));
    EXPECT_EQ(panneau->List1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(panneau->List1->font().bold());
    EXPECT_TRUE(panneau->Label11->isVisibleTo(form.get()));
    EXPECT_EQ(derniereAction(), QStringLiteral("Recherche hypertexte sur la chaîne : FORM"));
    EXPECT_EQ(derniereReference(), QString());
}

// An empty keyword matches every node, so the list is as long as the tree.
TEST_F(SearchTest, EmptyKeywordListsEveryTitle)
{
    chercher(QString());
    EXPECT_EQ(panneau->List1->count(), form->treeview1->count());
    EXPECT_EQ(derniereAction(), QStringLiteral("Recherche hypertexte sur la chaîne : "));
}

// The notice row is red and bold and comes with the click cue, which leaves sonAutorise at FAUX;
// the next search with results is black again.
TEST_F(SearchTest, NothingFoundShowsTheNoticeInRedWithTheClickCue)
{
    chercher(QStringLiteral("graphique"));
    EXPECT_EQ(textes(panneau->List1), QStringList{QStringLiteral("Aucune occurence relative à ce mot-clé")});
    EXPECT_EQ(panneau->List1->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(panneau->List1->font().bold());
    ASSERT_FALSE(services_.son->joues.isEmpty());
    EXPECT_TRUE(services_.son->joues.last().endsWith(QStringLiteral("/sons/clic.wav")));
    EXPECT_EQ(etat().sonAutorise, FAUX);

    // A later search that finds titles is black again.
    chercher(QStringLiteral("calc"));
    EXPECT_EQ(panneau->List1->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(panneau->List1->font().bold());
}

// Label13 plays laser1 and lists the title and chapter 1, then stays disabled: a second clic
// writes no journal line, and only changing the keyword enables it again.
TEST_F(SearchTest, SearchButtonPlaysItsCueAndWaitsForTheNextKeyword)
{
    panneau->ouvrir();
    panneau->Combo4->setEditText(QStringLiteral("tableur"));
    panneau->Label13->clic(13);
    EXPECT_TRUE(services_.son->joues.last().endsWith(QStringLiteral("/sons/laser1")));
    EXPECT_EQ(textes(panneau->List1), (QStringList{"COURS QZ Tableur", "Chapitre 1 - Découvrir le tableur"}));
    EXPECT_FALSE(panneau->Label13->isEnabled());
    EXPECT_EQ(derniereAction(), QStringLiteral("Recherche hypertexte sur la chaîne : tableur"))
        << "a disabled button is still shown: a search line";
    const int16_t lignes = etat().nombreEtapes;
    panneau->Label13->clic(13);
    EXPECT_EQ(etat().nombreEtapes, lignes) << "disabled until the keyword changes";
    panneau->Combo4->setEditText(QStringLiteral("calc"));
    EXPECT_TRUE(panneau->Label13->isEnabled());
}

// A choice from the list is simulated by setting the index and emitting activated, the signal a
// QComboBox sends when the user picks an item.
TEST_F(SearchTest, ChoosingAKeywordInTheListSearchesIt)
{
    panneau->ouvrir();
    const int i = panneau->Combo4->findText(QStringLiteral("cellules"));
    ASSERT_GE(i, 0);
    panneau->Combo4->setCurrentIndex(i);
    emit panneau->Combo4->activated(i);
    EXPECT_EQ(textes(panneau->List1), QStringList{QStringLiteral("Mettre en forme les cellules")});
}

// A left press on the tree closes the panel, so the node click that follows logs a lesson line
// with its key as reference.
TEST_F(SearchTest, ATreePressClosesThePanelSoTheLessonLineIsNoSearchLine)
{
    chercher(QStringLiteral("calc"));
    emit form->treeview1->boutonEnfonce(Qt::LeftButton, {}, {});
    form->treeview1_NodeClick(noeud("C01L02"));
    EXPECT_EQ(derniereAction(), QStringLiteral("       1 - 2 : Mettre en forme les cellules ..."));
    EXPECT_EQ(derniereReference(), QStringLiteral("C01L02"));
}

// A result chosen from the list differs from a tree click: its video is loaded but left stopped,
// its caption reads 1Leçon : 1 - Ouvrir LibreOffice Calc, and the panel closes with its controls
// hidden.
TEST_F(SearchTest, ChoosingAVideoLessonLeavesItsVideoStoppedAndRecordsALessonLine)
{
    form->treeview1_NodeClick(noeud("C01L02"));
    chercher(QStringLiteral("libreoffice"));
    // Cleared so the check below sees only what the choice sends: one close command.
    services_.son->commandes.clear();
    // Calling the signal emits it, as a click on the first row would.
    panneau->List1->itemClicked(panneau->List1->item(0));

    EXPECT_EQ(noeud("C01L02")->couleurTexte(), gris) << "the lesson before is seen";
    EXPECT_EQ(noeud("C01L01")->couleurTexte(), blanc);
    EXPECT_EQ(etat().titreLecon, QStringLiteral("Ouvrir LibreOffice Calc"));
    // Both an .avi and a .swf: the video, loaded and left stopped.
    EXPECT_EQ(video->fichier, cours.racine + QStringLiteral("/anim/C01L01.avi"));
    EXPECT_FALSE(video->enLecture);
    EXPECT_TRUE(video->isVisibleTo(form.get()));
    EXPECT_FALSE(flash->isVisibleTo(form.get()));
    EXPECT_EQ(etat().cheminAnimation, video->fichier);
    EXPECT_EQ(etat().cheminDocument, cours.racine + QStringLiteral("/textes/C01L01-Ouvrir LibreOffice Calc.pdf"));
    EXPECT_EQ(services_.son->commandes, QStringList{QStringLiteral("close")});

    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1Leçon : 1 - Ouvrir LibreOffice Calc"));
    EXPECT_EQ(derniereAction(), QStringLiteral("       1Leçon : 1 - Ouvrir LibreOffice Calc"));
    EXPECT_EQ(derniereReference(), QStringLiteral("C01L01"));
    EXPECT_FALSE(panneau->isVisibleTo(form.get()));
    for (QWidget* w : std::initializer_list<QWidget*>{panneau->List1, panneau->Combo4, panneau->Label13, panneau->Label11})
        EXPECT_TRUE(w->isHidden());

    // Opened again, the panel shows its controls.
    form->ouvrirRecherche();
    EXPECT_TRUE(panneau->rechercheVisible());
}

// With one assessment marked done and its score set, only labels 1 and 5 of the ten Label10 show
// once a lesson is chosen.
TEST_F(SearchTest, ChoosingALessonShowsTheScoresOfTheAssessmentsDoneOnly)
{
    etat().epreuveFaite[2] = 1;
    etat().TableauNotes.Q2 = 14;
    chercher(QStringLiteral("cellules"));
    panneau->List1->itemClicked(panneau->List1->item(0));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(form->Label10[size_t(i)]->isVisibleTo(form.get()), i == 1 || i == 5) << "label " << i;
}

// A .swf lesson chosen from the list plays, unlike a video, and the video player is emptied.
TEST_F(SearchTest, ChoosingAFlashLessonPlaysItsMovie)
{
    form->treeview1_NodeClick(noeud("C01L01"));
    chercher(QStringLiteral("cellules"));
    panneau->List1->itemClicked(panneau->List1->item(0));
    EXPECT_EQ(flash->film, cours.racine + QStringLiteral("/anim/C01L02.swf"));
    EXPECT_TRUE(flash->enLecture);
    EXPECT_TRUE(flash->isVisibleTo(form.get()));
    EXPECT_FALSE(video->isVisibleTo(form.get()));
    EXPECT_EQ(video->fichier, QString());
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1Leçon : 2 - Mettre en forme les cellules"));
}

// A lesson without animation still loads its document and becomes current, and the video of the
// lesson before is emptied.
TEST_F(SearchTest, ChoosingALessonWithoutAnimationStillOpensItsDocument)
{
    form->treeview1_NodeClick(noeud("C01L01"));
    chercher(QStringLiteral("formules"));
    panneau->List1->itemClicked(panneau->List1->item(0));
    EXPECT_EQ(etat().cheminDocument, cours.racine + QStringLiteral("/textes/C01L03-Les formules.pdf"));
    EXPECT_TRUE(form->PDF1->documentCharge);
    EXPECT_EQ(video->fichier, QString()) << "the video of the lesson before is not left playing";
    EXPECT_FALSE(video->enLecture);
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1Leçon : 3 - Les formules"));
    EXPECT_EQ(derniereReference(), QStringLiteral("C01L03"));
    EXPECT_EQ(noeud("C01L03")->couleurTexte(), blanc);
}

// A questionnaire chosen from the list gets its video loaded and its caption, but does not turn
// white.
TEST_F(SearchTest, QuestionnairesAndChaptersChosenAreOpenedButNotHighlighted)
{
    chercher(QStringLiteral("questionnaire"));
    panneau->List1->itemClicked(panneau->List1->item(0));
    EXPECT_NE(noeud("C01L04")->couleurTexte(), blanc);
    EXPECT_EQ(video->fichier, cours.racine + QStringLiteral("/anim/C01L04.avi"));
    EXPECT_EQ(form->Label8[0]->text(), QStringLiteral("1Leçon : 4 - Questionnaire N°1"));
}

// On a freshly opened panel row 0 is a help line; neither it nor the not-found notice changes the
// caption, the highlight or the panel, so the only new journal line is the graphique search's.
TEST_F(SearchTest, TheNoticeAndTheHelpLinesAreNoLesson)
{
    form->treeview1_NodeClick(noeud("C01L01"));
    const QString legende = form->Label8[0]->text();
    const int16_t lignes = etat().nombreEtapes;
    panneau->ouvrir();
    panneau->List1->itemClicked(panneau->List1->item(0)); // a help line
    chercher(QStringLiteral("graphique"));
    panneau->List1->itemClicked(panneau->List1->item(0)); // the notice
    EXPECT_EQ(form->Label8[0]->text(), legende);
    EXPECT_EQ(etat().nombreEtapes, lignes + 1) << "only the search line";
    EXPECT_EQ(noeud("C01L01")->couleurTexte(), blanc);
    EXPECT_TRUE(panneau->isVisibleTo(form.get()));
}

// The index finds equation without its accent on page 2; choosing it closes the panel, makes
// C01L03 current, shows the document at page 2 in both the panel and its viewer, and logs a
// tree-style lesson line.
TEST_F(SearchTest, FullTextFindsThePageAccentsIgnoredAndOpensItThere)
{
    indexerTexte();
    chercher(QStringLiteral("equation"));
    ASSERT_EQ(panneau->listeTexte->count(), 1);
    QListWidgetItem* trouve = panneau->listeTexte->item(0);
    EXPECT_EQ(trouve->toolTip(), QStringLiteral("Les formules — page 2"));
    EXPECT_EQ(panneau->etatTexte->text(), QStringLiteral("1 page"));

    panneau->listeTexte->itemClicked(trouve);
    EXPECT_FALSE(panneau->isVisibleTo(form.get()));
    EXPECT_EQ(etat().cheminDocument, cours.racine + QStringLiteral("/textes/C01L03-Les formules.pdf"));
    EXPECT_EQ(noeud("C01L03")->couleurTexte(), blanc);
    EXPECT_TRUE(form->PDF1->isVisibleTo(form.get()));
    EXPECT_EQ(form->PDF1->pageCourante, 2);
    EXPECT_EQ(form->PDF1->PDFV1->page(), 2);
    EXPECT_EQ(derniereAction(), QStringLiteral("       1 - 3 : Les formules ..."));
    EXPECT_EQ(derniereReference(), QStringLiteral("C01L03"));
}

// The score text is set after indexing, so the questionnaire's document is still found, but
// choosing it only shows the done notice and keeps the current document.
TEST_F(SearchTest, FullTextOfADoneAssessmentOnlyGivesItsNotice)
{
    ASSERT_TRUE(ecrirePdf(cours.racine + QStringLiteral("/textes/C01L04-Questionnaire N°1.pdf"),
                          {QStringLiteral("Dix questions"), QStringLiteral("Répondez aux questions")}));
    indexerTexte();
    noeud("C01L04")->setText(QStringLiteral("Questionnaire N°1 -  14/20"));
    const QString document = etat().cheminDocument;
    chercher(QStringLiteral("repondez"));
    ASSERT_EQ(panneau->listeTexte->count(), 1);
    modal.repondre(QStringLiteral("Ok"));
    panneau->listeTexte->itemClicked(panneau->listeTexte->item(0));
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Épreuve déjà réalisée !\r Vous avez obtenu  14/20"));
    EXPECT_EQ(etat().cheminDocument, document);
}

// A search made before the index exists shows the waiting status; once the index is ready the same
// keyword fills listeTexte without a second journal line.
TEST_F(SearchTest, TextSearchedBeforeTheIndexIsReadyIsListedWhenItIs)
{
    chercher(QStringLiteral("équation"));
    EXPECT_EQ(panneau->etatTexte->text(), QStringLiteral("Préparation de la recherche dans les documents…"));
    const int16_t lignes = etat().nombreEtapes;
    indexerTexte();
    EXPECT_EQ(panneau->listeTexte->count(), 1);
    EXPECT_EQ(etat().nombreEtapes, lignes) << "no second search line";
}

// A second IndexTexteFond over the same cache file reads the saved index: no extractor is started,
// so the name extracteur is never run, and all three pages come back.
TEST_F(SearchTest, AFreshIndexIsReadAgainWithoutTheExtractorAndAStaleOneRebuilt)
{
    indexerTexte();
    auto& lances = services_.programmesFond->demarres;

    // The next start, course unchanged.
    auto autre = std::make_unique<IndexTexteFond>();
    QSignalSpy pret(autre.get(), &IndexTexteFond::pret);
    autre->demarrer(cours.racine, cache.filePath(QStringLiteral("index.idx")), QStringLiteral("extracteur"));
    ASSERT_TRUE(pret.wait(10000));
    EXPECT_EQ(lances.size(), 1u) << "not rebuilt";
    EXPECT_EQ(autre->textes().nombrePages(), 3);

    // A document changed: rebuilt.
    ASSERT_TRUE(ecrirePdf(cours.racine + QStringLiteral("/textes/C01L03-Les formules.pdf"), {QStringLiteral("Revu")}));
    // The modification time is pushed a minute ahead so the document is surely newer than the
    // index file written moments before.
    QFile(cours.racine + QStringLiteral("/textes/C01L03-Les formules.pdf"))
        .setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    auto troisieme = std::make_unique<IndexTexteFond>();
    QSignalSpy indisponible(troisieme.get(), &IndexTexteFond::indisponible);
    troisieme->demarrer(cours.racine, cache.filePath(QStringLiteral("index.idx")), QStringLiteral("extracteur"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lances.size() == 2; }, 10000));
    EXPECT_EQ(lances[1].arguments, (QStringList{cours.racine, cache.filePath(QStringLiteral("index.idx"))}));
    // The extractor failing leaves the search of titles only.
    services_.programmesFond->terminer(1, false);
    EXPECT_EQ(indisponible.count(), 1);
}

TEST_F(SearchTest, NoExtractorMeansTitlesOnly)
{
    // With reussite false the start fails, so indisponible arrives without indexerTexte; the title
    // search still gives its one row.
    services_.programmesFond->reussite = false;
    QSignalSpy indisponible(panneau->indexTexte, &IndexTexteFond::indisponible);
    panneau->demarrerIndexTexte(cours.racine, cache.filePath(QStringLiteral("index.idx")), QStringLiteral("absent"));
    ASSERT_TRUE(indisponible.wait(10000));
    chercher(QStringLiteral("formules"));
    EXPECT_EQ(panneau->etatTexte->text(), QStringLiteral("La recherche dans les documents n'est pas disponible."));
    EXPECT_EQ(panneau->listeTexte->count(), 0);
    EXPECT_EQ(panneau->List1->count(), 1);
}
