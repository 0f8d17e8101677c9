#pragma once
#include <cstdint>

// Interleaved signed 16-bit PCM: the one format the players and the cues hand
// to the sound device.
struct FormatPcm
{
    int frequence = 0; // samples per second
    int canaux = 0;    // 1 or 2

    int octetsParSeconde() const { return frequence * canaux * 2; }
    int octetsParEchantillon() const { return canaux * 2; }
    bool valide() const { return frequence > 0 && canaux > 0; }
    int64_t enUs(int64_t octets) const { return valide() ? octets * 1000000 / octetsParSeconde() : 0; }
    bool operator==(const FormatPcm&) const = default;
};
