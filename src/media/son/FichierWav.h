#pragma once
#include "media/son/FormatPcm.h"

#include <QByteArray>
#include <QString>

// A WAV file's sound as 16-bit PCM, one or two channels: integer PCM of 8, 16,
// 24 or 32 bits (more channels keep their first two). Anything else, or a
// damaged file, gives an invalid format.
struct SonPcm
{
    FormatPcm format;
    QByteArray donnees;
    bool valide() const { return format.valide(); }
};

SonPcm lireWav(const QByteArray& fichier);
SonPcm lireWav(const QString& chemin);
