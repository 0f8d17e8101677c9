// The main window's search: the panel over the animation screen, what
// choosing a result does, and the documents' text index started once the
// window is shown.
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/Activation.h"
#include "catalogue/CheminCours.h"
#include "catalogue/IndexTexte.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/fenetres/PanneauRecherche.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "plateforme/Services.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int blanc = 0xFFFFFF, gris = 0x808080;
const QString tipRecherche = QStringLiteral("Rechercher une leçon par un mot (Ctrl+F)");

QString cheminDocumentDe(const NoeudLecon* n)
{
    return cheminDansCours(QStringLiteral("textes/") + n->key() + QLatin1Char('-') + n->text() + QStringLiteral(".pdf"));
}

// Nodes a search result does not highlight.
bool surlignableDepuisRecherche(const QString& texte)
{
    for (const char* debut : {"CHAP", "COURS QZ", "COURS TEO", "QUEST"})
        if (texte.startsWith(QLatin1String(debut), Qt::CaseInsensitive))
            return false;
    return true;
}
} // namespace

void Form1::creerRecherche()
{
    recherche = new PanneauRecherche(treeview1, Picture1);
    connect(recherche, &PanneauRecherche::recherche, this, &Form1::ajouteretape);
    connect(recherche, &PanneauRecherche::titreChoisi, this, &Form1::List1_Click);
    connect(recherche, &PanneauRecherche::pageChoisie, this, &Form1::ouvrirPageTrouvee);
    connect(recherche, &PanneauRecherche::survolListe, this, [this] {
        Timer4.stop();
        ligneEtat(7, QStringLiteral("Cliquez sur la leçon de votre choix"));
    });
    // Back on the tree, the learner is done with the results.
    connect(treeview1, &ArbreLecons::boutonEnfonce, recherche, &PanneauRecherche::masquer);

    boutonRecherche = new ZoneCliquable(Picture1);
    placer(boutonRecherche, form1::recherche);
    boutonRecherche->setToolTip(tipRecherche);
    boutonRecherche->setCursor(pointeurMain());
    connect(boutonRecherche, &ZoneCliquable::appuye, this, [this] {
        boutonRecherche->setBordure(true);
        jouerClic();
    });
    connect(boutonRecherche, &ZoneCliquable::relache, this, [this] { boutonRecherche->setBordure(false); });
    connect(boutonRecherche, &ZoneCliquable::clic, this, &Form1::ouvrirRecherche);
    connect(boutonRecherche, &ZoneCliquable::survol, this, [this] {
        Timer4.stop();
        ligneEtat(7, tipRecherche);
    });
    auto* raccourci = new QShortcut(QKeySequence::Find, this);
    connect(raccourci, &QShortcut::activated, this, &Form1::ouvrirRecherche);

    // Once the learner sees the course and the splash is gone.
    connect(this, &Form1::premierAffichage, this, [this] { QTimer::singleShot(1500, this, &Form1::demarrerIndexTexte); });
}

void Form1::ouvrirRecherche()
{
    if (!enChargement_)
        recherche->ouvrir();
}

void Form1::demarrerIndexTexte()
{
    // The start-up benchmark compares start-ups with and without it.
    if (qEnvironmentVariableIsSet("PEDAVIN_SANS_INDEX_TEXTE") || RacineCours().isEmpty())
        return;
    const QString racine = QDir::cleanPath(RacineCours());
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/texte");
    recherche->demarrerIndexTexte(racine, fichierIndexTexte(dossier, racine),
                                  dossierProgramme() + QStringLiteral("/pedavin-texte"));
}

void Form1::List1_Click(const QString& texte)
{
    // The help lines and the "nothing found" notice are no lesson's title:
    // choosing one changes nothing.
    NoeudLecon* premier = nullptr;
    for (int i = 1; i <= treeview1->count() && !premier; ++i)
        if (treeview1->item(i)->text() == texte)
            premier = treeview1->item(i);
    if (!premier)
        return;

    auto& e = etat();
    e.sonAutorise = FAUX;
    if (auto* son = services().son.get())
        son->commandeMCI(QStringLiteral("close"), QString());

    for (int i = 1; i <= treeview1->count(); ++i) {
        NoeudLecon* n = treeview1->item(i);
        if (n->couleurTexte() == blanc) {
            n->retirerSurbrillance();
            n->setCouleurTexte(gris);
        }
    }

    // The first node of that title with an animation is opened; when none
    // has one, the first node of that title, so its document still opens.
    NoeudLecon* choisi = nullptr;
    for (int i = 1; i <= treeview1->count() && !choisi; ++i) {
        NoeudLecon* n = treeview1->item(i);
        if (n->text() != texte)
            continue;
        const QString cle = n->key();
        bool anime = false;
        for (int k = 1; k <= derniereAnimation && !anime; ++k) {
            if (animations.animationsAVI[size_t(k)] == cle) {
                e.titreLecon = n->text();
                animation->montrerVideoArretee(cheminDansCours(QStringLiteral("anim/") + cle + QStringLiteral(".avi")));
                anime = true;
            } else if (animations.animationsFlash[size_t(k)] == cle) {
                lancerFlash(cle);
                anime = true;
            }
        }
        if (surlignableDepuisRecherche(n->text()))
            surligner(n);
        if (anime)
            choisi = n;
    }
    if (!choisi) {
        // Nor is an animation of the lesson before left playing.
        choisi = premier;
        e.positionAVI = 0;
        viderLecteurs();
    }
    e.cheminDocument = cheminDocumentDe(choisi);
    chargePDF();
    treeview1->scrollToItem(choisi->element());

    Label8[0]->show();
    // The board shows the scores of the assessments done and the average;
    // a score label of one not taken stays hidden, as it would read "00".
    for (int k = 1; k <= 9; ++k)
        if (e.epreuveFaite[size_t(k)] == 1)
            Label10[size_t(TableauResultats::indexTableau(k))]->show();
    Label10[5]->show();
    Label6->show();
    recherche->Label13->hide();
    recherche->Label11->hide();
    recherche->Combo4->hide();

    const QString cle = choisi->key();
    legende(numeroChapitre(cle) + QStringLiteral("Leçon : ") + numeroLecon(cle) + QStringLiteral(" - ")
            + choisi->text());
    e.referenceLecon = cle;
    ajouteretape();
    recherche->List1->hide();
    recherche->masquer();
}

void Form1::ouvrirPageTrouvee(NoeudLecon* noeud, int page)
{
    if (!noeud)
        return;
    recherche->masquer();
    const QString document = cheminDocumentDe(noeud);
    treeview1_MouseDown();
    treeview1->scrollToItem(noeud->element());
    treeview1_NodeClick(noeud);
    // A done assessment only answers with its notice: no document to show.
    if (etat().cheminDocument != document || !PDF1->documentCharge)
        return;
    PDF1->show();
    PDF1->allerPage(page);
}
