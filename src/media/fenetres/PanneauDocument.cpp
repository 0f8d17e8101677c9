/*
 * Implements the lesson's document panel. The constructor picks the main or zoom layout and builds
 * the toolbar picture, the viewer, the page indicator, ten toolbar zones, the open-in-application
 * zone and, when the layout gives it a width, the exercise zone. Each press draws a border and
 * each release removes it. chargePDF opens the session's document at page 1 and emits charge;
 * allerPage and the viewer's OnPage keep pageCourante and the indicator in step. Printing asks
 * Oui/Non in message boxes before sending pages to the current printer, and the mode methods
 * decide when the main window shows or hides the panel.
 */
#include "media/fenetres/PanneauDocument.h"

#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "plateforme/Modal.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/CheminCours.h"
#include "media/fenetres/VisionneusePdf.h"
#include "plateforme/Services.h"
#include "plateforme/Impression.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>

namespace {
// Icon and button codes passed to afficherMessage and demanderMessage.
constexpr int16_t iconeInformation = 0;
constexpr int16_t iconeAvertissement = 2;
constexpr int16_t boutonsOk = 1;
constexpr int16_t boutonsOuiNon = 3;
// Carriage return, used to break the print questions onto several lines.
const QChar CR(13);

// The answers demanderMessage's result is compared with. Any other result counts as neither.
const QString oui = QStringLiteral("Oui");
const QString non = QStringLiteral("Non");

// Indexed like Label22: entry i is the tooltip of button i.
const std::array<QString, 10> infobulles{
    QStringLiteral("Première page"),
    QStringLiteral("Page précédente"),
    QStringLiteral("Page suivante"),
    QStringLiteral("Dernière page"),
    QStringLiteral("Voir le document sur sa hauteur"),
    QStringLiteral("Voir le document en pleine largeur"),
    QStringLiteral("Voir le document au mieux"),
    QStringLiteral("Imprimer la page affichée"),
    QStringLiteral("Imprimer tout le document"),
    QStringLiteral("Choisir l'imprimante"),
};
const QString ouvrirDansEditeur = QStringLiteral("Ouvrir le document dans l'éditeur de PDF par défaut.");
const QString lanceDansReader = QStringLiteral("Lance le document dans le Reader par défaut");

QString nombre(int32_t n) { return QString::number(n); }
} // namespace

PanneauDocument::PanneauDocument(QWidget* parent, Variante variante) : QWidget(parent), variante_(variante)
{
    const panneaupdf::Disposition& d =
        variante == Variante::Principal ? panneaupdf::principal : panneaupdf::zoom;
    resize(d.panneau.l(), d.panneau.h());
    setAttribute(Qt::WA_OpaquePaintEvent);
    fond_ = imageProgramme(QStringLiteral("fond-pdf.png"));

    Image1 = new QLabel(this);
    placer(Image1, d.barre);
    Image1->setScaledContents(true);
    Image1->setPixmap(imageProgramme(QStringLiteral("barre-pdf.png")));
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    PDFV1 = new VisionneusePdf(this);
    placer(PDFV1, d.visionneuse);
    connect(PDFV1, &VisionneusePdf::OnPage, this, &PanneauDocument::PDFV1_OnPage);

    Label21 = new QLabel(this);
    placer(Label21, d.indicateur);
    Label21->setFont(policeArial(8.25, true));
    Label21->setAlignment(Qt::AlignCenter);
    Label21->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));
    Label21->setAttribute(Qt::WA_TransparentForMouseEvents);

    // With no width in the layout, Label18 stays null and gets no connections.
    if (d.exercice.largeur > 0) {
        Label18 = new ZoneCliquable(this);
        placer(Label18, d.exercice);
        Label18->setText(QStringLiteral("oOo"));
        Label18->setFont(policeArial(8.25, true));
        Label18->setAlignment(Qt::AlignCenter);
        Label18->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
        Label18->setCursor(pointeurMain());
        connect(Label18, &ZoneCliquable::appuye, this, [this](int, Qt::MouseButton) { Label18_MouseDown(); });
        connect(Label18, &ZoneCliquable::relache, this, [this](int, Qt::MouseButton) { Label18_MouseUp(); });
        connect(Label18, &ZoneCliquable::clic, this, [this](int) { Label18_Click(); });
    }

    // Each zone carries its index i, which its signals pass back to the shared handlers.
    for (int i = 0; i < 10; ++i) {
        auto* z = new ZoneCliquable(this, i);
        placer(z, d.boutons[size_t(i)]);
        z->setToolTip(infobulles[size_t(i)]);
        z->setCursor(pointeurMain());
        connect(z, &ZoneCliquable::appuye, this, [this](int idx, Qt::MouseButton) { Label22_MouseDown(idx); });
        connect(z, &ZoneCliquable::relache, this, [this](int idx, Qt::MouseButton) { Label22_MouseUp(idx); });
        connect(z, &ZoneCliquable::clic, this, &PanneauDocument::Label22_Click);
        Label22[size_t(i)] = z;
    }

    // Only slot 3 of Label23 is filled and the other slots stay null, which is why Label23_Click
    // ignores any other index.
    auto* lecteur = new ZoneCliquable(this, 3);
    placer(lecteur, d.ouvrirDansLecteur);
    lecteur->setToolTip(ouvrirDansEditeur);
    lecteur->setCursor(pointeurMain());
    connect(lecteur, &ZoneCliquable::appuye, this, [this](int idx, Qt::MouseButton) { Label23_MouseDown(idx); });
    connect(lecteur, &ZoneCliquable::relache, this, [this](int idx, Qt::MouseButton) { Label23_MouseUp(idx); });
    connect(lecteur, &ZoneCliquable::clic, this, &PanneauDocument::Label23_Click);
    Label23[3] = lecteur;

    // Starts hidden; the display-mode methods decide when it is shown.
    hide();
}

