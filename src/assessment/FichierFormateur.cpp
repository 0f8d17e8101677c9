#include "assessment/FichierFormateur.h"

#include "app/FichierTexte.h"

EmplacementFichier cheminFichierFormateur() { return emplacementFichierUtilisateur(QStringLiteral("passX.txt")); }

bool lireFichierFormateur(const QString& chemin, FichierFormateur& valeurs)
{
    const auto lignes = lireLignesTexte(chemin);
    if (!lignes)
        return false;
    if (lignes->size() >= 1)
        valeurs.motDePasse = lignes->at(0);
    if (lignes->size() >= 2)
        valeurs.destinataire = lignes->at(1);
    return true;
}

QByteArray contenuFichierFormateur(const FichierFormateur& valeurs)
{
    return texteWindows({valeurs.motDePasse, valeurs.destinataire});
}
