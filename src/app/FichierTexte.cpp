#include "app/FichierTexte.h"

#include "journal/Windows1252.h"

#include <QFile>

QStringList decouperLignesTexte(const QByteArray& contenu)
{
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = contenu.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = contenu[i];
        if (c != '\r' && c != '\n')
            continue;
        lignes << decoderWindows1252(QByteArrayView(contenu).sliced(debut, i - debut));
        if (c == '\r' && i + 1 < n && contenu[i + 1] == '\n')
            ++i;
        debut = i + 1;
    }
    if (debut < n)
        lignes << decoderWindows1252(QByteArrayView(contenu).sliced(debut));
    return lignes;
}

std::optional<QStringList> lireLignesTexte(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decouperLignesTexte(f.readAll());
}

QByteArray texteWindows(const QStringList& lignes)
{
    QByteArray sortie;
    qsizetype taille = 0;
    for (const QString& ligne : lignes)
        taille += ligne.size() + 2;
    sortie.reserve(taille);
    for (const QString& ligne : lignes) {
        // Whole lines at once; only a line holding a character without a
        // byte goes character by character.
        if (const auto octets = encoderWindows1252(ligne)) {
            sortie += *octets;
        } else {
            for (const QChar c : ligne) {
                const auto octet = encoderWindows1252(QStringView(&c, 1));
                sortie += octet ? *octet : QByteArray("?");
            }
        }
        sortie += "\r\n";
    }
    return sortie;
}
