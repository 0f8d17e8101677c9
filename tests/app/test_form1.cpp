/*
 * Drives the main window Form1 against fake services for sound, disk, dialogs, mounted volumes,
 * the mixer and the program launcher. Modal boxes are answered ahead of time through the fake
 * modal runner, which records each box it shows. Tests cover the quit dialogue and its journal
 * saves, loading and the course search, the status line hints and clock, the tree buttons, and the
 * reminder and automatic save timers. The shared session state is reset before each test, because
 * every window reads and writes it.
 */
#include "DossierProgramme.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/ConfigurationCours.h"
#include "journal/fenetres/Form6.h"
#include "journal/fenetres/PREVENIR.h"
#include "media/fenetres/PanneauDocument.h"
#include "app/DispositionForm1.h"

#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <QFile>
#include <QTemporaryDir>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The box text uses bare CR characters as line breaks, so comparisons must keep them.
const QString avantDeQuitter = QStringLiteral(
    "Avant de quitter votre Pedavin, \rsouhaitez-vous enregistrer un journal\r"
    "pour retrouver vos actions réalisées,\rà la prochaine session de formation ?");
const QString reellementQuitter = QStringLiteral("Souhaitez-vous réellement quitter votre formation Pedavin ?");


struct MainWindowTest : ::testing::Test
{
    void SetUp() override
    {
        // The session state is global, so it is cleared before each window is built.
        reinitialiserEtat();
        // Places a course beside the program folder so that loading finds it without a search box.
        programme.ajouterCours();
        form = std::make_unique<Form1>();
    }
    // Loads the window as start-up does.
    void charger() { form->Form_Load(); }

    DossierProgramme programme;
    // Holds the fakes for the length of the test.
    ServicesFactices services_;
    // Declared after services_ so that the fake it refers to already exists.
    ExecuteurScripte& modal = *services_.modal;
    std::unique_ptr<Form1> form;
};
} // namespace

struct CasQuitter
{
    const char* nom;
    bool journalExistant;         // a journal file exists before quitting
    bool ecranJournalEnregistre;  // the journal screen, if opened, saves a file
    QStringList reponses;         // answers given to the boxes, in order
    QStringList textes;           // boxes expected, in order
    // Whether the window should emit decharge, that is, actually close.
    bool decharge;
    int enregistrements;          // silent saves
    int ecransJournal;
};

class QuitDialogue : public MainWindowTest, public ::testing::WithParamInterface<CasQuitter>
{};

namespace {
// Counts the disk writes that replace a ".rap" file, which are the journal saves made without a
// box.
int sauvegardesJournal(const FauxDisque& d)
{
    int n = 0;
    for (const QString& c : d.remplaces)
        n += c.endsWith(QLatin1String(".rap"));
    return n;
}
} // namespace

TEST_P(QuitDialogue, FollowsTheAnswers)
{
    const auto& cas = GetParam();
    charger();
    const QString journal = programme.chemin(QStringLiteral("journal.rap"));
    if (cas.journalExistant)
        etat().fichierJournal = journal;
    QStringList reponses = cas.reponses;
    // A first "Oui" opens the journal screen, so the next modal is a Form6 that this callback
    // closes, not a box that takes a text answer.
    if (!reponses.isEmpty() && reponses.first() == QLatin1String("Oui")) {
        modal.repondre(reponses.takeFirst());
        // The journal screen: saved or not, the learner goes back.
        modal.ensuite([&](QDialog& d) {
            auto& ecran = dynamic_cast<Form6&>(d);
            // Setting the journal path stands for the learner having saved from that screen.
            if (cas.ecranJournalEnregistre)
                etat().fichierJournal = journal;
            // Index 3 closes the journal screen.
            ecran.Label1_Click(3);
        });
    }
    for (const auto& r : reponses)
        modal.repondre(r);
    QSignalSpy decharge(form.get(), &Form1::decharge);

    form->Label1_Click(0);

    QStringList textes;
    int ecrans = 0;
    // Journal screens are only counted; every other view must be a quit box with its title and
    // icon.
    for (const auto& v : modal.vues) {
        if (v.classe == QLatin1String("Form6")) {
            ++ecrans;
            continue;
        }
        textes << v.texte;
        EXPECT_EQ(v.titre, QStringLiteral(" Quitter"));
        EXPECT_EQ(v.icone, 3);
    }
    EXPECT_EQ(textes, cas.textes);
    EXPECT_EQ(decharge.count(), cas.decharge ? 1 : 0);
    EXPECT_EQ(sauvegardesJournal(*services_.disque), cas.enregistrements);
    EXPECT_EQ(ecrans, cas.ecransJournal);
    // Every queued answer has been used, so no box was left out.
    EXPECT_EQ(modal.restantes(), 0);
}

