#include "media/son/PeripheriqueSon.h"
#include "media/video/SortieAudio.h"

namespace {

// The video's sound through the shared output: a stream per play or seek, with
// a deep queue of its own so that a slow frame or a busy interface does not
// starve the device.
class SortieAudioSysteme final : public SortieAudio
{
public:
    ~SortieAudioSysteme() override { arreter(); }

    FormatPcm formatPropose(const FormatPcm& voulu) const override
    {
        return PeripheriqueSon::systeme().formatPropose(voulu);
    }

    bool demarrer(const FormatPcm& format) override
    {
        arreter();
        flux_ = PeripheriqueSon::systeme().ouvrir(format, ReserveUs);
        return flux_ != nullptr;
    }

    void arreter() override
    {
        if (flux_)
            flux_->couper();
        flux_.reset();
    }

    void laisserFinir(const QByteArray& reste) override
    {
        if (!flux_)
            return;
        flux_->ajouter(reste.constData(), reste.size());
        flux_->terminer();
        flux_.reset();
    }

    qint64 octetsLibres() const override { return flux_ && !flux_->ferme() ? flux_->libres() : 0; }
    qint64 ecrire(const char* donnees, qint64 taille) override { return flux_ ? flux_->ecrire(donnees, taille) : 0; }
    qint64 joueUs() const override { return flux_ ? flux_->joueUs() : 0; }

private:
    static constexpr qint64 ReserveUs = 1500000;
    std::shared_ptr<FluxSon> flux_;
};

} // namespace

std::unique_ptr<SortieAudio> creerSortieAudioSysteme()
{
    if (!PeripheriqueSon::systeme().disponible())
        return nullptr;
    return std::make_unique<SortieAudioSysteme>();
}
