/*
 * Reads a WAV file chunk by chunk, keeping the last "fmt " and "data" chunks seen. It then
 * converts the first one or two channels of each frame to signed 16-bit samples. A file with no
 * integer PCM format, no data or an unsupported layout gives an empty SonPcm.
 */
#include "media/son/FichierWav.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace {
quint16 lu16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 lu32(const char* p) { return qFromLittleEndian<quint32>(p); }
} // namespace

SonPcm lireWav(const QByteArray& f)
{
    SonPcm son;
    if (f.size() < 12 || !f.startsWith("RIFF") || f.mid(8, 4) != "WAVE")
        return son;
    int canaux = 0, bits = 0, frequence = 0;
    bool fmt = false;
    const char* debutDonnees = nullptr;
    qint64 tailleDonnees = 0;
    // The walk stops once fewer than 8 bytes remain for a chunk header; a declared size past the
    // end pushes the next position past the end as well.
    for (qint64 pos = 12; pos + 8 <= f.size();) {
        const QByteArray id = f.mid(pos, 4);
        const qint64 taille = lu32(f.constData() + pos + 4);
        const qint64 corps = pos + 8;
        const qint64 disponible = std::min<qint64>(taille, f.size() - corps);
        if (id == "fmt " && disponible >= 16) {
            const char* c = f.constData() + corps;
            quint16 codage = lu16(c);
            if (codage == 0xFFFE && disponible >= 26)
                codage = lu16(c + 24); // extensible: the sub-format's first two bytes
            canaux = lu16(c + 2);
            frequence = int(lu32(c + 4));
            bits = lu16(c + 14);
            fmt = codage == 1;
        } else if (id == "data") {
            debutDonnees = f.constData() + corps;
            tailleDonnees = disponible; // a truncated file plays what it holds
        }
        // Chunk bodies are padded to an even length, so after a 5-byte chunk the next header
        // starts 6 bytes on.
        pos = corps + taille + (taille & 1);
    }
    if (!fmt || !debutDonnees || canaux < 1 || frequence <= 0 || frequence > 384000
        || (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return son;
    const int octets = bits / 8;
    const int gardes = std::min(canaux, 2);
    // Only whole frames are read: 1000 bytes of 24-bit stereo give 166 frames, and the last 4
    // bytes are dropped.
    const qint64 echantillons = tailleDonnees / (qint64(octets) * canaux);
    son.donnees.resize(echantillons * gardes * 2);
    auto* sortie = reinterpret_cast<qint16*>(son.donnees.data());
    for (qint64 i = 0; i < echantillons; ++i) {
        const char* e = debutDonnees + i * octets * canaux;
        for (int c = 0; c < gardes; ++c) {
            const char* v = e + c * octets;
            qint16 s = 0;
            switch (bits) {
            // 8-bit samples are unsigned around 128, so 0x80 gives 0 and 0xFF gives 32512. 24-bit
            // and 32-bit samples keep their top two bytes, so the bytes 00 34 12 give 0x1234.
            case 8: s = qint16((int(quint8(*v)) - 128) << 8); break;
            case 16: s = qint16(lu16(v)); break;
            case 24: s = qint16((quint8(v[1])) | (qint8(v[2]) << 8)); break;
            case 32: s = qint16(lu16(v + 2)); break;
            }
            *sortie++ = s;
        }
    }
    son.format = {frequence, gardes};
    return son;
}

SonPcm lireWav(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return lireWav(f.readAll());
}
