// The main window's course: finding it, reading its catalogue into the lesson
// tree, and the tree's own events.
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/CheminCours.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "catalogue/ConfigurationCours.h"
#include "catalogue/fenetres/PanneauRecherche.h"
#include "catalogue/fenetres/RemplissageArbre.h"
#include "plateforme/Services.h"

#include <QPainter>
#include <QPalette>

// The tree and every control built below are children of Picture1; the tree's press and move
// signals reach their handlers through lambdas that pass nothing on.
void Form1::creerArbre()
{
    treeview1 = new ArbreLecons(Picture1);
    placer(treeview1, form1::arbre);
    treeview1->setCursor(pointeurMain());
    connect(treeview1, &ArbreLecons::clic, this, &Form1::treeview1_Click);
    connect(treeview1, &ArbreLecons::noeudClique, this, &Form1::treeview1_NodeClick);
    connect(treeview1, &ArbreLecons::boutonEnfonce, this, [this] { treeview1_MouseDown(); });
    connect(treeview1, &ArbreLecons::pointeurDeplace, this, [this] { treeview1_MouseMove(); });

    const std::array<QString, 2> tips{QStringLiteral("Déployer les contenus"), QStringLiteral("Masquer les contenus")};
    // Index 0 expands and index 1 collapses; arbo_Click shows one of the pair and hides the other,
    // so only one is visible at a time.
    for (int i = 0; i < 2; ++i) {
        auto* b = new ZoneCliquable(Picture1, i);
        placer(b, form1::deployer);
        b->setToolTip(tips[size_t(i)]);
        b->setCursor(pointeurMain());
        connect(b, &ZoneCliquable::clic, this, &Form1::arbo_Click);
        arbo[size_t(i)] = b;
    }
    // The skin draws the "+"; the collapse button shows its own "-" over it.
    QPixmap moins(arbo[1]->size());
    // The pixmap takes the size arbo[1] got from placer, so it has to be drawn after placement;
    // the half-pixel inset keeps the 1-pixel border inside the pixmap, and the dash runs 5 pixels
    // either side of the centre.
    moins.fill(Qt::transparent);
    {
        QPainter p(&moins);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 215, 235), 1));
        p.setBrush(QColor(52, 86, 130));
        p.drawRoundedRect(QRectF(moins.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(QPen(QColor(250, 250, 250), 2.2));
        const QPointF c = QRectF(moins.rect()).center();
        p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
    }
    arbo[1]->setPixmap(moins);
    // The collapse button starts hidden, leaving the skin's expand button showing.
    arbo[1]->hide();

    Picture2 = new QWidget(Picture1);
    placer(Picture2, form1::astuce);
    Picture2->setAutoFillBackground(true);
    QPalette jaune = Picture2->palette();
    jaune.setColor(QPalette::Window, QColor(255, 255, 192));
    Picture2->setPalette(jaune);
    // The yellow hint lets clicks through to the tree beneath it; treeview1_Click and arbo_Click
    // hide it for good.
    Picture2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label25 = new QLabel(Picture2);
    // Label25 is inset 4 pixels left and right and 2 pixels top and bottom from Picture2, which
    // must already have been placed for its rect to be right.
    Label25->setGeometry(Picture2->rect().adjusted(4, 2, -4, -2));
    Label25->setWordWrap(true);
    Label25->setAlignment(Qt::AlignCenter);
    Label25->setFont(policeArial(8.25));
    Label25->setStyleSheet(QStringLiteral("color: black;"));
    Label25->setText(QStringLiteral(
        "Clic sur le petit + ou double-clic sur la ligne pour déployer ou masquer son contenu"));
}

// The candidate places completed (program folder first, fallback last), then
// the search with its retry box. False when the learner chose to leave.
bool Form1::chercherCours()
{
    auto& e = etat();
    RappelsRecherche rappels;
    rappels.afficherMessage = demanderMessage;
    rappels.jouerSonMCI = [](const QString& son) { jouerSonMCI(son); };
    rappels.curseurAttente = [](bool attente) { attente ? pointeurSablier() : pointeurDefaut(); };
    // Without a volumes service the callback is left empty.
    if (services().volumes)
        rappels.volumes = [] { return services().volumes->volumes(); };
    completerEmplacements(emplacements, dossierProgramme());
    // Only IssueRecherche::Quitter gives false; every other outcome of the search counts as the
    // course found.
    return rechercherCours(emplacements, e, rappels) != IssueRecherche::Quitter;
}

// The course read into the window: the document lists, the animations, the
// subject and the tree, with the title animation and document shown.
void Form1::chargerCatalogue()
{
    auto& e = etat();
    const Catalogue c = scannerCatalogue(e, dossierProgramme());
    Combo1 = c.listes.Combo1;
    Combo2 = c.listes.Combo2;
    Combo3 = c.listes.Combo3;
    animations = c.animations;
    emplacementCours = c.emplacementCours;
    // Label2 gets the subject here, before the caption at the end of loading reads it back.
    Label2->setText(c.sujet.Label2);

    // The title animation and document, shown until a lesson is chosen.
    animation->montrerFlashArrete(cheminDansCours(QStringLiteral("anim/T.swf")));
    // An empty start document name leaves cheminDocument empty rather than naming the bare textes
    // folder.
    e.cheminDocument = c.listes.documentDemarrage.isEmpty()
                           ? QString()
                           : cheminDansCours(QStringLiteral("textes/") + c.listes.documentDemarrage);
    chargePDF();

    // The tree is filled before the search index is built, since the search panel was created on
    // this tree.
    remplirArbre(*treeview1, c.plan);
    recherche->construireIndex();
    legende(Label2->text() + QStringLiteral(" - ") + Label7->text());
}

void Form1::treeview1_Click() { Picture2->hide(); }

void Form1::treeview1_MouseDown()
{
    // Each press re-arms the end-of-video check, so the next video's end launches the assessment
    // again; Timer3 is started only when idle, keeping its running interval, while Timer1 restarts
    // on every press.
    finAnimationTraitee = FAUX;
    if (!Timer3.isActive())
        Timer3.start();
    Timer1.start();
}

void Form1::treeview1_MouseMove()
{
    Timer4.stop();
    // Timer4 is stopped before the status line, at size 7, shows the course's location text.
    ligneEtat(7, emplacementCours);
    PDF1->masquerAuPassage();
}

void Form1::arbo_Click(int index)
{
    Picture2->hide();
    if (index == 0) {
        arbo[1]->show();
        arbo[0]->hide();
        treeview1->deployerTout();
    } else {
        treeview1->masquerContenus();
        arbo[0]->show();
        arbo[1]->hide();
    }
    // Either way every player stops and the document panel is hidden and emptied.
    toutStopper();
}
