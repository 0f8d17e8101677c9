// The document panel on the main window: pages, indicator, tooltips, printing
// questions and reports, display mode, exercise document, broken files.
#include "AffichageQt.h"
#include "FabriquePdf.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/fenetres/ZoneCliquable.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/VisionneusePdf.h"

#include <QDir>
#include <QMessageBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace panneaupdf;

namespace {
// Printer name the tests expect whenever they do not set one on the fake print service.
const QString laser = QStringLiteral("Laser-Atelier");
const QString titreLecon = QStringLiteral("Tableur - Ouvrir LibreOffice Calc");

// The question keeps its carriage returns and padding spaces because whole message texts are
// compared.
QString questionPage(int page, const QString& imprimante)
{
    return QStringLiteral("Souhaitez-vous  imprimer \r              la page %1\r sur %2 ?").arg(page).arg(imprimante);
}
QString questionDocument(int pages)
{
    return QStringLiteral("Le document complet comporte %1 pages \r Souhaitez-vous l'imprimer intégralement ?").arg(pages);
}
QString infobullePage(int page, const QString& imprimante)
{
    return QStringLiteral("Imprime la page %1 sur %2").arg(page).arg(imprimante);
}
// The double space before the page count is part of the expected tooltip.
QString infobulleDocument(int pages, const QString& imprimante)
{
    return QStringLiteral("Imprimer le document de  %1 page(s) sur %2").arg(pages).arg(imprimante);
}

// Each test gets a fresh state, a temporary folder, fake services and a panel with its startup
// tooltips; the panel stays hidden unless a test shows it.
struct PanneauTest : ::testing::Test
{
    void SetUp() override
    {
        reinitialiserEtat();
        ASSERT_TRUE(dossier.isValid());
        panneau = std::make_unique<PanneauDocument>();
        panneau->titreTache = [] { return titreLecon; };
        panneau->infobullesDemarrage();
    }
    // Files are kept per page count, so a second call with the same count returns the same file;
    // the unreadable-file cases use this to truncate the good document.
    QString document(int pages)
    {
        const QString chemin = dossier.filePath(QStringLiteral("doc%1.pdf").arg(pages));
        if (!QFile::exists(chemin))
            fabriquerPdf(chemin, pages);
        return chemin;
    }
    void charger(const QString& chemin)
    {
        // The panel reads the document path from the shared state, so it must be set before
        // chargePDF.
        etat().cheminDocument = chemin;
        panneau->chargePDF();
    }
    void clic(int bouton) { panneau->Label22_Click(bouton); }
    // Toolbar zones are indexed by the same button numbers that clic uses.
    QString infobulle(int bouton) const { return panneau->Label22[size_t(bouton)]->toolTip(); }

    QTemporaryDir dossier;
    // Declared before the two references below, which are initialised from it.
    ServicesFactices services_;
    FausseImpression& imprimante = *services_.impression;
    ExecuteurScripte& modal = *services_.modal;
    std::unique_ptr<PanneauDocument> panneau;
};
} // namespace

// ---------------------------------------------------------------- navigation

struct CasNavigation
{
    const char* nom;
    int pages;
    int depart;
    int bouton;
    int attendue;
};

class Navigation : public PanneauTest, public ::testing::WithParamInterface<CasNavigation>
{};

TEST_P(Navigation, StaysWithinTheDocument)
{
    const auto& c = GetParam();
    charger(document(c.pages));
    panneau->allerPage(c.depart);
    clic(c.bouton);
    EXPECT_EQ(panneau->pageCourante, c.attendue);
    EXPECT_EQ(panneau->PDFV1->page(), c.attendue);
    // The load writes the long form "Page 1 sur N"; any move writes the short form, e.g. from 3 of
    // 5 forward gives "4 sur 5". Staying on page 1 keeps the long form.
    const bool aBouge = c.depart != 1 || c.attendue != 1;
    EXPECT_EQ(panneau->Label21->text(), aBouge ? QStringLiteral("%1 sur %2").arg(c.attendue).arg(c.pages)
                                               : QStringLiteral("Page 1 sur %1").arg(c.pages));
}

