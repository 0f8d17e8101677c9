#pragma once
#include "media/son/FormatPcm.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <functional>

// One device stream as the sound thread sees it. The real one is a Qt audio
// sink; tests drive a fake by hand.
class CanalSon
{
public:
    virtual ~CanalSon() = default;
    // Bytes the device takes now without blocking.
    virtual qint64 libres() = 0;
    // Returns how many bytes were taken.
    virtual qint64 ecrire(const char* donnees, qint64 taille) = 0;
    // Microseconds of what was written (silence included) that have been played.
    virtual qint64 joueUs() = 0;
    // The device is gone or refused the stream: nothing more will be played.
    virtual bool enPanne() = 0;
};

// One stream of sound to the device. The producer writes into a queue of the
// stream's own, from any thread; the sound thread moves it to the device, so a
// busy interface thread starves nothing while the queue lasts. Nothing written
// is ever dropped: ecrire takes what fits in the queue, ajouter takes all.
// A stream ends one of two ways: couper() silences it at once; terminer()
// lets it play to its last sample, however short, and only then closes it.
class FluxSon
{
public:
    // reserveOctets: how much the queue holds ahead of the device.
    FluxSon(const FormatPcm& format, qint64 reserveOctets);

    const FormatPcm& format() const { return format_; }

    // Producer side, any thread.
    qint64 libres() const;
    qint64 ecrire(const char* donnees, qint64 taille);
    void ajouter(const char* donnees, qint64 taille);
    void terminer();
    void couper();
    // Microseconds of the written sound that have been played; never more than
    // was written, so silence the stream adds at its end does not count.
    qint64 joueUs() const;
    qint64 ecritUs() const;
    // Over: cut, played to its end, or its device failed.
    bool ferme() const;

    // Sound thread side. Moves queued sound to the device; once the stream is
    // finished, feeds silence until the device has played the last sample
    // (below its start threshold a short sound would otherwise never start,
    // and closing earlier loses the tail). False once the device may be closed.
    bool servir(CanalSon& canal);
    // The device of the stream is being closed.
    void detacher();
    // Called when the stream needs the sound thread at once (set by the device).
    void definirReveil(std::function<void()> reveil) { reveil_ = std::move(reveil); }

    // Silence past the last sample before the device is closed: it covers
    // what the device's own reckoning of the played time may lag.
    static constexpr qint64 MargeFinUs = 150000;
    // A device whose clock stands still still gets closed after this long.
    static constexpr qint64 AttenteMaxUs = 3000000;

private:
    qint64 enFile() const { return file_.size() - lu_; }

    mutable QMutex m_;
    FormatPcm format_;
    qint64 reserve_;
    QByteArray file_;
    qint64 lu_ = 0;           // bytes of file_ already given to the device
    qint64 ecrit_ = 0;        // bytes the producer gave
    qint64 versCanal_ = 0;    // bytes of sound (not silence) given to the device
    mutable qint64 joue_ = 0; // last played time read
    CanalSon* canal_ = nullptr;
    bool termine_ = false;
    bool coupe_ = false;
    bool clos_ = false;
    QElapsedTimer depuisFin_;
    std::function<void()> reveil_;
};
