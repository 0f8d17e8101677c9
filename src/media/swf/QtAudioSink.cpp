#include "media/swf/QtAudioSink.h"
#include "media/son/PeripheriqueSon.h"

namespace swf {

// The player paces what it writes by the played frames, so the queue never
// has to refuse anything; this is only its starting size.
static constexpr qint64 kQueueUs = 1000000;

QtAudioSink::QtAudioSink() { open(); }

QtAudioSink::~QtAudioSink()
{
    if (flux_) flux_->couper();
}

void QtAudioSink::open()
{
    flux_ = PeripheriqueSon::systeme().ouvrir(FormatPcm{kAudioRate, 2}, kQueueUs);
}

bool QtAudioSink::available() const { return flux_ != nullptr; }

void QtAudioSink::write(const int16_t* frames, size_t count)
{
    if (!flux_ || count == 0) return;
    flux_->ajouter(reinterpret_cast<const char*>(frames), qint64(count) * 4);
    written_ = true;
}

void QtAudioSink::flush()
{
    if (!flux_ || !written_) return; // nothing to drop, and nothing played yet
    flux_->couper();
    open();
    written_ = false;
}

int64_t QtAudioSink::playedFrames() const
{
    if (!flux_ || flux_->ferme()) return -1;
    return flux_->joueUs() * kAudioRate / 1000000;
}

} // namespace swf