PanneauDocument::~PanneauDocument() = default;

void PanneauDocument::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With WA_OpaquePaintEvent the background is not cleared first, so a missing picture is
    // covered with black instead.
    if (fond_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(rect(), fond_);
}

void PanneauDocument::infobullesDemarrage()
{
    // Only the printer and navigation tips are reset here. The two print tips are set by
    // majInfobullesImpression, which includes the page and the printer.
    for (int i : {9, 0, 1, 2, 3})
        Label22[size_t(i)]->setToolTip(infobulles[size_t(i)]);
    Label23[3]->setToolTip(lanceDansReader);
}

void PanneauDocument::chargePDF()
{
    // If the open fails, allerPage(1) is ignored whenever nombrePages is below 1, yet pageCourante
    // still reads 1.
    documentCharge = PDFV1->ouvrir(cheminCours(etat().cheminDocument));
    nombrePages = PDFV1->nombrePages();
    pageCourante = 1;
    allerPage(1);
    // The indicator is first written with a "Page " prefix. Later page changes through
    // PDFV1_OnPage write it without the prefix.
    Label21->setText(QStringLiteral("Page ") + nombre(pageCourante) + QStringLiteral(" sur ") + nombre(PDFV1->nombrePages()));
    if (variante_ == Variante::Principal)
        majInfobullesImpression();
    // Emitted whether or not the open succeeded.
    emit charge(etat().cheminDocument);
}

void PanneauDocument::allerPage(int32_t n)
{
    // A page outside the range, such as 0 or nombrePages + 1, leaves the current page unchanged.
    // With no pages, every call is ignored.
    if (n >= 1 && n <= nombrePages) {
        pageCourante = n;
        PDFV1->setPage(pageCourante);
    }
}

void PanneauDocument::PDFV1_OnPage(int32_t page)
{
    // The main panel keeps its last page when the viewer empties; the zoom
    // shows whatever the viewer reports.
    if (page == 0 && variante_ == Variante::Principal)
        return;
    // In the zoom variant, page 0 is stored and shown as "0 sur N".
    pageCourante = page;
    Label21->setText(nombre(page) + QStringLiteral(" sur ") + nombre(nombrePages));
}

void PanneauDocument::majInfobullesImpression()
{
    const QString imprimante = impression().imprimanteCourante();
    Label22[panneaupdf::ImprimerPage]->setToolTip(QStringLiteral("Imprime la page ") + nombre(pageCourante)
                                                  + QStringLiteral(" sur ") + imprimante);
    Label22[panneaupdf::ImprimerTout]->setToolTip(QStringLiteral("Imprimer le document de  ")
                                                  + nombre(PDFV1->nombrePages()) + QStringLiteral(" page(s)")
                                                  + QStringLiteral(" sur ") + imprimante);
}

