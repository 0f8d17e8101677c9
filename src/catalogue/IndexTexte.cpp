/*
 * Writes and reads back a course's text index, fingerprints the course's PDFs to tell whether a
 * stored index is stale, names each course's index file, and normalizes extracted page text. The
 * written layout puts the magic line, version, course root and every document's header (name,
 * size, date, read flag, page count) before any page text, so a reader can stop after the headers
 * and compare them with empreinteCours through aJour. Writer and reader must keep the same field
 * order and stream version.
 */
#include "catalogue/IndexTexte.h"

#include "catalogue/CheminCours.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QByteArray magie = QByteArrayLiteral("PEDAVIN-TEXTE\n");
constexpr quint32 version = 1;
// Beyond these, the data is not an index we wrote.
constexpr quint32 documentsMaximum = 1'000'000;
// Counts above these make the reader give up before looping over them.
constexpr quint32 pagesMaximum = 1'000'000;

QString dossierTextes(const QString& racine) { return cheminCours(racine + QStringLiteral("/textes")); }
} // namespace

std::vector<EmpreinteDocument> empreinteCours(const QString& racineCours)
{
    std::vector<EmpreinteDocument> r;
    const QString dossier = dossierTextes(racineCours);
    for (const QString& nom : listerFichiers(dossier, QStringLiteral("*.pdf"))) {
        const QFileInfo f(dossier + QLatin1Char('/') + nom);
        r.push_back({nom, f.size(), f.lastModified().toMSecsSinceEpoch()});
    }
    return r;
}

std::vector<EmpreinteDocument> IndexTexte::empreinte() const
{
    std::vector<EmpreinteDocument> r;
    r.reserve(documents.size());
    for (const DocumentTexte& d : documents)
        r.push_back(d.empreinte);
    return r;
}

bool IndexTexte::aJour(const QString& racine, const std::vector<EmpreinteDocument>& documentsCours) const
{
    // Both the root and every fingerprint must match, in the same order: a renamed, resized,
    // touched, added, removed or reordered document makes the index stale.
    return racineCours == racine && empreinte() == documentsCours;
}

QByteArray ecrireIndexTexte(const IndexTexte& index)
{
    QByteArray donnees = magie;
    QDataStream s(&donnees, QIODevice::WriteOnly | QIODevice::Append);
    // The stream version is fixed so that data written now reads back under another Qt default.
    s.setVersion(QDataStream::Qt_6_4);
    s << version << index.racineCours.toUtf8() << quint32(index.documents.size());
    for (const DocumentTexte& d : index.documents)
        s << d.empreinte.nom.toUtf8() << d.empreinte.taille << d.empreinte.modifie << quint8(d.lu ? 1 : 0)
          << quint32(d.pages.size());
    // All pages come in a second pass after every header, which is what lets enTeteSeul stop
    // early.
    for (const DocumentTexte& d : index.documents)
        for (const QString& p : d.pages)
            s << p.toUtf8();
    return donnees;
}

std::optional<IndexTexte> lireIndexTexte(QIODevice& source, bool enTeteSeul)
{
    // Exactly the magic's length is read; a shorter file or other bytes yields nullopt.
    if (source.read(magie.size()) != magie)
        return std::nullopt;
    QDataStream s(&source);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 v = 0, n = 0;
    QByteArray racine;
    s >> v;
    if (s.status() != QDataStream::Ok || v != version)
        return std::nullopt;
    s >> racine >> n;
    if (s.status() != QDataStream::Ok || n > documentsMaximum)
        return std::nullopt;
    IndexTexte index;
    index.racineCours = QString::fromUtf8(racine);
    // Page counts are kept aside because the page texts follow only after all document headers.
    std::vector<quint32> nombresPages;
    for (quint32 i = 0; i < n; ++i) {
        QByteArray nom;
        DocumentTexte d;
        quint8 lu = 0;
        quint32 pages = 0;
        s >> nom >> d.empreinte.taille >> d.empreinte.modifie >> lu >> pages;
        // The status check catches data cut short inside a header.
        if (s.status() != QDataStream::Ok || pages > pagesMaximum)
            return std::nullopt;
        d.empreinte.nom = QString::fromUtf8(nom);
        d.lu = lu != 0;
        nombresPages.push_back(pages);
        index.documents.push_back(std::move(d));
    }
    // Here every document has its fingerprint and flag but an empty page list.
    if (enTeteSeul)
        return index;
    for (size_t i = 0; i < index.documents.size(); ++i) {
        QStringList& pages = index.documents[i].pages;
        for (quint32 p = 0; p < nombresPages[i]; ++p) {
            QByteArray texte;
            s >> texte;
            // A single truncated page rejects the whole index rather than returning part of it.
            if (s.status() != QDataStream::Ok)
                return std::nullopt;
            pages.append(QString::fromUtf8(texte));
        }
    }
    return index;
}

std::optional<IndexTexte> lireFichierIndexTexte(const QString& chemin, bool enTeteSeul)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return lireIndexTexte(f, enTeteSeul);
}

QString fichierIndexTexte(const QString& dossierIndex, const QString& racineCours)
{
    // cleanPath makes "/x/cours/" and "/x/cours" share one file; 20 hex digits keep 80 bits of the
    // SHA-1.
    const QByteArray h = QCryptographicHash::hash(QDir::cleanPath(racineCours).toUtf8(), QCryptographicHash::Sha1);
    return dossierIndex + QLatin1Char('/') + QString::fromLatin1(h.toHex().left(20)) + QStringLiteral(".idx");
}

QString normaliserTexteExtrait(const QString& texte)
{
    // NFKC turns compatibility forms such as ligatures into their plain letters.
    const QString k = texte.normalized(QString::NormalizationForm_KC);
    QString r;
    r.reserve(k.size());
    // Starting as if after a blank drops leading whitespace: "  a \n b " gives "a", one space for
    // the run " \n ", "b", and the trailing space is chopped below.
    bool blanc = true;
    for (const QChar c : k) {
        if (c.isSpace()) {
            if (!blanc)
                r.append(QLatin1Char(' '));
            blanc = true;
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
                   || c == QChar(0x00AD)) {
            continue;
        } else {
            r.append(c);
            blanc = false;
        }
    }
    if (r.endsWith(QLatin1Char(' ')))
        r.chop(1);
    return r;
}
