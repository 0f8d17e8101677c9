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
    for (const QString& ligne : lignes) {
        for (const QChar c : ligne) {
            const auto octets = encoderWindows1252(QStringView(&c, 1));
            sortie += octets ? *octets : QByteArray("?");
        }
        sortie += "\r\n";
    }
    return sortie;
}