void PanneauDocument::Label22_MouseDown(int index) { Label22[size_t(index)]->setBordure(true); }
void PanneauDocument::Label22_MouseUp(int index) { Label22[size_t(index)]->setBordure(false); }
void PanneauDocument::Label23_MouseDown(int index) { Label23[size_t(index)]->setBordure(true); }
void PanneauDocument::Label23_MouseUp(int index) { Label23[size_t(index)]->setBordure(false); }
void PanneauDocument::Label18_MouseDown() { Label18->setBordure(true); }
void PanneauDocument::Label18_MouseUp() { Label18->setBordure(false); }

void PanneauDocument::Label22_Click(int index)
{
    using namespace panneaupdf;
    // Navigation and fit changes also rebuild the tips, so "Imprime la page n" follows the page
    // shown. The print methods decide for themselves, and an unknown index returns before any
    // rebuild.
    bool rafraichir = true;
    switch (index) {
    case PremierePage:
        allerPage(1);
        break;
    case PagePrecedente:
        // On page 1 of 5, Précédente does nothing; on page 5, Suivante does nothing.
        if (pageCourante > 1)
            allerPage(pageCourante - 1);
        break;
    case PageSuivante:
        if (pageCourante < nombrePages)
            allerPage(pageCourante + 1);
        break;
    case DernierePage:
        // With no pages this calls allerPage(0), which is ignored.
        allerPage(nombrePages);
        break;
    case SurSaHauteur:
        PDFV1->setAjustement(VisionneusePdf::Hauteur);
        break;
    case PleineLargeur:
        PDFV1->setAjustement(VisionneusePdf::Largeur);
        break;
    case AuMieux:
        PDFV1->setAjustement(VisionneusePdf::AuMieux);
        break;
    case ImprimerPage:
        rafraichir = imprimerPageAffichee();
        break;
    case ImprimerTout:
        rafraichir = imprimerDocument();
        break;
    case ChoisirImprimante:
        // A cancel is silent; the tooltips below read the printer again.
        impression().choisirImprimante(window(), variante_ == Variante::Principal
                                                     ? QStringLiteral("Imprimer le document pédagogique")
                                                     : QString());
        break;
    default:
        return;
    }
    if (rafraichir && variante_ == Variante::Principal)
        majInfobullesImpression();
}

QString PanneauDocument::titreImpression() const
{
    // The window's supplier wins. Without one, the zoom uses the document's path and the main
    // panel uses an empty title.
    if (titreTache)
        return titreTache();
    return variante_ == Variante::Zoom ? etat().cheminDocument : QString();
}

QString PanneauDocument::titreEchec() const
{
    return variante_ == Variante::Principal ? QStringLiteral(" Impression") : QStringLiteral(" Impression non transmise");
}

bool PanneauDocument::signalerRienAImprimer()
{
    afficherMessage(iconeInformation,
                    etat().cheminDocument.isEmpty()
                        ? QStringLiteral("Aucun document à imprimer.")
                        : QStringLiteral("Le document n'a pas pu être ouvert : il ne peut pas être imprimé."),
                    boutonsOk, titreEchec());
    // Returns true so that the print tips are rebuilt after the message.
    return true;
}

bool PanneauDocument::imprimerPageAffichee()
{
    // An empty viewer has no page to offer for printing: the learner is told
    // why the button does nothing.
    if (nombrePages < 1)
        return signalerRienAImprimer();
    // The main panel's question names the page and the printer; the zoom's asks only about the
    // current page.
    const QString question =
        variante_ == Variante::Principal
            ? QStringLiteral("Souhaitez-vous  imprimer ") + CR + QStringLiteral("              la page ")
                  + nombre(pageCourante) + CR + QStringLiteral(" sur ") + impression().imprimanteCourante()
                  + QStringLiteral(" ?")
            : QStringLiteral("Souhaitez-vous imprimer la page actuelle ?");
    const QString reponse = demanderMessage(iconeAvertissement, question, boutonsOuiNon, QStringLiteral(" Imprimer"));
    // Non returns false, and the tips are left as they are. Any answer other than Oui or Non
    // returns true without printing.
    if (reponse == non)
        return false;
    if (reponse != oui)
        return true;

    const QString imprimante = impression().imprimanteCourante();
    // imprimerPages's result chooses between the success report and the no-printer report. Either
    // way the tips are rebuilt.
    if (impression().imprimerPages(*PDFV1->document(), imprimante, titreImpression(), {pageCourante}))
        afficherMessage(iconeInformation,
                        QStringLiteral("La page a été transmise à l'imprimante, ") + imprimante
                            + QStringLiteral(", patientez !"),
                        boutonsOk, QStringLiteral(" Impression transmise"));
    else
        afficherMessage(iconeInformation, QStringLiteral("Pas d'imprimante disponible"), boutonsOk, titreEchec());
    return true;
}

