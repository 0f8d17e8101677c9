/*
 * Holds one sound stream's queue, shared between producers and the sound thread, with every member
 * guarded by m_. Producers append to file_, and servir hands the device the bytes from lu_ onward.
 * Once terminer has been called and the queue is empty, servir pads with silence until the device
 * clock passes the last real sample, then reports the stream closed.
 */
#include "media/son/FluxSon.h"

#include <algorithm>

FluxSon::FluxSon(const FormatPcm& format, qint64 reserveOctets) : format_(format), reserve_(reserveOctets) {}

qint64 FluxSon::libres() const
{
    QMutexLocker l(&m_);
    if (clos_ || coupe_ || termine_)
        return 0;
    const qint64 n = std::max<qint64>(0, reserve_ - enFile());
    // Rounded down to whole units of octetsParEchantillon, as ecrire accepts, so a producer is
    // never offered room for part of one.
    return n - n % format_.octetsParEchantillon();
}

qint64 FluxSon::ecrire(const char* donnees, qint64 taille)
{
    QMutexLocker l(&m_);
    if (clos_ || coupe_ || termine_ || taille <= 0)
        return 0;
    qint64 n = std::min(taille, std::max<qint64>(0, reserve_ - enFile()));
    n -= n % format_.octetsParEchantillon();
    file_.append(donnees, n);
    ecrit_ += n;
    return n;
}

void FluxSon::ajouter(const char* donnees, qint64 taille)
{
    QMutexLocker l(&m_);
    if (clos_ || coupe_ || termine_ || taille <= 0)
        return;
    file_.append(donnees, taille);
    ecrit_ += taille;
}

void FluxSon::terminer()
{
    {
        QMutexLocker l(&m_);
        if (termine_)
            return;
        termine_ = true;
    }
    // Called after the lock is released, so a wake-up that reaches back into the stream cannot
    // block on m_.
    if (reveil_)
        reveil_();
}

void FluxSon::couper()
{
    {
        QMutexLocker l(&m_);
        if (coupe_)
            return;
        coupe_ = true;
        file_.clear();
        lu_ = 0;
    }
    if (reveil_)
        reveil_();
}

qint64 FluxSon::joueUs() const
{
    QMutexLocker l(&m_);
    // Played time is capped by the real sound given to the device, and it never goes back because
    // joue_ only grows.
    if (canal_ && !clos_)
        joue_ = std::max(joue_, std::min<qint64>(canal_->joueUs(), format_.enUs(versCanal_)));
    return joue_;
}

qint64 FluxSon::ecritUs() const
{
    QMutexLocker l(&m_);
    return format_.enUs(ecrit_);
}

bool FluxSon::ferme() const
{
    QMutexLocker l(&m_);
    return clos_ || coupe_;
}

bool FluxSon::servir(CanalSon& canal)
{
    QMutexLocker l(&m_);
    canal_ = &canal;
    if (clos_ || coupe_)
        return false;
    if (canal.enPanne()) {
        clos_ = true;
        return false;
    }
    const int parEchantillon = format_.octetsParEchantillon();
    qint64 place = canal.libres();
    place -= place % parEchantillon;
    const qint64 n = std::min(place, enFile());
    if (n > 0) {
        const qint64 pris = std::max<qint64>(0, canal.ecrire(file_.constData() + lu_, n));
        lu_ += pris;
        versCanal_ += pris;
        place -= pris;
        // Consumed bytes are dropped from the front only once they pass 64 KiB and more than half
        // the buffer, so the copy stays rare.
        if (lu_ > (1 << 16) && lu_ * 2 > file_.size()) {
            file_.remove(0, lu_);
            lu_ = 0;
        }
    }
    if (!termine_ || enFile() > 0)
        return true;

    if (!depuisFin_.isValid())
        depuisFin_.start();
    if (place > 0) {
        const QByteArray silence(int(std::min<qint64>(place, format_.octetsParSeconde() / 4)), '\0');
        canal.ecrire(silence.constData(), silence.size());
    }
    const qint64 finUs = format_.enUs(versCanal_);
    const qint64 joue = canal.joueUs();
    joue_ = std::max(joue_, std::min<qint64>(joue, finUs));
    // Example: for 2 s of sound the stream closes when the device reports 2.15 s played, or, with
    // a frozen clock, 5 s after the end was first served.
    if (joue >= finUs + MargeFinUs || depuisFin_.nsecsElapsed() / 1000 > finUs + AttenteMaxUs) {
        clos_ = true;
        return false;
    }
    return true;
}

void FluxSon::detacher()
{
    QMutexLocker l(&m_);
    if (canal_ && !clos_ && !coupe_)
        joue_ = std::max(joue_, std::min<qint64>(canal_->joueUs(), format_.enUs(versCanal_)));
    canal_ = nullptr;
    clos_ = true;
}
