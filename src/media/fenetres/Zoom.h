#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class ComposantFlash;
class ComposantVideo;
class PanneauDocument;

// The full-screen zoom: the lesson's animation (cibleZoom 0) or its document
// (cibleZoom true) over the whole screen, continuing what the main window was
// showing; when it closes, the main window takes the position or frame back.
// During a switch the pause window uses it for the document in the lower 3/8
// of the screen, without the control window and leaving the main window's
// players alone.
class Zoom : public QWidget
{
    Q_OBJECT
public:
    explicit Zoom(QWidget* parent = nullptr);
    ~Zoom() override;

    ComposantFlash* fl = nullptr;
    ComposantVideo* AVI = nullptr;
    PanneauDocument* PDF1 = nullptr;
    QTimer Timer1; // shows the control window once, 750 ms after loading

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void AVI_PositionChanged(int16_t position);
    void Timer1_Timer();
    void decharger();

    // The document panel over the whole window, its viewer below the toolbar.
    void ajusterPanneau();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool animationVideo() const;
    bool decharge_ = false;
    QPixmap fond_;
};

// The zoom, loaded (not shown) on first use.
Zoom* chargerZoom();

// The main window's zoom buttons: 3 the animation, 4 the document.
void ouvrirZoom(int index);