// Moves stop at the first and last pages, a one-page document cannot move, and a fit mode keeps
// the page.
INSTANTIATE_TEST_SUITE_P(
    Boutons, Navigation,
    ::testing::Values(CasNavigation{"PreviousOnFirstPage", 5, 1, PagePrecedente, 1},
                      CasNavigation{"NextOnLastPage", 5, 5, PageSuivante, 5},
                      CasNavigation{"NextFromTheMiddle", 5, 3, PageSuivante, 4},
                      CasNavigation{"PreviousFromTheMiddle", 5, 3, PagePrecedente, 2},
                      CasNavigation{"FirstPage", 5, 4, PremierePage, 1},
                      CasNavigation{"LastPage", 5, 2, DernierePage, 5},
                      CasNavigation{"NextOnAOnePageDocument", 1, 1, PageSuivante, 1},
                      CasNavigation{"FitModeKeepsThePage", 5, 3, AuMieux, 3}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(PanneauTest, GoToPageOutsideTheDocumentDoesNothing)
{
    charger(document(5));
    panneau->allerPage(3);
    // Zero, negative and past-the-end requests all leave page 3 in place.
    for (int n : {0, -1, 6, 1000}) {
        panneau->allerPage(n);
        EXPECT_EQ(panneau->pageCourante, 3) << n;
        EXPECT_EQ(panneau->PDFV1->page(), 3) << n;
    }
}

// ----------------------------------------------------------------- indicator

TEST_F(PanneauTest, IndicatorAfterALoadAndAfterPageEvents)
{
    charger(document(12));
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("Page 1 sur 12"));
    EXPECT_EQ(panneau->nombrePages, 12);
    EXPECT_EQ(panneau->pageCourante, 1);
    EXPECT_TRUE(panneau->documentCharge);

    // A page event from the viewer switches the indicator to the short form.
    panneau->PDFV1_OnPage(3);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("3 sur 12"));
    EXPECT_EQ(panneau->pageCourante, 3);

    // A page 0 from the viewer is ignored.
    panneau->PDFV1_OnPage(0);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("3 sur 12"));
    EXPECT_EQ(panneau->pageCourante, 3);
}

TEST_F(PanneauTest, ViewerScrolledToTheNextPageUpdatesTheIndicator)
{
    charger(document(12));
    panneau->show();
    QScrollBar* barre = panneau->PDFV1->verticalScrollBar();
    barre->setValue(barre->maximum());
    // With page 1 scrolled to its end, one wheel notch down (angle -120) carries the viewer onto
    // page 2.
    QWheelEvent molette(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(panneau->PDFV1->viewport(), &molette);
    EXPECT_EQ(panneau->pageCourante, 2);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("2 sur 12"));
}

// Loading another document goes back to page 1 and rebuilds the whole-document tooltip with the
// new page count.
TEST_F(PanneauTest, ReloadGoesBackToPageOne)
{
    charger(document(12));
    panneau->allerPage(7);
    charger(document(3));
    EXPECT_EQ(panneau->pageCourante, 1);
    EXPECT_EQ(panneau->PDFV1->page(), 1);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("Page 1 sur 3"));
    EXPECT_EQ(infobulleDocument(3, laser), infobulle(ImprimerTout));
}

// ------------------------------------------------------------------ tooltips

TEST_F(PanneauTest, StartUpTooltips)
{
    // Expected tooltips in button order 0 to 9, as the startup call sets them before any document
    // is loaded.
    const std::array<const char*, 10> attendues{
        "Première page", "Page précédente", "Page suivante", "Dernière page",
        "Voir le document sur sa hauteur", "Voir le document en pleine largeur", "Voir le document au mieux",
        "Imprimer la page affichée", "Imprimer tout le document", "Choisir l'imprimante"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(infobulle(i), QString::fromUtf8(attendues[size_t(i)])) << i;
    EXPECT_EQ(panneau->Label23[3]->toolTip(), QStringLiteral("Lance le document dans le Reader par défaut"));
}

// The page tooltip follows every move; a fit-mode click changes neither print tooltip.
TEST_F(PanneauTest, PrintTooltipsFollowThePage)
{
    charger(document(12));
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(1, laser));
    EXPECT_EQ(infobulle(ImprimerTout), infobulleDocument(12, laser));
    for (int i = 0; i < 3; ++i)
        clic(PageSuivante);
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(4, laser));
    clic(DernierePage);
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(12, laser));
    clic(SurSaHauteur);
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(12, laser));
    EXPECT_EQ(infobulle(ImprimerTout), infobulleDocument(12, laser));
}

TEST_F(PanneauTest, PrinterChosenInTheDialogueIsNamedAndUsed)
{
    charger(document(12));
    clic(PageSuivante);
    // The fake dialogue returns this printer name as the user's choice.
    imprimante.choixDialogue = QStringLiteral("Jet-Accueil");
    clic(ChoisirImprimante);
    // The dialogue opens once, titled for the teaching document.
    EXPECT_EQ(imprimante.titresDialogue, QStringList{QStringLiteral("Imprimer le document pédagogique")});
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(2, QStringLiteral("Jet-Accueil")));
    EXPECT_EQ(infobulle(ImprimerTout), infobulleDocument(12, QStringLiteral("Jet-Accueil")));

    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    // The printer chosen in the dialogue is named in the question and used for the job.
    clic(ImprimerPage);
    ASSERT_EQ(imprimante.taches.size(), 1u);
    EXPECT_EQ(imprimante.taches[0].imprimante, QStringLiteral("Jet-Accueil"));
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[0].texte, questionPage(2, QStringLiteral("Jet-Accueil")));
}