bool PanneauDocument::imprimerDocument()
{
    // A one-page document takes the single-page path, so the learner is asked about that page
    // instead of the whole document.
    if (nombrePages == 1)
        return imprimerPageAffichee();
    if (nombrePages < 1)
        return signalerRienAImprimer();
    const QString reponse = demanderMessage(iconeAvertissement,
                                            QStringLiteral("Le document complet comporte ") + nombre(nombrePages)
                                                + QStringLiteral(" pages ") + CR
                                                + QStringLiteral(" Souhaitez-vous l'imprimer intégralement ?"),
                                            boutonsOuiNon, QStringLiteral(" Imprimer"));
    if (reponse == non)
        return false;
    if (reponse != oui)
        return true;

    const QString imprimante = impression().imprimanteCourante();
    // Every page in order: for 3 pages this gives {1, 2, 3}.
    QList<int> pages;
    for (int p = 1; p <= nombrePages; ++p)
        pages << p;
    if (!impression().imprimerPages(*PDFV1->document(), imprimante, titreImpression(), pages)) {
        afficherMessage(iconeInformation, QStringLiteral("Pas d'imprimante disponible"), boutonsOk, titreEchec());
        // Here a failure returns false, so the print tips are not rebuilt.
        return false;
    }
    afficherMessage(iconeInformation,
                    QStringLiteral("Le document a été transmis à l'imprimante, ") + imprimante
                        + QStringLiteral(", patientez !"),
                    boutonsOk, QStringLiteral(" Impression transmise"));
    return true;
}

void PanneauDocument::Label23_Click(int index)
{
    if (index != 3)
        return;
    // The hourglass is shown while the launcher runs and is restored in every case, whether or not
    // a document opened.
    pointeurSablier();
    // Only the lesson's PDF, inside the course folder: an empty path would open
    // a folder, a link could lead to a program.
    const QString chemin = cheminCours(etat().cheminDocument);
    if (!etat().cheminDocument.isEmpty() && documentDuCours(chemin, u"pdf") && services().lanceur)
        services().lanceur->ouvrirDocument(chemin);
    pointeurDefaut();
}

void PanneauDocument::Label18_Click()
{
    // The window's stop callback, if set, halts the animation before anything is opened.
    if (arreterAnimation)
        arreterAnimation();
    pointeurSablier();
    const QString cle = etat().cleLecon;
    // The exercise is named by the lesson key: key "L4" gives exercices/textes/L4.odg inside the
    // course.
    const QString chemin = cheminDansCours(QStringLiteral("exercices/textes/") + cle + QStringLiteral(".odg"));
    const bool ouvert = !cle.isEmpty() && documentDuCours(chemin, u"odg") && services().lanceur
                        && services().lanceur->ouvrirDocument(chemin);
    pointeurDefaut();
    // Reported for an empty key, a path outside the course or without the odg extension, no
    // launcher, or a failed open.
    if (!ouvert)
        boiteSysteme(QStringLiteral("Aucun exercice n'est disponible pour cette animation"));
}

void PanneauDocument::basculerModeAffichage()
{
    // The click sounds even when there is no document and nothing changes.
    jouerClic();
    if (etat().cheminDocument.isEmpty())
        return;
    // Both changes reload the document before the panel is shown or hidden. Any mode other than
    // "on" or "off" changes nothing.
    if (modeAffichage == QLatin1String("off")) {
        modeAffichage = QStringLiteral("on");
        chargePDF();
        show();
    } else if (modeAffichage == QLatin1String("on")) {
        modeAffichage = QStringLiteral("off");
        chargePDF();
        hide();
    }
}

void PanneauDocument::afficherSelonMode()
{
    // In mode "off" the visibility is left to the mouse-over methods.
    if (modeAffichage == QLatin1String("on"))
        show();
}

void PanneauDocument::survolZone(bool animationVisible)
{
    // A shown panel is left alone, and so is a panel with no document or with no animation player
    // visible.
    if (isHidden() && !etat().cheminDocument.isEmpty() && animationVisible)
        show();
}

void PanneauDocument::masquerAuPassage()
{
    // In mode "on" the panel stays shown.
    if (!isHidden() && modeAffichage == QLatin1String("off"))
        hide();
}
