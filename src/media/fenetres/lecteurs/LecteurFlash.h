#pragma once
// The Flash movie control: our SWF engine behind ComposantFlash. The stage is
// drawn with the movie's aspect kept, over its background colour, scaled
// smoothly into the control.
//
// Timing: a movie with sound follows the sound device's clock, as the video
// player does. The engine runs a little ahead of the picture so that each
// frame's sound is queued before it is due; the picture shows the state kept
// for the frame whose sound is being heard. Without sound (or without a
// device) frames follow the steady clock, each at its exact time.
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/swf/DisplayList.h"
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace swf {
class AudioSink;
class Player;
}

class LecteurFlash : public ComposantFlash
{
    Q_OBJECT
public:
    // makeAudio: the sound output for each loaded movie (tests give a fake);
    // by default the shared sound output, silent without a device.
    using FabriqueAudio = std::function<std::unique_ptr<swf::AudioSink>()>;
    explicit LecteurFlash(QWidget* parent = nullptr, FabriqueAudio makeAudio = {});
    ~LecteurFlash() override;

    void setMovie(const QString& chemin) override;
    QString movie() const override { return chemin_; }
    void setPlaying(bool enLecture) override;
    bool playing() const override;
    int32_t frameNum() const override;
    void setFrameNum(int32_t image) override;
    void setLoop(bool enBoucle) override;

    // For tests and tools: the engine (null when empty; it may run ahead of
    // the picture), one tick shown at once, whatever the clock says.
    const swf::Player* moteur() const { return player_.get(); }
    void avancer();
    bool horlogeActive() const { return timer_.isActive(); }
    // Follows the clock: runs the engine as far as the sound queue needs and
    // shows the frame now due. The timer calls it; tests call it after moving
    // their sink's clock.
    void suivreHorloge();
    // The state shown (the engine's own when it is not ahead).
    const swf::ClipState& etatAffiche() const;
    // How far ahead of the picture the sound is prepared: the longest stall
    // of the interface thread the sound rides over. Clicks and changes from
    // outside first bring the engine back to the frame shown.
    static constexpr int64_t AvanceSonUs = 1000000;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QTransform stageToWidget() const;
    void vider();
    // Starts the clock again from the state the engine holds now: the sound
    // queue restarts with this frame's sound.
    void recaler();
    // Brings the engine back to the frame shown, before a change from outside.
    void revenirAuxImagesAffichees();
    void produire();
    void planifier(int64_t maintenantUs, int64_t tickUs);
    bool suitLeSon() const;

    QString chemin_;
    bool loop_ = true;
    FabriqueAudio makeAudio_;
    std::unique_ptr<swf::AudioSink> audio_;
    std::unique_ptr<swf::Player> player_;
    QTimer timer_;
    QImage image_; // the frame drawn, then shown: the engine draws fastest into an image

    QElapsedTimer depuisRecalage_;     // the steady clock
    int64_t produits_ = 0;             // ticks the engine made since the anchor
    int64_t affiche_ = 0;              // tick shown
    std::deque<std::pair<int64_t, swf::ClipState>> enAvance_; // states made ahead of the picture
    std::optional<swf::ClipState> etatAffiche_;                // when the engine is ahead
    uint64_t vidages_ = 0;             // the mixer's flush count at the anchor
    bool sonSuivi_ = false;            // the clock is the sound's
    int64_t dernierJoue_ = -1;         // played frames at the last look
    QElapsedTimer depuisProgres_;      // since the played frames last moved
    // A device that stops playing must not freeze the movie.
    static constexpr int64_t SonBloqueMs = 1000;
};
