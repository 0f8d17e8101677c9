#pragma once
#include <QTimer>
#include <QWidget>
#include <cstdint>

class ComposantFlash;
class ComposantVideo;

// The floating video of a switch: a small window above the other program, in
// the bottom-right quarter of the screen, playing the lesson's animation. The
// pause window creates, shows, plays and positions it. The learner may resize
// it: it keeps a 4:3 shape and restarts at the pause window's frame. Its
// frames fade the pause window.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    ComposantFlash* fl = nullptr;
    ComposantVideo* AVI = nullptr;
    QTimer Timer1; // one-shot refit, 500 ms after the last resize

    void Form_Load();
    void Form_Resize();
    void AVI_PositionChanged(int16_t position);
    void Timer1_Timer();
    void decharger();
    // Half the screen's width and height, its border included, in the
    // bottom-right corner.
    void placerDansLeCoin();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool montree_ = false;
};

// The floating video, loaded on first use.
Form3* chargerForm3();