TEST_F(PanneauTest, CancelledPrinterDialogueChangesNothing)
{
    charger(document(4));
    // An empty choice stands for a cancelled dialogue.
    imprimante.choixDialogue.clear();
    clic(ChoisirImprimante);
    EXPECT_EQ(imprimante.titresDialogue.size(), 1);
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(1, laser));
    // Cancelling shows no message box.
    EXPECT_TRUE(modal.vues.empty());
}

// A "Non" to a print question, and a failed whole-document print, leave the
// tooltips as they were: a printer change behind the panel's back shows it.
struct CasRafraichissement
{
    const char* nom;
    int bouton;
    QStringList reponses;
    bool accepte;
    bool rafraichies;
};

class RafraichissementInfobulles : public PanneauTest, public ::testing::WithParamInterface<CasRafraichissement>
{};

// The fake printer changes behind the panel's back; the page tooltip shows the new name only when
// the clicked path refreshed the tooltips.
TEST_P(RafraichissementInfobulles, FollowTheAnswer)
{
    const auto& c = GetParam();
    charger(document(6));
    imprimante.imprimante = QStringLiteral("Nouvelle");
    imprimante.accepte = c.accepte;
    for (const auto& r : c.reponses)
        modal.repondre(r);
    clic(c.bouton);
    // Every queued answer must be used, so a missing or extra box fails the test.
    EXPECT_EQ(modal.restantes(), 0);
    EXPECT_EQ(infobulle(ImprimerPage), infobullePage(1, c.rafraichies ? QStringLiteral("Nouvelle") : laser));
}

