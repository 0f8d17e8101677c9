#pragma once
// The lesson's animation area: the Flash player `fl` and the video player
// `AVI` on one spot, only the one that fits the current file visible. It owns
// the two players and their state; the windows that show the lesson (the main
// window now; the zoom, the pause window and the floating video) observe its
// signals and use its operations, never one another's controls.
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class ComposantFlash;
class ComposantVideo;
class QWidget;

class ZoneAnimation : public QObject
{
    Q_OBJECT
public:
    explicit ZoneAnimation(QObject* parent = nullptr);
    ~ZoneAnimation() override;

    // Takes these players in place of the current ones (which are deleted),
    // hidden, as children of the given area; the window places them.
    void installerLecteurs(ComposantFlash* flash, ComposantVideo* video, QWidget* zone);

    ComposantFlash* fl = nullptr;
    ComposantVideo* AVI = nullptr;

    // Players for the other windows that show the lesson (the zoom, the
    // floating video), unparented and hidden. Tests put fakes in the makers.
    std::function<ComposantFlash*()> fabriqueFlash;
    std::function<ComposantVideo*()> fabriqueVideo;
    ComposantFlash* nouveauFlash() const;
    ComposantVideo* nouvelleVideo() const;

    // Both players stopped and emptied, the Flash player hidden. The caller
    // sets positionAVI.
    void viderLecteurs();
    // The video of this path (".avi") plays; the Flash player is emptied and hidden.
    void lancerVideo(const QString& chemin);
    // The movie of this path (".swf") plays; the video is unloaded and hidden.
    void lancerFlash(const QString& chemin);
    // The video of this path shown stopped at its start, the Flash player
    // emptied and hidden (a lesson chosen from the search results).
    void montrerVideoArretee(const QString& chemin);
    // A movie shown without playing (the course's title animation).
    void montrerFlashArrete(const QString& chemin);
    // The help movie, played once (loop off).
    void lancerAide(const QString& chemin);
    // Playback stops where it is (quit, the exercise document).
    void arreter();
    // "Tout stopper": both players stopped, emptied and hidden.
    void toutStopper();

    bool lecteurVisible() const;
    // The current video's frame counter: position "/" length.
    QString compteur() const;

signals:
    // The video showed a frame or was sought; positionAVI follows it.
    void positionChangee(int16_t position, int16_t longueur);
    // The frame counter is to be shown, reading compteur() (a video
    // started), or hidden (a movie started).
    void compteurAffiche(bool visible);

private:
    void AVI_PositionChanged(int16_t position);
};
