/*
 * Reads and writes the program's Windows-1252 text files. lireLignesTexte reads at most
 * texteMaximum bytes through lireDebutFichier, and only when those bytes are the whole file does
 * it cut them into lines with decouperLignesTexte. texteWindows goes the other way: it encodes the
 * lines and ends each with CR LF.
 */
#include "app/FichierTexte.h"

#include "catalogue/CheminCours.h"
#include "journal/Windows1252.h"

#include <QFile>

QStringList decouperLignesTexte(const QByteArray& contenu)
{
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = contenu.size();
    // Each CR or LF closes the line begun at debut. For "a\r\nb", the line "a" is taken at i = 1,
    // the LF at 2 is skipped, and debut moves to 3.
    for (qsizetype i = 0; i < n; ++i) {
        const char c = contenu[i];
        if (c != '\r' && c != '\n')
            continue;
        lignes << decoderWindows1252(QByteArrayView(contenu).sliced(debut, i - debut));
        // A CR directly followed by LF is one line end, not two; a lone CR or LF counts alone, so
        // "a\n\nb" gives "a", "", "b".
        if (c == '\r' && i + 1 < n && contenu[i + 1] == '\n')
            ++i;
        debut = i + 1;
    }
    // Bytes after the last end form a last line. A trailing line end adds no empty line, and empty
    // content gives an empty list.
    if (debut < n)
        lignes << decoderWindows1252(QByteArrayView(contenu).sliced(debut));
    return lignes;
}

std::optional<OctetsLus> lireDebutFichier(const QString& chemin, qint64 maximum)
{
    QFile f;
    if (chemin.isEmpty() || !ouvrirFichier(f, chemin))
        return std::nullopt;
    OctetsLus lu;
    // One byte more than allowed tells a file that is larger.
    lu.octets = f.read(maximum + 1);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    if (lu.octets.size() > maximum) {
        lu.octets.truncate(maximum);
        lu.entier = false;
    }
    return lu;
}

std::optional<QStringList> lireLignesTexte(const QString& chemin)
{
    const auto lu = lireDebutFichier(chemin, texteMaximum);
    if (!lu || !lu->entier)
        return std::nullopt;
    return decouperLignesTexte(lu->octets);
}

QByteArray texteWindows(const QStringList& lignes)
{
    // Each QChar becomes exactly one byte, plus two for CR LF, so the buffer is sized once and
    // filled without bounds checks; the line "ab" takes 4 bytes.
    qsizetype taille = 0;
    for (const QString& ligne : lignes)
        taille += ligne.size() + 2;
    QByteArray sortie(taille, Qt::Uninitialized);
    char* p = sortie.data();
    for (const QString& ligne : lignes) {
        for (const QChar c : ligne) {
            const int octet = octetWindows1252(c);
            *p++ = octet < 0 ? '?' : char(octet);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    return sortie;
}
