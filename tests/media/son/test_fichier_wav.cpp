// WAV files to 16-bit PCM: the layouts cue files come in, and damaged ones.
#include "media/son/FichierWav.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Writes v as `octets` little-endian bytes, low byte first. For example, le(0x1234, 2) gives 34
// 12.
QByteArray le(quint32 v, int octets)
{
    QByteArray b(octets, '\0');
    for (int i = 0; i < octets; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// A RIFF chunk is a 4-byte id, then the body length, then the body. An odd body gets one pad byte
// that the length does not count.
QByteArray morceau(const char* id, const QByteArray& corps)
{
    QByteArray b = QByteArray(id, 4) + le(quint32(corps.size()), 4) + corps;
    if (corps.size() & 1)
        b += '\0';
    return b;
}

// Block size and byte rate are derived from the other fields. With 1 channel, 16 bits and 22050
// Hz, bloc is 2 and the rate is 44100 bytes/s. The extended form writes tag 0xFFFE, then a 22-byte
// extension whose sub-format starts with the real codage.
QByteArray fmt(int codage, int canaux, int frequence, int bits, bool etendu = false)
{
    const int bloc = canaux * bits / 8;
    QByteArray c = le(etendu ? 0xFFFE : codage, 2) + le(canaux, 2) + le(frequence, 4) + le(frequence * bloc, 4)
        + le(bloc, 2) + le(bits, 2);
    if (etendu)
        c += le(22, 2) + le(bits, 2) + le(0, 4) + le(codage, 2) + QByteArray(14, '\x11');
    return morceau("fmt ", c);
}

// The RIFF length counts "WAVE" plus all chunks.
QByteArray riff(const QByteArray& morceaux) { return "RIFF" + le(quint32(4 + morceaux.size()), 4) + "WAVE" + morceaux; }

// Each value is stored as 16-bit two's complement, little-endian. For example, -2 gives FE FF.
QByteArray echantillons16(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b += le(quint32(quint16(qint16(x))), 2);
    return b;
}

struct CasWav
{
    const char* nom;
    QByteArray fichier;
    FormatPcm format;           // invalid: refused
    std::vector<int16_t> attendu;
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CasWav& c, std::ostream* os) { *os << c.nom; }

std::vector<CasWav> cas()
{
    return {
        {"mono16", riff(fmt(1, 1, 22050, 16) + morceau("data", echantillons16({1, -2, 32767, -32768}))),
         {22050, 1}, {1, -2, 32767, -32768}},
        {"stereo8", riff(fmt(1, 2, 11025, 8) + morceau("data", QByteArray("\x80\xff\x00\x81", 4))),
         {11025, 2}, {0, 127 << 8, -128 << 8, 1 << 8}},
        {"mono24", riff(fmt(1, 1, 44100, 24) + morceau("data", QByteArray("\x00\x34\x12\xff\xff\x80", 6))),
         {44100, 1}, {0x1234, -32513}},
        {"quatreCanauxGardentLesDeuxPremiers",
         riff(fmt(1, 4, 8000, 16) + morceau("data", echantillons16({1, 2, 3, 4, 5, 6, 7, 8}))),
         {8000, 2}, {1, 2, 5, 6}},
        {"etendu", riff(fmt(1, 1, 22050, 16, true) + morceau("data", echantillons16({7, 8}))), {22050, 1}, {7, 8}},
        // A chunk of odd length before the data is padded to an even offset.
        {"morceauImpairAvantLesDonnees",
         riff(fmt(1, 1, 22050, 16) + morceau("LIST", "abc") + morceau("data", echantillons16({9}))), {22050, 1}, {9}},
        // A file cut short plays what it holds.
        {"tronque", riff(fmt(1, 1, 22050, 16)) + "data" + le(1000, 4) + echantillons16({3, 4}) + "\x05",
         {22050, 1}, {3, 4}},
        {"flottantRefuse", riff(fmt(3, 1, 22050, 32) + morceau("data", QByteArray(8, '\0'))), {}, {}},
        {"sansDonnees", riff(fmt(1, 1, 22050, 16)), {}, {}},
        {"pasUnWav", QByteArray("ID3\x03 not a wave file at all"), {}, {}},
        {"frequenceNulle", riff(fmt(1, 1, 0, 16) + morceau("data", echantillons16({1}))), {}, {}},
    };
}

class FichierWav : public testing::TestWithParam<CasWav>
{
};

} // namespace

TEST_P(FichierWav, Lit)
{
    const SonPcm s = lireWav(GetParam().fichier);
    EXPECT_EQ(s.format, GetParam().format);
    // The PCM bytes are read back as host int16 values. size()/2 is the sample count.
    const auto* e = reinterpret_cast<const int16_t*>(s.donnees.constData());
    EXPECT_EQ(std::vector<int16_t>(e, e + s.donnees.size() / 2), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, FichierWav, testing::ValuesIn(cas()), [](const auto& i) { return std::string(i.param.nom); });
