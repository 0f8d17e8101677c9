#include "journal/ListeJournaux.h"

#include "app/FichierTexte.h"

EmplacementFichier cheminListeJournaux() { return emplacementFichierUtilisateur(QStringLiteral("rapport.txt")); }

QStringList lireListeJournaux(const QStringList& lignes)
{
    if (lignes.isEmpty())
        return {};
    bool ok = false;
    const int n = lignes.first().trimmed().toInt(&ok);
    if (!ok || n <= 0)
        return {};
    // mid stops at the list's end, so a short file gives fewer paths. Lines past the count are
    // ignored.
    QStringList chemins = lignes.mid(1, n);
    chemins.removeAll(QString());
    return chemins;
}

QByteArray contenuListeJournaux(const QStringList& chemins)
{
    return texteWindows(QStringList{QString::number(chemins.size())} + chemins);
}

void ajouterJournalListe(QStringList& chemins, const QString& chemin)
{
    chemins.removeAll(chemin);
    chemins.prepend(chemin);
}
