// Making a lesson current from the tree, and recording it in the journal.
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/Activation.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/fenetres/PanneauRecherche.h"
#include "catalogue/CheminCours.h"
#include "journal/Enregistreur.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "plateforme/Horloge.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>

namespace {
// Colors are compared by exact value: treeview1_NodeClick and List1_Click take a node whose text
// color equals blanc as the one surligner last marked.
constexpr int blanc = 0xFFFFFF, gris = 0x808080, rouge = 0x0000FF;

// The course folder can no longer be read: the medium was removed.
bool coursInaccessible() { return !dossierLisible(cheminDansCours(QStringLiteral("textes"))); }
} // namespace

void Form1::treeview1_NodeClick(NoeudLecon* noeud)
{
    if (!noeud)
        return;
    auto& e = etat();
    // Players are emptied and the start-assessment button disabled before the new node is
    // examined; only epreuveLancable below enables the button again.
    e.positionAVI = 0;
    viderLecteurs();
    Label19->setEnabled(false);

    // Items are 1-based with count inclusive. The node still marked white goes back to grey, then
    // gets the bold, size factor, color and mark that retraitCourant gives for its text.
    for (int i = 1; i <= treeview1->count(); ++i) {
        NoeudLecon* n = treeview1->item(i);
        if (n->couleurTexte() != blanc)
            continue;
        n->retirerSurbrillance();
        n->setCouleurTexte(gris);
        const RetraitCourant r = retraitCourant(n->text());
        if (r.gras)
            n->setGras(true);
        if (r.facteurTaille != 1.0)
            n->setTaillePolice(n->taillePolice() * r.facteurTaille);
        if (r.couleurTexte)
            n->setCouleurTexte(*r.couleurTexte);
        if (r.sansMarque)
            n->setMarque(0);
    }

    const QString texte = noeud->text();
    if (surlignable(texte))
        surligner(noeud);
    e.titreLecon = texte;

    if (epreuveLancable(texte))
        Label19->setEnabled(true);

    // An assessment already done stops here with its score, the last six characters of the node
    // text: the node is highlighted and titreLecon set, but the players stay empty and no document
    // loads.
    if (epreuveRealisee(texte)) {
        afficherMessage(2, QStringLiteral("Épreuve déjà réalisée !\r Vous avez obtenu ") + texte.right(6), 1,
                        QStringLiteral(" Questionnaire"));
        return;
    }

    pointeurSablier();
    jouerClic();
    // With the course folder unreadable, Annuler unloads the window; any other answer just
    // returns, and the learner clicks the node again to retry.
    if (coursInaccessible()) {
        pointeurDefaut();
        jouerClic();
        if (demanderMessage(2,
                            QStringLiteral("l'application ne trouve pas les cours, insérez le CDROM dans un lecteur "
                                           "puis \"Ok\" pour recommencer,\rsinon \"Annuler \" pour Quitter "
                                           "l'application"),
                            0, QStringLiteral("Recherche des cours"))
            == QLatin1String("Annuler"))
            decharger();
        return;
    }

    const QString cle = noeud->key();
    // The document is textes/<key>-<text>.pdf in the course: key 3B with text Fractions gives
    // textes/3B-Fractions.pdf.
    e.cheminDocument = cheminDansCours(QStringLiteral("textes/") + cle + QLatin1Char('-') + texte + QStringLiteral(".pdf"));
    e.cleLecon = cle;
    chargePDF();
    PDF1->afficherSelonMode();

    legende(legendeActivite(cle, texte));
    if (cle == QLatin1String("T"))
        animation->AVI->hide();
    Label9->setText(QStringLiteral("00/00"));

    // At each index 1..derniereAnimation the AVI list is checked before the Flash list, and the
    // first match starts its player; no match leaves the animation area empty.
    for (int i = 1; i <= derniereAnimation; ++i) {
        if (animations.animationsAVI[size_t(i)] == cle) {
            lancerVideo(cle);
            break;
        }
        if (animations.animationsFlash[size_t(i)] == cle) {
            lancerFlash(cle);
            break;
        }
    }
    pointeurDefaut();

    // referenceLecon is set before ajouteretape so the journal step records this lesson.
    e.referenceLecon = cle;
    ajouteretape();
}

void Form1::surligner(NoeudLecon* noeud)
{
    noeud->setCouleurTexte(blanc);
    noeud->setGras(true);
    noeud->setCouleurFond(rouge);
    noeud->setMarque(1);
}

void Form1::ajouteretape()
{
    VueEnregistreur vue;
    vue.legende = Label8[0]->text();
    vue.sujet = Label2->text();
    vue.motCle = recherche->Combo4->currentText();
    vue.rechercheVisible = recherche->rechercheVisible();
    ::ajouteretape(etat(), vue, horloge().maintenant());
}

void Form1::continuersession() { ::continuersession(etat(), horloge().maintenant()); }
