// The trainer file "passX.txt": any bytes as the password and the recipient,
// written back, and the recipient as the mail window checks it.
#include "Verifier.h"

#include "app/FichierTexte.h"
#include "assessment/FichierFormateur.h"
#include "journal/Courriel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FichierFormateur v;
    valeursFormateur(decouperLignesTexte(octetsEntree(data, size)), v);
    FichierFormateur relu;
    valeursFormateur(decouperLignesTexte(contenuFichierFormateur(v)), relu);
    VERIFIER(relu.motDePasse == v.motDePasse && relu.destinataire == v.destinataire);

    // An address the mail program is given is one recipient and nothing else.
    const QString adresse = adresseEnvoi(v.destinataire);
    if (adresseValide(adresse)) {
        VERIFIER(!adresse.startsWith(QLatin1Char('-')));
        VERIFIER(adresse.count(QLatin1Char('@')) == 1);
        for (const QChar c : adresse)
            VERIFIER(!QStringLiteral("?&%,;: \r\n<>\"'\\").contains(c));
    }
    return 0;
}
