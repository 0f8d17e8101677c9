#pragma once
#include <QPixmap>
#include <QWidget>

class ZoneCliquable;

// The zoom's small control window ("téozoom"), kept above the zoom: close the
// zoom, switch to the course's program, and three sizes of the zoomed video.
class Teozoom : public QWidget
{
    Q_OBJECT
public:
    explicit Teozoom(QWidget* parent = nullptr);
    ~Teozoom() override;

    ZoneCliquable* Label1 = nullptr;   // switch to the external program
    ZoneCliquable* Label2 = nullptr;   // close the zoom
    ZoneCliquable* Command1 = nullptr; // video over the whole screen
    ZoneCliquable* Command2 = nullptr; // video at its normal size
    ZoneCliquable* Command3 = nullptr; // video 800 x 627, centred

    void Form_Load();
    void Form_MouseMove();
    void Label1_Click();
    void Label2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Form_Unload();
    void decharger();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool decharge_ = false;
    QPixmap fond_;
};

// The control window, loaded hidden on first use.
Teozoom* chargerTeozoom();
