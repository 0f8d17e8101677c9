// The text index of the course's documents, read from the user's cache (a
// file another version, a full disk or anyone may have left): read whole and
// header only, written back, and searched as the search panel does.
#include "Verifier.h"

#include "catalogue/IndexTexte.h"
#include "catalogue/RechercheTexte.h"

#include <QBuffer>

namespace {
std::optional<IndexTexte> lire(const QByteArray& octets, bool enTeteSeul)
{
    QBuffer b;
    b.setData(octets);
    b.open(QIODevice::ReadOnly);
    return lireIndexTexte(b, enTeteSeul);
}

bool memes(const IndexTexte& a, const IndexTexte& b)
{
    if (a.racineCours != b.racineCours || a.documents.size() != b.documents.size())
        return false;
    for (size_t i = 0; i < a.documents.size(); ++i)
        if (a.documents[i].empreinte != b.documents[i].empreinte || a.documents[i].lu != b.documents[i].lu
            || a.documents[i].pages != b.documents[i].pages)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray octets = octetsEntree(data, size);
    const auto entete = lire(octets, true);
    const auto index = lire(octets, false);
    if (index)
        VERIFIER(entete && entete->empreinte() == index->empreinte());
    if (!index)
        return 0;
    const auto relu = lire(ecrireIndexTexte(*index), false);
    VERIFIER(relu && memes(*relu, *index));

    TexteDocuments textes;
    QString requete;
    for (size_t d = 0; d < index->documents.size(); ++d) {
        const QStringList& pages = index->documents[d].pages;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            textes.ajouterPage(int(d), int(p + 1), normaliserTexteExtrait(pages[p]));
            // The query: a few characters from the middle of the first page.
            if (requete.isEmpty())
                requete = pages[p].mid(pages[p].size() / 3, 12);
        }
    }
    const QStringList mots = motsRequete(requete);
    int extraits = 0;
    for (const auto& o : textes.rechercher(mots)) {
        const auto e = textes.extrait(o, mots);
        for (const auto& [debut, longueur] : e.mots)
            VERIFIER(debut >= 0 && longueur >= 0 && debut + longueur <= e.texte.size());
        if (++extraits == 20)
            break;
    }
    return 0;
}
