/*
 * Reads and writes the two-line trainer file at the place emplacementFichierUtilisateur gives:
 * reading goes through lireLignesTexte and then valeursFormateur, writing through texteWindows.
 */
#include "assessment/FichierFormateur.h"

#include "app/FichierTexte.h"

EmplacementFichier cheminFichierFormateur() { return emplacementFichierUtilisateur(QStringLiteral("passX.txt")); }

bool lireFichierFormateur(const QString& chemin, FichierFormateur& valeurs)
{
    const auto lignes = lireLignesTexte(chemin);
    if (!lignes)
        return false;
    valeursFormateur(*lignes, valeurs);
    return true;
}

void valeursFormateur(const QStringList& lignes, FichierFormateur& valeurs)
{
    // Lines after the second are ignored; an empty file changes neither value.
    if (lignes.size() >= 1)
        valeurs.motDePasse = lignes.at(0);
    if (lignes.size() >= 2)
        valeurs.destinataire = lignes.at(1);
}

QByteArray contenuFichierFormateur(const FichierFormateur& valeurs)
{
    return texteWindows({valeurs.motDePasse, valeurs.destinataire});
}