// Refreshed after a printed or refused page job and after a printed document; kept after a "Non"
// and after a failed whole-document print.
INSTANTIATE_TEST_SUITE_P(
    Impression, RafraichissementInfobulles,
    ::testing::Values(CasRafraichissement{"PageAnsweredNo", ImprimerPage, {"Non"}, true, false},
                      CasRafraichissement{"PageAnsweredYes", ImprimerPage, {"Oui", "Ok"}, true, true},
                      CasRafraichissement{"PageWithoutPrinter", ImprimerPage, {"Oui", "Ok"}, false, true},
                      CasRafraichissement{"DocumentAnsweredNo", ImprimerTout, {"Non"}, true, false},
                      CasRafraichissement{"DocumentPrinted", ImprimerTout, {"Oui", "Ok"}, true, true},
                      CasRafraichissement{"DocumentFailed", ImprimerTout, {"Oui", "Ok"}, false, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// ------------------------------------------------------------------ printing

struct Boite
{
    // One expected message box, compared field by field with what the scripted modal recorded.
    QString titre;
    QString texte;
    int icone;
    int boutons;
};

struct CasImpression
{
    const char* nom;
    int pages;
    int page;              // page shown when the button is clicked
    int bouton;
    // An empty name makes the fake service act as having no printer.
    QString imprimante;    // "" = no printer
    QStringList reponses;
    std::vector<Boite> boites;
    std::vector<QList<int>> taches;
};

class ImpressionPanneau : public PanneauTest, public ::testing::WithParamInterface<CasImpression>
{};

TEST_P(ImpressionPanneau, AsksPrintsAndReports)
{
    const auto& c = GetParam();
    imprimante.imprimante = c.imprimante;
    charger(document(c.pages));
    panneau->allerPage(c.page);
    for (const auto& r : c.reponses)
        modal.repondre(r);
    clic(c.bouton);

    // The number of boxes shows which path ran: a question only, or a question then a report.
    ASSERT_EQ(modal.vues.size(), c.boites.size());
    for (size_t i = 0; i < c.boites.size(); ++i) {
        EXPECT_EQ(modal.vues[i].titre, c.boites[i].titre) << i;
        EXPECT_EQ(modal.vues[i].texte, c.boites[i].texte) << i;
        EXPECT_EQ(modal.vues[i].icone, c.boites[i].icone) << i;
        EXPECT_EQ(modal.vues[i].boutons, c.boites[i].boutons) << i;
    }
    // One job per "Oui"; each holds the expected page list, the lesson title and the printer in
    // use.
    ASSERT_EQ(imprimante.taches.size(), c.taches.size());
    for (size_t i = 0; i < c.taches.size(); ++i) {
        EXPECT_EQ(imprimante.taches[i].pages, c.taches[i]);
        EXPECT_EQ(imprimante.taches[i].titre, titreLecon);
        EXPECT_EQ(imprimante.taches[i].imprimante, c.imprimante);
    }
    // The learner stays on the page.
    EXPECT_EQ(panneau->pageCourante, c.page);
    EXPECT_EQ(panneau->PDFV1->page(), c.page);
}

namespace {
const Boite transmisePage{QStringLiteral(" Impression transmise"),
                          QStringLiteral("La page a été transmise à l'imprimante, Laser-Atelier, patientez !"), 0, 1};
const Boite transmisDocument{QStringLiteral(" Impression transmise"),
                             QStringLiteral("Le document a été transmis à l'imprimante, Laser-Atelier, patientez !"), 0,
                             1};
const Boite pasDImprimante{QStringLiteral(" Impression"), QStringLiteral("Pas d'imprimante disponible"), 0, 1};
Boite demandePage(int page, const QString& imp = laser) { return {QStringLiteral(" Imprimer"), questionPage(page, imp), 2, 3}; }
Boite demandeDocument(int pages) { return {QStringLiteral(" Imprimer"), questionDocument(pages), 2, 3}; }
} // namespace

// A one-page document asks the page question even from the whole-document button. Without a
// printer the job is still handed to the service, and the report then says no printer is
// available.
INSTANTIATE_TEST_SUITE_P(
    Questions, ImpressionPanneau,
    ::testing::Values(
        CasImpression{"ShownPageYes", 12, 4, ImprimerPage, laser, {"Oui", "Ok"}, {demandePage(4), transmisePage}, {{4}}},
        CasImpression{"ShownPageNo", 12, 4, ImprimerPage, laser, {"Non"}, {demandePage(4)}, {}},
        CasImpression{"WholeDocumentYes", 3, 2, ImprimerTout, laser, {"Oui", "Ok"},
                      {demandeDocument(3), transmisDocument}, {{1, 2, 3}}},
        CasImpression{"WholeDocumentNo", 3, 2, ImprimerTout, laser, {"Non"}, {demandeDocument(3)}, {}},
        CasImpression{"OnePageDocumentAsksForThePage", 1, 1, ImprimerTout, laser, {"Oui", "Ok"},
                      {demandePage(1), transmisePage}, {{1}}},
        CasImpression{"OnePageDocumentAnsweredNo", 1, 1, ImprimerTout, laser, {"Non"}, {demandePage(1)}, {}},
        CasImpression{"ShownPageWithoutPrinter", 5, 5, ImprimerPage, "", {"Oui", "Ok"},
                      {demandePage(5, ""), pasDImprimante}, {{5}}},
        CasImpression{"WholeDocumentWithoutPrinter", 5, 3, ImprimerTout, "", {"Oui", "Ok"},
                      {demandeDocument(5), pasDImprimante}, {{1, 2, 3, 4, 5}}}),
    [](const auto& i) { return std::string(i.param.nom); });

// A service that refuses the job gets the same report as having no printer.
TEST_F(PanneauTest, PrinterRefusingTheJobIsReportedAsNoPrinter)
{
    imprimante.accepte = false;
    charger(document(2));
    modal.repondre(QStringLiteral("Oui"));
    modal.repondre(QStringLiteral("Ok"));
    clic(ImprimerPage);
    ASSERT_EQ(modal.vues.size(), 2u);
    EXPECT_EQ(modal.vues[1].texte, QStringLiteral("Pas d'imprimante disponible"));
    EXPECT_EQ(modal.vues[1].titre, QStringLiteral(" Impression"));
}

// ----------------------------------------------------------------- bad input

struct CasFichier
{
    const char* nom;
    // Builds a bad file in the folder; the second argument is a valid four-page document, used by
    // the truncation case.
    std::function<QString(const QDir&, const QString& valide)> fabriquer;
};

class FichierIllisible : public PanneauTest, public ::testing::WithParamInterface<CasFichier>
{};

TEST_P(FichierIllisible, LeavesThePanelEmpty)
{
    // A good document first: the bad one must not leave it on show.
    charger(document(4));
    // A good document on page 3 first, so any state left from it would show in the checks below.
    panneau->allerPage(3);
    const QString chemin = GetParam().fabriquer(QDir(dossier.path()), document(4));
    charger(chemin);

    EXPECT_FALSE(panneau->documentCharge);
    EXPECT_EQ(panneau->nombrePages, 0);
    EXPECT_EQ(panneau->PDFV1->nombrePages(), 0);
    EXPECT_EQ(panneau->PDFV1->page(), 0);
    // The indicator keeps its long form with a count of zero.
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("Page 1 sur 0"));
    EXPECT_EQ(infobulle(ImprimerTout), infobulleDocument(0, laser));

    // Navigation and fit modes do nothing; each print button says why it
    // prints nothing, and prints nothing.
    modal.repondre(QStringLiteral("Ok"));
    modal.repondre(QStringLiteral("Ok"));
    // Buttons 0 to 8 cover navigation, the fit modes and both print buttons; button 9, the printer
    // choice, is left out.
    for (int b = 0; b < 9; ++b) {
        clic(b);
        EXPECT_EQ(panneau->PDFV1->page(), 0) << b;
    }
    // A missing path and a file that cannot be opened give different reasons.
    const QString raison = chemin.isEmpty()
                               ? QStringLiteral("Aucun document à imprimer.")
                               : QStringLiteral("Le document n'a pas pu être ouvert : il ne peut pas être imprimé.");
    ASSERT_EQ(modal.vues.size(), 2u);
    for (const auto& v : modal.vues) {
        EXPECT_EQ(v.texte, raison);
        EXPECT_EQ(v.titre, QStringLiteral(" Impression"));
        EXPECT_EQ(v.icone, 0);
        EXPECT_EQ(v.boutons, 1);
    }
    EXPECT_TRUE(imprimante.taches.empty());

    panneau->show();
    // The emptied panel must still paint.
    const QImage vue = panneau->grab().toImage();
    EXPECT_FALSE(vue.isNull());
}

// Covers a missing file, an empty one, a truncated one, an encrypted one, text named as a PDF, a
// folder named as a PDF and no path at all.
INSTANTIATE_TEST_SUITE_P(
    Documents, FichierIllisible,
    ::testing::Values(
        CasFichier{"Missing", [](const QDir& d, const QString&) { return d.filePath(QStringLiteral("absent.pdf")); }},
        CasFichier{"Empty",
                   [](const QDir& d, const QString&) { return ecrireFichier(d.filePath(QStringLiteral("vide.pdf")), {}); }},
        CasFichier{"Truncated",
                   [](const QDir& d, const QString& v) { return fabriquerTronque(d.filePath(QStringLiteral("coupe.pdf")), v); }},
        CasFichier{"Encrypted",
                   [](const QDir& d, const QString&) { return fabriquerChiffre(d.filePath(QStringLiteral("chiffre.pdf"))); }},
        CasFichier{"NotAPdf",
                   [](const QDir& d, const QString&) {
                       return ecrireFichier(d.filePath(QStringLiteral("texte.pdf")), "Ceci n'est pas un PDF.\r\n");
                   }},
        CasFichier{"AFolder",
                   [](const QDir& d, const QString&) {
                       d.mkpath(QStringLiteral("dossier.pdf"));
                       return d.filePath(QStringLiteral("dossier.pdf"));
                   }},
        CasFichier{"NoDocument", [](const QDir&, const QString&) { return QString(); }}),
    [](const auto& i) { return std::string(i.param.nom); });

// -------------------------------------------------------------- display mode

enum class Geste { BoutonMode, SurvolZone, SurvolArbre, ActivationLecon };

struct CasAffichage
{
    const char* nom;
    bool document;
    const char* mode;
    bool visibleAvant;
    Geste geste;
    bool animationVisible;
    bool visibleApres;
    const char* modeApres;
};

class ModeAffichage : public PanneauTest, public ::testing::WithParamInterface<CasAffichage>
{};

TEST_P(ModeAffichage, RevealAndHideRules)
{
    const auto& c = GetParam();
    charger(document(5));
    panneau->allerPage(3);
    // Clearing the path after loading leaves the viewer filled while the state holds no document.
    if (!c.document)
        etat().cheminDocument.clear();
    panneau->modeAffichage = QString::fromLatin1(c.mode);
    panneau->setVisible(c.visibleAvant);

    switch (c.geste) {
    case Geste::BoutonMode:
        // The mode button plays a click and sets sonAutorise to FAUX.
        panneau->basculerModeAffichage();
        EXPECT_EQ(services_.son->joues.size(), 1);
        EXPECT_TRUE(services_.son->joues.value(0).endsWith(QStringLiteral("clic.wav")));
        EXPECT_EQ(etat().sonAutorise, FAUX);
        // With a document the mode button reloads it: back to page 1.
        EXPECT_EQ(panneau->pageCourante, c.document ? 1 : 3);
        break;
    case Geste::SurvolZone:
        panneau->survolZone(c.animationVisible);
        break;
    case Geste::SurvolArbre:
        panneau->masquerAuPassage();
        break;
    case Geste::ActivationLecon:
        panneau->afficherSelonMode();
        break;
    }
    // Visibility is read through isHidden because the panel has no shown parent.
    EXPECT_EQ(!panneau->isHidden(), c.visibleApres);
    EXPECT_EQ(panneau->modeAffichage, QString::fromLatin1(c.modeApres));
}

// The button switches the mode and visibility only when there is a document. Hovering the zone
// reveals the panel only with a document and an animation visible, and keeps the mode. The tree
// hides it only in mode off, and activating a lesson shows it only in mode on.
INSTANTIATE_TEST_SUITE_P(
    Regles, ModeAffichage,
    ::testing::Values(
        CasAffichage{"ButtonWithoutDocumentOnlyClicks", false, "off", false, Geste::BoutonMode, true, false, "off"},
        CasAffichage{"ButtonOffToOnShows", true, "off", false, Geste::BoutonMode, true, true, "on"},
        CasAffichage{"ButtonOnToOffHides", true, "on", true, Geste::BoutonMode, true, false, "off"},
        CasAffichage{"ZoneRevealsWithAnAnimation", true, "off", false, Geste::SurvolZone, true, true, "off"},
        CasAffichage{"ZoneWithoutAnimationDoesNothing", true, "off", false, Geste::SurvolZone, false, false, "off"},
        CasAffichage{"ZoneWithoutDocumentNeverReveals", false, "off", false, Geste::SurvolZone, true, false, "off"},
        CasAffichage{"TreeHidesInModeOff", true, "off", true, Geste::SurvolArbre, true, false, "off"},
        CasAffichage{"TreeLeavesItInModeOn", true, "on", true, Geste::SurvolArbre, true, true, "on"},
        CasAffichage{"LessonShowsInModeOn", true, "on", false, Geste::ActivationLecon, true, true, "on"},
        CasAffichage{"LessonLeavesItHiddenInModeOff", true, "off", false, Geste::ActivationLecon, true, false, "off"}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(PanneauTest, HiddenAtStartInModeOff)
{
    EXPECT_TRUE(panneau->isHidden());
    // The panel starts hidden, in mode off.
    EXPECT_EQ(panneau->modeAffichage, QStringLiteral("off"));
}

// Loading neither shows nor hides the panel.
TEST_F(PanneauTest, LoadLeavesVisibilityAlone)
{
    charger(document(2));
    EXPECT_TRUE(panneau->isHidden());
    panneau->show();
    charger(document(3));
    EXPECT_FALSE(panneau->isHidden());
}

// ----------------------------------------------- default application, exercise

// What the desktop is asked to open: the lesson's PDF inside the course
// folder, and nothing a medium could slip in its place.
struct CasOuverture
{
    const char* nom;
    // Makes the document under the course folder (COURS) of `dossier`; gives
    // the path the lesson names.
    std::function<QString(PanneauTest&)> document;
    bool ouvert;
};

class Ouverture : public PanneauTest, public ::testing::WithParamInterface<CasOuverture>
{};

TEST_P(Ouverture, OpensOnlyTheLessonsPdfInsideTheCourse)
{
    // The course folder is COURS inside the temporary folder, with a textes subfolder for the
    // lesson documents.
    etat().lecteurCours = dossier.path();
    etat().dossierCours = QStringLiteral("COURS");
    QDir(dossier.path()).mkpath(QStringLiteral("COURS/textes"));
    const QString chemin = GetParam().document(*this);
    etat().cheminDocument = chemin;
    panneau->Label23_Click(0);
    // Button 0 must not open anything.
    EXPECT_TRUE(services_.lanceur->ouverts.isEmpty()) << "only the fourth button opens";
    panneau->Label23_Click(3);
    EXPECT_EQ(services_.lanceur->ouverts, GetParam().ouvert ? QStringList{chemin} : QStringList{});
}

QString dansTextes(PanneauTest& t, const char* nom) { return t.dossier.filePath(QStringLiteral("COURS/textes/") + QString::fromUtf8(nom)); }

// A lowercase or uppercase PDF extension inside the course opens. A missing file, a folder, a link
// to a file outside the course, a PDF outside the course and a non-PDF file do not.
INSTANTIATE_TEST_SUITE_P(
    Bureau, Ouverture,
    ::testing::Values(
        CasOuverture{"LessonPdf", [](PanneauTest& t) { return fabriquerPdf(dansTextes(t, "C01L01-Leçon.pdf"), 2); }, true},
        CasOuverture{"UpperCaseExtension", [](PanneauTest& t) { return fabriquerPdf(dansTextes(t, "C01L01-A.PDF"), 1); }, true},
        CasOuverture{"NoDocument", [](PanneauTest&) { return QString(); }, false},
        CasOuverture{"Missing", [](PanneauTest& t) { return dansTextes(t, "C01L01-Absent.pdf"); }, false},
        CasOuverture{"FolderNamedAsPdf",
                     [](PanneauTest& t) {
                         QDir().mkpath(dansTextes(t, "C01L01-Dossier.pdf"));
                         return dansTextes(t, "C01L01-Dossier.pdf");
                     },
                     false},
        CasOuverture{"LinkLeavingTheCourse",
                     [](PanneauTest& t) {
                         const QString lien = dansTextes(t, "C01L01-Lien.pdf");
                         QFile::link(t.document(2), lien);
                         return lien;
                     },
                     false},
        CasOuverture{"PdfOutsideTheCourse", [](PanneauTest& t) { return t.document(2); }, false},
        CasOuverture{"NotAPdf",
                     [](PanneauTest& t) { return ecrireFichier(dansTextes(t, "lancer.sh"), "#!/bin/sh\n"); },
                     false}),
    [](const auto& i) { return std::string(i.param.nom); });

struct CasExercice
{
    const char* nom;
    const char* cle;
    bool fichierPresent;
    bool lanceurAccepte;
    bool notice;
    bool lienHorsCours = false; // the drawing is a link to a file outside the course
};

class Exercice : public PanneauTest, public ::testing::WithParamInterface<CasExercice>
{};

TEST_P(Exercice, OpensTheDrawingOrSaysThereIsNone)
{
    const auto& c = GetParam();
    etat().lecteurCours = dossier.path();
    etat().dossierCours = QStringLiteral("COURS");
    // The drawing is looked for as COURS/exercices/textes/<lesson key>.odg.
    const QString textes = dossier.filePath(QStringLiteral("COURS/exercices/textes"));
    QDir().mkpath(textes);
    const QString odg = textes + QStringLiteral("/C01L02.odg");
    if (c.fichierPresent)
        ecrireFichier(odg, "odg");
    if (c.lienHorsCours)
        QFile::link(ecrireFichier(dossier.filePath(QStringLiteral("ailleurs.odg")), "odg"), odg);
    etat().cleLecon = QString::fromLatin1(c.cle);
    services_.lanceur->reussite = c.lanceurAccepte;
    int arrets = 0;
    // The animation must be stopped exactly once in every case, notice or not.
    panneau->arreterAnimation = [&] { ++arrets; };
    // The notice handler checks the message text, then accepts the box.
    if (c.notice)
        modal.ensuite([](QDialog& d) {
            auto* boite = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(boite, nullptr);
            EXPECT_EQ(boite->text(), QStringLiteral("Aucun exercice n'est disponible pour cette animation"));
            d.accept();
        });

    panneau->Label18_Click();

    EXPECT_EQ(arrets, 1);
    EXPECT_EQ(modal.vues.size(), c.notice ? 1u : 0u);
    EXPECT_EQ(modal.restantes(), 0);
    // When the file is there the open is attempted, even if the desktop then refuses it and the
    // notice follows.
    if (c.fichierPresent && !QString::fromLatin1(c.cle).isEmpty())
        EXPECT_EQ(services_.lanceur->ouverts, QStringList{odg});
}

// The notice shows for a missing drawing, a refused open, an empty lesson key and a link leaving
// the course.
INSTANTIATE_TEST_SUITE_P(
    Dessin, Exercice,
    ::testing::Values(CasExercice{"Present", "C01L02", true, true, false},
                      CasExercice{"Missing", "C01L02", false, true, true},
                      CasExercice{"RefusedByTheDesktop", "C01L02", true, false, true},
                      CasExercice{"NoLesson", "", false, true, true},
                      CasExercice{"LinkLeavingTheCourse", "C01L02", false, true, true, true}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST_F(PanneauTest, ToolbarZonesBorderWhilePressedAndActOnClick)
{
    charger(document(5));
    panneau->show();
    ZoneCliquable* suivante = panneau->Label22[PageSuivante];
    // Pressing only draws the border; the page moves on release.
    QTest::mousePress(suivante, Qt::LeftButton, {}, suivante->rect().center());
    EXPECT_TRUE(suivante->bordure());
    EXPECT_EQ(panneau->pageCourante, 1);
    QTest::mouseRelease(suivante, Qt::LeftButton, {}, suivante->rect().center());
    EXPECT_FALSE(suivante->bordure());
    EXPECT_EQ(panneau->pageCourante, 2);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("2 sur 5"));
}

// ----------------------------------------------------------- the zoom's panel

struct PanneauZoomTest : PanneauTest
{
    // Replaces the base panel with the zoom variant; its startup tooltip call is not made for this
    // one.
    void SetUp() override
    {
        PanneauTest::SetUp();
        panneau = std::make_unique<PanneauDocument>(nullptr, PanneauDocument::Variante::Zoom);
    }
};

TEST_F(PanneauZoomTest, OwnTooltipsNeverRebuiltAndPageZeroShown)
{
    // The zoom variant has no exercise zone.
    EXPECT_EQ(panneau->Label18, nullptr);
    EXPECT_EQ(panneau->Label23[3]->toolTip(), QStringLiteral("Ouvrir le document dans l'éditeur de PDF par défaut."));
    charger(document(6));
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("Page 1 sur 6"));
    clic(PageSuivante);
    imprimante.choixDialogue = QStringLiteral("Jet-Accueil");
    clic(ChoisirImprimante);
    // Here the printer dialogue opens with an empty title.
    EXPECT_EQ(imprimante.titresDialogue, QStringList{QString()});
    // The print tooltips keep their generic text even after a move and a printer change.
    EXPECT_EQ(infobulle(ImprimerPage), QStringLiteral("Imprimer la page affichée"));
    EXPECT_EQ(infobulle(ImprimerTout), QStringLiteral("Imprimer tout le document"));

    // Unlike the main panel, page 0 from the viewer is taken and shown.
    panneau->PDFV1_OnPage(0);
    EXPECT_EQ(panneau->pageCourante, 0);
    EXPECT_EQ(panneau->Label21->text(), QStringLiteral("0 sur 6"));
}

struct CasZoom
{
    const char* nom;
    int pages;
    int bouton;
    QString imprimante;
    QStringList reponses;
    std::vector<Boite> boites;
    std::vector<QList<int>> taches;
};

class ImpressionZoom : public PanneauZoomTest, public ::testing::WithParamInterface<CasZoom>
{};

TEST_P(ImpressionZoom, AsksPrintsAndReports)
{
    const auto& c = GetParam();
    imprimante.imprimante = c.imprimante;
    charger(document(c.pages));
    // Shows page 2 when the document has one, so the job's page list shows which page was printed.
    panneau->allerPage(2 <= c.pages ? 2 : 1);
    for (const auto& r : c.reponses)
        modal.repondre(r);
    clic(c.bouton);
    ASSERT_EQ(modal.vues.size(), c.boites.size());
    for (size_t i = 0; i < c.boites.size(); ++i) {
        EXPECT_EQ(modal.vues[i].titre, c.boites[i].titre) << i;
        EXPECT_EQ(modal.vues[i].texte, c.boites[i].texte) << i;
        EXPECT_EQ(modal.vues[i].icone, c.boites[i].icone) << i;
        EXPECT_EQ(modal.vues[i].boutons, c.boites[i].boutons) << i;
    }
    ASSERT_EQ(imprimante.taches.size(), c.taches.size());
    for (size_t i = 0; i < c.taches.size(); ++i) {
        EXPECT_EQ(imprimante.taches[i].pages, c.taches[i]);
        // Named after the document, the zoom having no lesson title line.
        EXPECT_EQ(imprimante.taches[i].titre, etat().cheminDocument);
    }
}

namespace {
// The zoom asks about the current page with no page number or printer in the text.
const Boite questionActuelle{QStringLiteral(" Imprimer"), QStringLiteral("Souhaitez-vous imprimer la page actuelle ?"), 2, 3};
// Without a printer the zoom's report is titled differently from the main panel's.
const Boite nonTransmise{QStringLiteral(" Impression non transmise"), QStringLiteral("Pas d'imprimante disponible"), 0, 1};
} // namespace

// A one-page document asks the current-page question even from the whole-document button; a longer
// one asks the whole-document question and, without a printer, still hands all pages to the
// service.
INSTANTIATE_TEST_SUITE_P(
    Questions, ImpressionZoom,
    ::testing::Values(
        CasZoom{"ShownPageYes", 4, ImprimerPage, laser, {"Oui", "Ok"}, {questionActuelle, transmisePage}, {{2}}},
        CasZoom{"ShownPageNo", 4, ImprimerPage, laser, {"Non"}, {questionActuelle}, {}},
        CasZoom{"ShownPageWithoutPrinter", 4, ImprimerPage, "", {"Oui", "Ok"}, {questionActuelle, nonTransmise}, {{2}}},
        CasZoom{"OnePageDocument", 1, ImprimerTout, laser, {"Oui", "Ok"}, {questionActuelle, transmisePage}, {{1}}},
        CasZoom{"WholeDocumentWithoutPrinter", 3, ImprimerTout, "", {"Oui", "Ok"},
                {demandeDocument(3), nonTransmise}, {{1, 2, 3}}}),
    [](const auto& i) { return std::string(i.param.nom); });
