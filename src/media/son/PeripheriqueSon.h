#pragma once
#include "media/son/FluxSon.h"

#include <functional>
#include <memory>

// The system's default sound output, shared by the two players and the cues.
// Each stream gets a device stream of its own, so the system mixes them and a
// stream is silenced at once when cut. One thread of ours feeds every stream
// from its queue and closes a finished one only once its last sample has played.
class PeripheriqueSon
{
public:
    // The system's default output.
    static PeripheriqueSon& systeme();
    // An output on other device streams (tests): every stream gets one from the factory.
    using FabriqueCanal = std::function<std::unique_ptr<CanalSon>(const FormatPcm&)>;
    explicit PeripheriqueSon(FabriqueCanal fabrique);

    // A default output exists.
    bool disponible() const;
    // Number of sound outputs the system offers.
    int nombreSorties() const;
    // The format the device takes for a stream in `voulu`: `voulu` itself when
    // it can, else the device's own rate and at most two channels.
    FormatPcm formatPropose(const FormatPcm& voulu) const;
    // A new stream whose queue holds reserveUs ahead of the device; nullptr
    // without a device or for a format it refuses.
    std::shared_ptr<FluxSon> ouvrir(const FormatPcm& format, qint64 reserveUs);
    // Streams still open, those playing out their end included.
    int fluxOuverts() const;

    // What each device stream keeps queued: the sound thread refills it every
    // few milliseconds, the stream's own queue covers the rest.
    static constexpr int TamponMs = 200;

    ~PeripheriqueSon();
    PeripheriqueSon(const PeripheriqueSon&) = delete;
    PeripheriqueSon& operator=(const PeripheriqueSon&) = delete;

private:
    struct Fil;
    std::unique_ptr<Fil> fil_;
};