// Without a journal, "Non" closes and "Annuler" stays. "Oui" opens the journal screen: if nothing
// was saved there the learner stays, otherwise a silent save and the final question follow. With a
// journal already set, it is saved silently first and only the final question is asked.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, QuitDialogue,
    ::testing::Values(
        CasQuitter{"NoJournal_Non_Closes", false, false, {"Non"}, {avantDeQuitter}, true, 0, 0},
        CasQuitter{"NoJournal_Annuler_Stays", false, false, {"Annuler"}, {avantDeQuitter}, false, 0, 0},
        CasQuitter{"NoJournal_Oui_NothingSaved_Stays", false, false, {"Oui"}, {avantDeQuitter}, false, 0, 1},
        CasQuitter{"NoJournal_Oui_Saved_ThenOk_Closes", false, true, {"Oui", "Ok"},
                   {avantDeQuitter, reellementQuitter}, true, 1, 1},
        CasQuitter{"NoJournal_Oui_Saved_ThenAnnuler_Stays", false, true, {"Oui", "Annuler"},
                   {avantDeQuitter, reellementQuitter}, false, 1, 1},
        CasQuitter{"Journal_SavedThenOk_Closes", true, false, {"Ok"}, {reellementQuitter}, true, 1, 0},
        CasQuitter{"Journal_SavedThenAnnuler_Stays", true, false, {"Annuler"}, {reellementQuitter}, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.nom); });

// A save that fails on the way out is told before closing, and the learner
// may put the journal elsewhere.
TEST_F(MainWindowTest, QuitTellsAFailedSaveAndOffersAnotherPlace)
{
    charger();
    QTemporaryDir ailleurs;
    // The folder "absent" is never made, so the save on quitting fails.
    etat().fichierJournal = programme.chemin(QStringLiteral("absent/journal.rap"));
    // Answer for the file dialog. The chosen name has no extension, and ".rap" is expected to be
    // added.
    services_.dialogues->prochains.push_back(ailleurs.filePath(QStringLiteral("journal")));
    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    QSignalSpy decharge(form.get(), &Form1::decharge);
    form->Label1_Click(0);
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Le journal n'a pas pu être enregistré : le dossier n'existe pas.\r"
                                                  "Voulez-vous l'enregistrer à un autre endroit ?"));
    // The failure box offers three buttons, unlike the plain quit boxes.
    EXPECT_EQ(modal.vues[0].boutons, 3);
    EXPECT_EQ(modal.vues[1].texte, reellementQuitter);
    EXPECT_EQ(etat().fichierJournal, ailleurs.filePath(QStringLiteral("journal.rap")));
    EXPECT_TRUE(QFile::exists(etat().fichierJournal));
    EXPECT_EQ(decharge.count(), 1);

    // "Non" leaves the journal unsaved and goes on to the last question.
    MainWindowTest::SetUp();
    charger();
    etat().fichierJournal = programme.chemin(QStringLiteral("absent/journal.rap"));
    // SetUp does not rebuild the fakes, so the views of the first run are cleared to make the
    // indexes start at 0 again.
    modal.vues.clear();
    modal.repondre(QStringLiteral("Non"));
    modal.repondre(QStringLiteral("Annuler"));
    form->Label1_Click(0);
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].texte, reellementQuitter);
}

