// A stream of the shared sound output, driven by hand against a fake device:
// what reaches the device, when the stream may close, what the clock says.
#include "media/son/FluxSon.h"

#include <gtest/gtest.h>

namespace {

constexpr FormatPcm Format{22050, 1};

// A device that holds `tampon` bytes and plays what the test says.
struct CanalFactice : CanalSon
{
    qint64 tampon = Format.octetsParSeconde() / 10; // 100 ms
    QByteArray recu;
    qint64 joueOctets = 0;
    bool panne = false;

    qint64 libres() override { return std::max<qint64>(0, tampon - (recu.size() - joueOctets)); }
    qint64 ecrire(const char* d, qint64 n) override
    {
        recu.append(d, n);
        return n;
    }
    qint64 joueUs() override { return Format.enUs(joueOctets); }
    bool enPanne() override { return panne; }
    // The device plays `us` more, no further than what it was given.
    void jouer(qint64 us) { joueOctets = std::min<qint64>(recu.size(), joueOctets + us * Format.octetsParSeconde() / 1000000 / 2 * 2); }
};

QByteArray son(int echantillons, int graine = 1)
{
    QByteArray b(echantillons * 2, '\0');
    auto* e = reinterpret_cast<int16_t*>(b.data());
    for (int i = 0; i < echantillons; ++i)
        e[i] = int16_t(1 + (i * 37 + graine * 101) % 20000); // never 0: silence shows apart
    return b;
}

} // namespace

// A cue shorter than the device's own queue: it must still be played, and the
// stream must stay open until its last sample has been heard.
TEST(FluxSon, UnSonCourtJoueJusquASonDernierEchantillonAvantDeFermer)
{
    const QByteArray clic = son(265); // 12 ms
    FluxSon flux(Format, clic.size());
    flux.ajouter(clic.constData(), clic.size());
    flux.terminer();
    CanalFactice canal;
    ASSERT_TRUE(flux.servir(canal));
    ASSERT_GE(canal.recu.size(), clic.size());
    EXPECT_EQ(canal.recu.left(clic.size()), clic);
    // Silence follows, so the device has enough to start playing.
    EXPECT_EQ(canal.recu.size(), canal.tampon);
    EXPECT_EQ(canal.recu.mid(clic.size()), QByteArray(canal.recu.size() - clic.size(), '\0'));

    // Open while the device has not played the last sample and the margin after it.
    const qint64 fin = Format.enUs(clic.size()) + FluxSon::MargeFinUs;
    while (canal.joueUs() + 5000 < fin) {
        canal.jouer(5000);
        ASSERT_TRUE(flux.servir(canal)) << "closed after " << canal.joueUs() << " us: the end would be lost";
    }
    for (int i = 0; i < 3 && flux.servir(canal); ++i)
        canal.jouer(5000);
    EXPECT_TRUE(flux.ferme());
    EXPECT_EQ(flux.joueUs(), Format.enUs(clic.size())) << "the silence after the end is not counted";
}

// The producer is paced by the queue; what it gave reaches the device whole
// and in order, however the device takes it.
TEST(FluxSon, RienDeCeQuiEstEcritNeSePerd)
{
    const QByteArray tout = son(22050 * 2); // 2 s
    FluxSon flux(Format, Format.octetsParSeconde() / 2);
    CanalFactice canal;
    qint64 donne = 0;
    for (int tour = 0; tour < 1000 && canal.recu.size() < tout.size(); ++tour) {
        const qint64 libres = flux.libres();
        const qint64 pris = flux.ecrire(tout.constData() + donne, std::min<qint64>(tout.size() - donne, libres + 1000));
        EXPECT_LE(pris, libres);
        donne += pris;
        ASSERT_TRUE(flux.servir(canal));
        canal.jouer(7000);
    }
    EXPECT_EQ(canal.recu, tout);
    EXPECT_EQ(flux.ecritUs(), 2000000);
    EXPECT_LE(flux.joueUs(), flux.ecritUs());
}

TEST(FluxSon, CoupeSeTaitAussitot)
{
    const QByteArray s = son(22050);
    FluxSon flux(Format, s.size());
    flux.ajouter(s.constData(), s.size());
    CanalFactice canal;
    ASSERT_TRUE(flux.servir(canal));
    const qint64 avant = canal.recu.size();
    flux.couper();
    EXPECT_FALSE(flux.servir(canal));
    EXPECT_EQ(canal.recu.size(), avant) << "nothing more reaches the device";
    EXPECT_EQ(flux.libres(), 0);
    EXPECT_EQ(flux.ecrire(s.constData(), 2), 0);
}

TEST(FluxSon, UnPeripheriqueEnPanneFermeLeFlux)
{
    const QByteArray s = son(2205);
    FluxSon flux(Format, s.size());
    flux.ajouter(s.constData(), s.size());
    CanalFactice canal;
    canal.panne = true;
    EXPECT_FALSE(flux.servir(canal));
    EXPECT_TRUE(flux.ferme());
}
