// data.dat and the text cipher: any bytes as the course configuration, and any
// text under any key through the cipher.
#include "Verifier.h"

#include "catalogue/ConfigurationCours.h"
#include "journal/Windows1252.h"
#include "journal/dsEncrypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = octetsEntree(data, size);

    // Fifteen values whatever the file holds.
    const QStringList valeurs = dechiffrerConfiguration(octets);
    VERIFIER(valeurs.size() == nombreLignesConfiguration);

    // What the writer accepts reads back as it was given.
    const ResultatEcriture r = ecrireConfiguration(valeurs);
    if (!r.refus)
        VERIFIER(dechiffrerConfiguration(r.contenu) == valeurs);
    else
        VERIFIER(r.contenu.isEmpty() && r.refus->ligne >= 1 && r.refus->ligne <= nombreLignesConfiguration);

    // The first byte tells the key's length; the key and the text follow.
    if (size > 0) {
        const qsizetype k = qsizetype(data[0] % 16);
        dsEncrypt chiffre;
        chiffre.setKeyString(decoderWindows1252(octets.mid(1, k)));
        const QString texte = decoderWindows1252(octets.mid(1 + k));
        if (const auto sortie = chiffre.Encrypt(texte))
            VERIFIER(sortie->size() <= texte.size());
    }
    return 0;
}
