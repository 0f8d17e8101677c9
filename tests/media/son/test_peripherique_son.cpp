// The sound thread of the shared output, on fake device streams.
#include "media/son/PeripheriqueSon.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr FormatPcm Format{22050, 1};

// Shared between the test and a device stream. shared_ptr keeps it readable after the stream is
// destroyed. The mutex guards it because the stream writes from another thread.
struct Trace
{
    QMutex m;
    QByteArray recu;
    bool ferme = false;
};

// Plays at once whatever it is given. Closing it runs the thread's events, as
// Qt's PulseAudio sink does.
struct CanalEnregistre : CanalSon
{
    explicit CanalEnregistre(std::shared_ptr<Trace> t, std::function<void()> aLaFermeture)
        : t(std::move(t)), aLaFermeture(std::move(aLaFermeture)) {}
    // On close, the optional callback runs first and then the thread's pending events. Only then
    // is the trace marked closed, so ferme means the whole close has finished.
    ~CanalEnregistre() override
    {
        if (aLaFermeture)
            aLaFermeture();
        QCoreApplication::processEvents();
        QMutexLocker l(&t->m);
        t->ferme = true;
    }
    // The device always reports 64 KiB free, so writing never waits.
    qint64 libres() override { return 1 << 16; }
    qint64 ecrire(const char* d, qint64 n) override
    {
        QMutexLocker l(&t->m);
        t->recu.append(d, n);
        // Everything written counts as played at once, so joueUs() equals the duration written.
        joue += n;
        return n;
    }
    qint64 joueUs() override { return Format.enUs(joue); }
    bool enPanne() override { return false; }

    std::shared_ptr<Trace> t;
    std::function<void()> aLaFermeture;
    qint64 joue = 0;
};

// Every byte is char(valeur), so 7 gives samples of 0x0707.
QByteArray son(int echantillons, int16_t valeur) { return QByteArray(echantillons * 2, char(valeur)); }

} // namespace

// A stream opened while another one's device stream closes (the close runs
// the sound thread's events) is still served.
TEST(PeripheriqueSon, UnFluxOuvertPendantLaFermetureDUnAutreEstServi)
{
    // m guards traces, which the factory fills from the sound thread while the test thread polls
    // it.
    QMutex m;
    std::vector<std::shared_ptr<Trace>> traces;
    std::shared_ptr<FluxSon> second;
    // The factory's callback reaches the output through this pointer, because p is not yet usable
    // when the lambda is built.
    PeripheriqueSon* sortie = nullptr;
    const QByteArray b = son(2205, 7);
    PeripheriqueSon p([&](const FormatPcm&) -> std::unique_ptr<CanalSon> {
        auto t = std::make_shared<Trace>();
        QMutexLocker l(&m);
        const bool premier = traces.empty();
        traces.push_back(t);
        // Only the first device stream gets the callback. Closing it opens and fills a second
        // stream from inside that close.
        return std::make_unique<CanalEnregistre>(t, premier ? std::function<void()>([&] {
            second = sortie->ouvrir(Format, 1000000);
            second->ajouter(b.constData(), b.size());
            second->terminer();
        }) : std::function<void()>());
    });
    sortie = &p;

    auto premier = p.ouvrir(Format, 1000000);
    ASSERT_NE(premier, nullptr);
    const QByteArray a = son(2205, 3);
    premier->ajouter(a.constData(), a.size());
    // Waits until the first device stream exists, so couper() leads to a real close that runs the
    // callback.
    ASSERT_TRUE(QTest::qWaitFor([&] { QMutexLocker l(&m); return !traces.empty(); }, 5000));
    premier->couper();

    // Passes only once both streams have closed and the callback has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.fluxOuverts() == 0 && second; }, 5000))
        << p.fluxOuverts() << " streams still open";
    QMutexLocker l(&m);
    ASSERT_EQ(traces.size(), 2u);
    QMutexLocker l2(&traces[1]->m);
    // The second stream's sound reached its device, and that device was closed.
    EXPECT_TRUE(traces[1]->recu.startsWith(b));
    EXPECT_TRUE(traces[1]->ferme);
}

TEST(PeripheriqueSon, LaFinFermeLesFluxQuiJouentEncore)
{
    std::vector<std::shared_ptr<Trace>> traces;
    QMutex m;
    std::shared_ptr<FluxSon> flux;
    {
        // The factory only records each device stream. Nothing happens on close.
        PeripheriqueSon p([&](const FormatPcm&) -> std::unique_ptr<CanalSon> {
            auto t = std::make_shared<Trace>();
            QMutexLocker l(&m);
            traces.push_back(t);
            return std::make_unique<CanalEnregistre>(t, nullptr);
        });
        flux = p.ouvrir(Format, 1000000);
        const QByteArray a = son(2205, 3);
        flux->ajouter(a.constData(), a.size());
        ASSERT_TRUE(QTest::qWaitFor([&] { QMutexLocker l(&m); return !traces.empty(); }, 5000));
    }
    QMutexLocker l(&m);
    QMutexLocker l2(&traces[0]->m);
    EXPECT_TRUE(traces[0]->ferme);
    // flux outlives p through its shared_ptr and reports itself closed.
    EXPECT_TRUE(flux->ferme());
}
