// "rapport.txt", the list of the journals saved on this machine: read, a
// journal put first, written and read again.
#include "Verifier.h"

#include "app/FichierTexte.h"
#include "journal/ListeJournaux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lignes = decouperLignesTexte(octetsEntree(data, size));
    QStringList chemins = lireListeJournaux(lignes);
    VERIFIER(chemins.size() < qMax<qsizetype>(1, lignes.size()));
    VERIFIER(!chemins.contains(QString()));
    VERIFIER(lireListeJournaux(decouperLignesTexte(contenuListeJournaux(chemins))) == chemins);

    ajouterJournalListe(chemins, QStringLiteral("/home/apprenant/Documents/journal.rap"));
    VERIFIER(chemins.count(QStringLiteral("/home/apprenant/Documents/journal.rap")) == 1);
    VERIFIER(lireListeJournaux(decouperLignesTexte(contenuListeJournaux(chemins))) == chemins);
    return 0;
}
