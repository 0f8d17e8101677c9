// The course folder's names: the document names that make the lesson tree and
// the animation names, as stored bytes (any encoding), one a line. What the
// loading builds from them: the lists, the tree plan, the inventory, the
// subject, the keyword index, and the captions and looks of each node.
#include "Verifier.h"

#include "catalogue/Activation.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CheminCours.h"
#include "catalogue/MotsCles.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = octetsEntree(data, size);
    // Names are separated by the one byte a stored name cannot hold.
    const QList<QByteArray> parties = octets.split('\n');
    QStringList noms, avi, swf;
    for (const QByteArray& p : parties) {
        const QString nom = nomDepuisOctets(p);
        VERIFIER(nom.isEmpty() == p.isEmpty());
        noms << nom;
        (nom.size() % 2 ? avi : swf) << nom;
    }

    // The first name is also a pattern, as the file listings use them.
    for (const QString& nom : noms)
        (void)correspondMotif(nom, noms.first());

    QStringList tries = noms;
    trierListe(tries);
    for (qsizetype i = 1; i < tries.size(); ++i)
        VERIFIER(!ordreNoms(tries[i], tries[i - 1]));

    const ListesDocuments listes = classerDocuments(noms);
    const PlanArbre plan = planifierArbre(listes);
    QSet<QString> cles;
    QStringList textes;
    for (size_t i = 0; i < plan.noeuds.size(); ++i) {
        const NoeudPlan& n = plan.noeuds[i];
        VERIFIER(!cles.contains(n.demande.cle));
        cles.insert(n.demande.cle);
        VERIFIER(n.indexParent >= 0 && size_t(n.indexParent) <= i);
        textes << n.demande.texte;
        (void)legendeActivite(n.demande.cle, n.demande.texte);
        (void)retraitCourant(n.demande.texte);
        (void)surlignable(n.demande.texte);
        (void)epreuveLancable(n.demande.texte);
        (void)epreuveRealisee(n.demande.texte);
    }
    VERIFIER(plan.nombreChapitres >= 0 && plan.nombreQuestionnaires >= 0 && plan.nombreTests >= 0);

    const SujetCours sujet = sujetCours(listes.Combo1);
    (void)sujet;
    const InventaireAnimations inv = inventorierAnimations(avi, swf);
    VERIFIER(inv.dernierNumero == premiereAnimation - 1 + avi.size() + swf.size());

    const IndexMotsCles index = indexerMotsCles(textes);
    VERIFIER(index.Combo4.size() <= index.macombo.size());
    for (const QString& mot : index.Combo4)
        VERIFIER(!titresContenant(textes, mot).isEmpty());
    return 0;
}