TEST_F(MainWindowTest, JournalButtonStopsTheMediaAndOpensTheJournalScreen)
{
    charger();
    EXPECT_EQ(form->Label15->toolTip(), QStringLiteral("Ouvrir l'espace de gestion des journaux de formation."));
    // Starts Timer3, so the test can see it stopped while the journal screen is open.
    form->treeview1_MouseDown();
    ASSERT_TRUE(form->Timer3.isActive());
    bool minuterieArretee = false;
    modal.ensuite([&](QDialog& d) {
        // Checked from inside the modal, while the screen is still open.
        minuterieArretee = !form->Timer3.isActive();
        dynamic_cast<Form6&>(d).Label1_Click(3);
    });
    QTest::mouseClick(form->Label15, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].classe, QStringLiteral("Form6"));
    EXPECT_TRUE(minuterieArretee) << "no reminder or save while the screen is open";
    EXPECT_TRUE(form->Timer3.isActive()) << "started again when it closes";
    // The media player got a "close" command before the screen opened.
    EXPECT_TRUE(services_.son->commandes.contains(QStringLiteral("close")));
    form->Label15_MouseMove();
    // Label1[5] is the status line, and the hover puts the button's hint on it.
    EXPECT_EQ(form->Label1[5]->text(), QStringLiteral("Ouvrir l'espace de gestion des journaux de formation."));
}

TEST_F(MainWindowTest, QuitButtonPlaysTheCueOnPressClickAndBox)
{
    charger();
    modal.repondre(QStringLiteral("Annuler"));
    QTest::mouseClick(form->Label1[0], Qt::LeftButton, {}, QPoint(5, 5));
    // One cue for the press, one for the click and one when the box appears.
    EXPECT_EQ(services_.son->joues.size(), 3);
    EXPECT_EQ(etat().sonAutorise, 0);
}

TEST_F(MainWindowTest, LoadingFillsTheDefaults)
{
    // The sixth, seventh and eighth entries give the course folder name, the course title and the
    // mode "MIXTE".
    DossierProgramme mixte({QString(), QString(), QString(), QString(), QString(), QStringLiteral("COURS"),
                            QStringLiteral("Découvrir le tableur LibreOffice Calc"), QStringLiteral("MIXTE")});
    mixte.ajouterCours();
    form->Form_Load();
    const auto& e = etat();
    EXPECT_EQ(e.sauvegardeAuto, VRAI);
    EXPECT_EQ(e.rappelJournal, VRAI);
    EXPECT_EQ(e.apprenant.nom, QStringLiteral("Nom"));
    EXPECT_EQ(e.apprenant.prenom, QStringLiteral("Prénom"));
    EXPECT_EQ(e.apprenant.lieu, QStringLiteral("Lieu\\groupe\\classe"));
    EXPECT_EQ(e.nombreEtapes, 1);
    EXPECT_TRUE(form->Label1[2]->isHidden()) << "MIXTE hides the switch";
    EXPECT_EQ(form->Label7->text(), QStringLiteral("Découvrir le tableur LibreOffice Calc"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("Tableur"));
    EXPECT_EQ(e.logicielsExternes[1], QStringLiteral("Tableur"));
    // The course is taken from the folder set up by mixte.
    EXPECT_EQ(e.lecteurCours, mixte.dossier.path()) << "the course beside the program";
    EXPECT_EQ(e.fichierTitre, QStringLiteral("T-COURS QZ Tableur"));
    // Four rows are expected for the one course added by mixte.
    EXPECT_EQ(form->treeview1->count(), 4);
    EXPECT_TRUE(form->treeview1->item(1)->expanded()) << "the title node is open";
    EXPECT_EQ(form->Label8[0]->text(), QString()) << "cleared at the end of loading";
    EXPECT_EQ(form->Label1[0]->toolTip(), QStringLiteral("Quitter Pedavin"));
    EXPECT_FALSE(form->Timer4.isActive());
    // Timer2 running while Timer4 is stopped is the state that loading leaves behind.
    EXPECT_TRUE(form->Timer2.isActive());
    EXPECT_TRUE(form->chargementTermine());
}

TEST_F(MainWindowTest, WithoutAMixerLoadingStillFinishes)
{
    // Loading must then show a system message box and go on instead of stopping.
    services_.melangeur->disponible = false;
    bool boiteSysteme = false;
    modal.ensuite([&](QDialog& d) {
        boiteSysteme = d.findChildren<QLabel*>().size() > 0;
        d.accept();
    });
    form->Form_Load();
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].classe, QStringLiteral("QMessageBox"));
    EXPECT_TRUE(boiteSysteme);
    EXPECT_TRUE(form->chargementTermine());
    EXPECT_TRUE(form->Timer2.isActive()) << "the splash still closes";
    // The busy cursor set during loading is removed even on this path.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(MainWindowTest, CourseSearchRetriesThenEndsOnAnnuler)
{
    DossierProgramme sansCours; // no course anywhere
    QSignalSpy decharge(form.get(), &Form1::decharge);
    // The callback adds the course while the search box is up and presses Ok; the retry then finds
    // it, so only one box is shown.
    modal.ensuite([&](QDialog& d) {
        // The learner inserts the course, then asks again: it is found.
        sansCours.ajouterCours();
        cliquer(boutonVisible(d, QStringLiteral("Ok")));
    });
    form->Form_Load();
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral("Recherche des cours"));
    EXPECT_EQ(modal.vues[0].icone, 2);
    EXPECT_TRUE(form->chargementTermine());
    EXPECT_EQ(etat().lecteurCours, sansCours.dossier.path());
    EXPECT_EQ(decharge.count(), 0);

    // A second run with no course anywhere, on a fresh window, answered "Annuler".
    reinitialiserEtat();
    DossierProgramme toujoursSans;
    Form1 autre;
    QSignalSpy fin(&autre, &Form1::decharge);
    modal.repondre(QStringLiteral("Annuler"));
    autre.Form_Load();
    // Giving up ends the program: the window emits decharge and never finishes loading.
    EXPECT_TRUE(autre.abandonne());
    EXPECT_FALSE(autre.chargementTermine());
    EXPECT_EQ(fin.count(), 1) << "the program ends";
}

