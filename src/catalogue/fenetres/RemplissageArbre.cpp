/*
 * Builds the lesson tree from a plan: each planned node is added as a child of its relative while
 * repaints are paused, then restyled from its category style.
 */
#include "catalogue/fenetres/RemplissageArbre.h"

#include "catalogue/fenetres/ArbreLecons.h"

void appliquerStyle(NoeudLecon& n, const StyleNoeud& s)
{
    // The font is rebuilt only when some part of the style differs from the default, so plain
    // nodes keep the tree font.
    if (s.facteurTaille != 1.0 || s.gras || s.souligne) {
        QFont f = n.font();
        // The size multiplies the current size: a factor of 1.5 on the 7-point tree font gives
        // 10.5.
        f.setPointSizeF(f.pointSizeF() * s.facteurTaille);
        if (s.gras)
            f.setBold(true);
        if (s.souligne)
            f.setUnderline(true);
        n.setFont(f);
    }
    if (s.couleurTexte)
        n.setCouleurTexte(*s.couleurTexte);
}

void remplirArbre(ArbreLecons& arbre, const PlanArbre& plan)
{
    arbre.setPoliceArbre(QStringLiteral("Arial"), 7);
    // The earlier state is restored afterwards, so a caller that had already paused updates keeps
    // them paused.
    const bool miseAJour = arbre.updatesEnabled();
    arbre.setUpdatesEnabled(false);
    for (const NoeudPlan& p : plan.noeuds)
        if (NoeudLecon* n = arbre.ajouter(p.demande.relative, ArbreLecons::Relation::Enfant, p.demande.cle,
                                          p.demande.texte))
            appliquerStyle(*n, p.style);
    arbre.setUpdatesEnabled(miseAJour);
}