TEST_F(MainWindowTest, CourseSearchRetryFindsAVolumeMountedAfterStart)
{
    DossierProgramme sansCours;
    QTemporaryDir cle; // a USB stick, mounted while the box is up
    // The volume list starts without the stick, so the first search fails.
    services_.volumes->liste = {QStringLiteral("/")};
    modal.ensuite([&](QDialog& d) {
        QDir().mkpath(cle.filePath(QStringLiteral("COURS/textes")));
        // Only the title document under COURS/textes is needed for the volume to count as holding
        // the course.
        QFile(cle.filePath(QStringLiteral("COURS/textes/T-COURS QZ Tableur.pdf"))).open(QIODevice::WriteOnly);
        services_.volumes->liste << cle.path();
        cliquer(boutonVisible(d, QStringLiteral("Ok")));
    });
    form->Form_Load();
    EXPECT_EQ(modal.vues.size(), 1u);
    EXPECT_TRUE(form->chargementTermine());
    EXPECT_EQ(etat().lecteurCours, cle.path());
    // The volumes are listed again at the retry, which is how a stick mounted after start-up is
    // found.
    EXPECT_EQ(services_.volumes->listages, 2) << "at start-up, then at the retry";
}

// A course copied from an old CD-ROM: its title document is named in
// Windows-1252. The course loads, the tree reads the name, the panel opens
// the document by its stored bytes.
TEST_F(MainWindowTest, CourseWhoseTitleDocumentIsNamedInWindows1252Loads)
{
    DossierProgramme programme1252;
    const QString racine = programme1252.ajouterCours({QStringLiteral("C01-Chapitre 1.pdf")});
    const QString pdf = racine + QStringLiteral("/textes/titre.pdf");
    {
        QPdfWriter w(pdf);
        QPainter p(&w);
        p.drawText(100, 100, QStringLiteral("Présentation"));
    }
    const QByteArray nom1252 = QFile::encodeName(racine) + "/textes/T-COURS QZ Pr\xe9sentation.pdf";
    // ::rename takes the raw bytes, so the name keeps the single byte 0xE9 that Qt's own name
    // encoding would not produce.
    ASSERT_EQ(::rename(QFile::encodeName(pdf).constData(), nom1252.constData()), 0);

    form->Form_Load();
    ASSERT_TRUE(form->chargementTermine());
    EXPECT_EQ(form->Combo1, QStringList{QStringLiteral("T-COURS QZ Présentation.pdf")});
    ASSERT_GE(form->treeview1->count(), 2);
    // The tree row drops the "T-" prefix and the ".pdf" extension.
    EXPECT_EQ(form->treeview1->item(1)->text(), QStringLiteral("COURS QZ Présentation"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("Présentation"));
    EXPECT_TRUE(form->PDF1->documentCharge);
    EXPECT_EQ(form->PDF1->nombrePages, 1);
}

TEST_F(MainWindowTest, TreePressStartsTheTimersAndClearsTheEndLatch)
{
    charger();
    // Sets the end-of-animation latch so the test can see the press clear it.
    form->finAnimationTraitee = VRAI;
    form->treeview1_MouseDown();
    EXPECT_EQ(form->finAnimationTraitee, FAUX);
    EXPECT_TRUE(form->Timer3.isActive());
    EXPECT_TRUE(form->Timer1.isActive());
    form->treeview1_MouseMove();
    // Two spaces after "sur", then the course folder in lower case.
    EXPECT_EQ(form->Label1[5]->text(), QStringLiteral("Cours sur  ") + etat().lecteurCours.toLower());
    EXPECT_TRUE(form->Picture2->isVisibleTo(form.get()));
    form->treeview1_Click();
    // The click hides Picture2, which the hover had shown.
    EXPECT_FALSE(form->Picture2->isVisibleTo(form.get()));
}

TEST_F(MainWindowTest, ExpandAndCollapseSwapTheirButtons)
{
    charger();
    // arbo[0] expands and arbo[1] collapses, and only one of the two is visible at a time.
    EXPECT_TRUE(form->arbo[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->arbo[1]->isVisibleTo(form.get()));
    form->arbo_Click(0);
    EXPECT_FALSE(form->arbo[0]->isVisibleTo(form.get()));
    EXPECT_TRUE(form->arbo[1]->isVisibleTo(form.get()));
    EXPECT_TRUE(form->treeview1->item(2)->expanded());
    form->arbo_Click(1);
    EXPECT_TRUE(form->arbo[0]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->treeview1->item(2)->expanded());
    // Collapsing closes row 2 but keeps the title row open.
    EXPECT_TRUE(form->treeview1->item(1)->expanded());
}

TEST_F(MainWindowTest, StatusLineClockAndHints)
{
    charger();
    auto* ligne = form->Label1[5];

    // The fake clock gives a fixed time. The clock font is 14 points at 96 dpi: 14 × 96 / 72 =
    // 18.67, rounded to 19 pixels.
    form->Timer4_Timer();
    EXPECT_EQ(ligne->text(), QStringLiteral("14:05:32"));
    EXPECT_EQ(ligne->font().pixelSize(), qRound(14 * 96.0 / 72.0));

    // The first pass over a button tells where the switch goes, once per run.
    form->Timer4.start();
    // The first hover shows the one-time switch hint and stops the clock, so the next tick cannot
    // overwrite it.
    form->Label1_MouseMove(0);
    EXPECT_EQ(ligne->text(), QStringLiteral("Basculer sur Tableur"));
    EXPECT_FALSE(form->Timer4.isActive());
    // The one-time hint is used up, so the same button now shows its usual hint.
    form->Label1_MouseMove(0);
    EXPECT_EQ(ligne->text(), QStringLiteral("Quitter Pedavin"));
    form->Label1_MouseMove(3);
    EXPECT_EQ(ligne->text(), QStringLiteral("Zoom plein écran de l'animation"));

    form->Label12_MouseMove();
    EXPECT_EQ(ligne->text(), QStringLiteral("Afficher l'aide pour l'utilisateur"));
    // Hints use a 7-point font: 7 × 96 / 72 = 9.33, rounded to 9 pixels.
    EXPECT_EQ(ligne->font().pixelSize(), qRound(7 * 96.0 / 72.0));

    // Back over the picture's background the clock resumes.
    form->Picture1_MouseMove();
    EXPECT_TRUE(form->Timer4.isActive());

    // Outside the picture: the course, then the learner once a journal exists.
    etat().etatZoom = 2;
    form->Form_MouseMove();
    EXPECT_EQ(ligne->text(), QStringLiteral("Formation à Tableur"));
    EXPECT_EQ(etat().etatZoom, 0);
    EXPECT_FALSE(form->Timer4.isActive());
    etat().fichierJournal = QStringLiteral("/tmp/j.rap");
    etat().apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    form->Form_MouseMove();
    // Once a journal exists, the learner's name, first name and place follow the course name.
    EXPECT_EQ(ligne->text(), QStringLiteral("Formation à Tableur : Martin Léa (Lyon)."));
}

namespace {
// A control with a hint, and the hint the status line shows once the
// one-time switch hint has been used up.
struct CasSurvol
{
    const char* nom;
    // Functions, because the widgets exist only once each test has built its window.
    std::function<QWidget*(Form1&)> controle;
    // Read at check time, so the tree case can return emplacementCours after loading.
    std::function<QString(Form1&)> indication;
};
} // namespace

class HintOnTheStatusLine : public MainWindowTest, public ::testing::WithParamInterface<CasSurvol>
{
protected:
    // A real pointer move, dispatched by the window system to whatever lies
    // under the point, as the learner's mouse is.
    void survoler(QWidget* w, QPoint p)
    {
        // Coordinates are taken relative to the window, because the move is sent to the window
        // handle and not to the widget.
        QTest::mouseMove(form->windowHandle(), w->mapTo(form.get(), p));
    }
    void survoler(QWidget* w) { survoler(w, w->rect().center()); }
};

TEST_P(HintOnTheStatusLine, StaysWhileThePointerRestsOnTheControl)
{
    charger();
    // Marks the one-time switch hint as used up, so each control shows its usual hint.
    form->survolSignale = 2;
    // The whole picture in the window, whatever the test screen's size.
    form->setGeometry(0, 0, form1::largeurImage, form1::hauteurImage);
    form->Picture1->move(0, 0);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget* controle = GetParam().controle(*form);

    // A point of the picture's own background: no control there. The window
    // system reports no move to where the pointer already is, so it first
    // goes beside it.
    const QPoint fond(form1::ligneEtat.x() + form1::ligneEtat.l() + 10, form1::ligneEtat.y() - 30);
    ASSERT_EQ(form->Picture1->childAt(fond), nullptr);
    // Goes beside the point first, so that the move to the point itself is reported.
    survoler(form->Picture1, fond + QPoint(3, 3));
    survoler(form->Picture1, fond);
    EXPECT_TRUE(form->Timer4.isActive()) << "the background restarts the clock";

    survoler(controle);
    // Moves again by one pixel, for the same reason as on the background.
    survoler(controle, controle->rect().center() + QPoint(1, 1));
    EXPECT_EQ(form->Label1[5]->text(), GetParam().indication(*form));
    EXPECT_FALSE(form->Timer4.isActive()) << "the clock would overwrite the hint at its next tick";

    // Leaving the control for the background restarts the clock.
    survoler(form->Picture1, fond);
    EXPECT_TRUE(form->Timer4.isActive());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, HintOnTheStatusLine,
    ::testing::Values(
        CasSurvol{"QuitButton", [](Form1& f) -> QWidget* { return f.Label1[0]; },
                  [](Form1&) { return QStringLiteral("Quitter Pedavin"); }},
        CasSurvol{"UserHelp", [](Form1& f) -> QWidget* { return f.Label12; },
                  [](Form1&) { return QStringLiteral("Afficher l'aide pour l'utilisateur"); }},
        CasSurvol{"DocumentToggle", [](Form1& f) -> QWidget* { return f.Label16[0]; },
                  [](Form1&) { return QStringLiteral("Afficher le document en permanence ou au passage de la souris"); }},
        CasSurvol{"LessonTree", [](Form1& f) -> QWidget* { return f.treeview1->viewport(); },
                  [](Form1& f) { return f.emplacementCours; }}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(MainWindowTest, StopEverythingShowsTheHandPointer)
{
    charger();
    // The stop control shows the same hand cursor as the quit button, not the arrow.
    EXPECT_NE(form->Label3_6->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form->Label3_6->cursor().shape(), form->Label1[0]->cursor().shape());
}

TEST_F(MainWindowTest, DocumentToggleHintSuppressesTheSwitchHint)
{
    charger();
    form->Label16_MouseMove(0);
    // Hovering the document toggle raises survolSignale to 3.
    EXPECT_EQ(form->survolSignale, 3);
    EXPECT_EQ(form->Label1[5]->text(), QStringLiteral("Afficher le document en permanence ou au passage de la souris"));
    form->Label1_MouseMove(2);
    // At that value, button 2 shows its usual hint and not a one-time switch hint.
    EXPECT_EQ(form->Label1[5]->text(), QStringLiteral("Basculer dans un logiciel externe."));
}

TEST_F(MainWindowTest, ActivationShowsTheLearnerOnceNamed)
{
    charger();
    form->Form_Activate();
    // With no learner named, the label stays empty.
    EXPECT_EQ(form->Label24[8]->text(), QString());
    EXPECT_TRUE(form->Timer1.isActive());
    etat().apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    form->Form_Activate();
    // The three identity fields are joined by single spaces.
    EXPECT_EQ(form->Label24[8]->text(), QStringLiteral("Martin Léa Lyon"));
}

TEST_F(MainWindowTest, LearnerIdentityIsDrawnOverTheTree)
{
    charger();
    form->setGeometry(0, 0, form1::largeurImage, form1::hauteurImage);
    form->Picture1->move(0, 0);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRect place = form->Label24[8]->geometry();
    // The label's area lies over the tree, so seeing the name on screen shows the label is drawn
    // above the tree.
    ASSERT_TRUE(place.intersects(form->treeview1->geometry())) << "the label lies over the tree's area";
    // The label's area is grabbed before and after the name is set, and the two images are
    // compared.
    const QImage sansNom = form->Picture1->grab(place).toImage();

    etat().apprenant = {QStringLiteral("Martin"), QStringLiteral("Léa"), QStringLiteral("Lyon")};
    form->Form_Activate();
    const QImage avecNom = form->Picture1->grab(place).toImage();
    EXPECT_TRUE(avecNom != sansNom) << "the name must be seen, not hidden under the tree";
}

namespace {
// Ticks the reminder timer n times; returns the tick numbers (1-based) at
// which the reminder showed (answered "later") and at which the journal was saved.
struct Ticks
{
    std::vector<int> rappels, sauvegardes;
};
Ticks tourner(Form1& f, ServicesFactices& s, int n)
{
    Ticks t;
    int courant = 0;
    for (int i = 0; i < n; ++i)
        s.modal->ensuite([&](QDialog& d) {
            t.rappels.push_back(courant);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Enregistrer le journal de formation"));
            cliquer(dynamic_cast<PREVENIR&>(d).command2);
        });
    for (courant = 1; courant <= n; ++courant) {
        // A save is detected as a rise in the count of journal writes across one tick.
        const int avant = sauvegardesJournal(*s.disque);
        f.Timer3_Timer();
        if (sauvegardesJournal(*s.disque) > avant)
            t.sauvegardes.push_back(courant);
    }
    return t;
}
} // namespace

TEST_F(MainWindowTest, ReminderAfterElevenTicksThenEveryTen)
{
    charger();
    form->showMaximized();
    const Ticks t = tourner(*form, services_, 32);
    // With the counter at 10, one tick shows the reminder and leaves it at 1, as the silencing
    // test checks. From 0 the first reminder comes at tick 11, and each later one needs ten more
    // ticks: 21, then 31.
    EXPECT_EQ(t.rappels, (std::vector<int>{11, 21, 31}));
    // No journal file is set, so nothing can be saved.
    EXPECT_TRUE(t.sauvegardes.empty());
    EXPECT_TRUE(form->Timer3.isActive());
    EXPECT_EQ(etat().rappelJournal, VRAI);
}

TEST_F(MainWindowTest, NoReminderWhenSwitchedOffOrNotMaximised)
{
    charger();
    etat().rappelJournal = FAUX;
    form->showMaximized();
    EXPECT_TRUE(tourner(*form, services_, 15).rappels.empty());
    etat().rappelJournal = VRAI;
    // The counter is cleared so the second half starts from the same place, with only the window
    // state changed.
    etat().compteurTops = 0;
    form->showNormal();
    EXPECT_TRUE(tourner(*form, services_, 15).rappels.empty());
}

TEST_F(MainWindowTest, ReminderCanBeSilencedOrOpenTheJournalScreen)
{
    charger();
    form->showMaximized();
    // The next tick reaches the reminder.
    etat().compteurTops = 10;
    modal.ensuite([](QDialog& d) {
        auto& rappel = dynamic_cast<PREVENIR&>(d);
        rappel.Check1->setChecked(true);
        // command1, with the box checked, turns the reminder off and opens the journal screen,
        // which the next callback closes.
        cliquer(rappel.command1);
    });
    modal.ensuite([](QDialog& d) { dynamic_cast<Form6&>(d).Label1_Click(3); });
    form->Timer3_Timer();
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].classe, QStringLiteral("Form6"));
    EXPECT_EQ(etat().rappelJournal, FAUX) << "Ne plus afficher ce message";
    // Even when the reminder opens the journal screen, the counter is left at 1.
    EXPECT_EQ(etat().compteurTops, 1);
}

TEST_F(MainWindowTest, AutomaticSaveAtTheSeventhTickThenEverySix)
{
    charger();
    form->showMaximized();
    etat().fichierJournal = programme.chemin(QStringLiteral("j.rap"));
    Ticks t = tourner(*form, services_, 20);
    // Saves need a journal file. The first comes at tick 7, and after each save six more ticks are
    // needed: 13, 19.
    EXPECT_EQ(t.sauvegardes, (std::vector<int>{7, 13, 19}));
    EXPECT_TRUE(t.rappels.empty());
    EXPECT_TRUE(QFile::exists(programme.chemin(QStringLiteral("j.rap"))));
    // The save leaves a ".tmp" file beside the journal.
    EXPECT_TRUE(QFile::exists(programme.chemin(QStringLiteral("j.tmp"))));

    etat().sauvegardeAuto = FAUX;
    etat().compteurTops = 0;
    EXPECT_TRUE(tourner(*form, services_, 20).sauvegardes.empty());
}

// A failing automatic save says nothing and tries again at the next tick.
TEST_F(MainWindowTest, FailedAutomaticSaveIsSilentAndRetriedAtTheNextTick)
{
    charger();
    form->showMaximized();
    etat().fichierJournal = programme.chemin(QStringLiteral("j.rap"));
    // A 10-byte limit makes the fake disk fail the write.
    services_.disque->limiteOctets = 10;
    // The next tick is the save tick.
    etat().compteurTops = 6;
    form->Timer3_Timer();
    EXPECT_TRUE(modal.vues.empty());
    EXPECT_FALSE(QFile::exists(etat().fichierJournal));
    // -1 lifts the limit.
    services_.disque->limiteOctets = -1;
    form->Timer3_Timer();
    EXPECT_TRUE(QFile::exists(etat().fichierJournal));
    // The counter is reset only by the save that succeeded, which is why the next tick tried
    // again.
    EXPECT_EQ(etat().compteurTops, 1);
}

TEST_F(MainWindowTest, HelpProgramStartsFromTheProgramFolder)
{
    charger();
    // The help program is looked up in this folder, with no arguments.
    definirDossierProgramme(QStringLiteral("/prog"));
    form->Label12_Click();
    ASSERT_EQ(services_.lanceur->demarres.size(), 1u);
    EXPECT_EQ(services_.lanceur->demarres[0].programme, QStringLiteral("/prog/Aide"));
    EXPECT_TRUE(services_.lanceur->demarres[0].arguments.isEmpty());
    services_.lanceur->reussite = false; // a missing help program fails silently
    form->Label12_Click();
    // A failed launch shows no box and leaves no busy cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Cleared so that later tests use the default program folder.
    definirDossierProgramme(QString());
}
