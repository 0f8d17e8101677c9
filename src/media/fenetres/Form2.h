#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QSlider;
class ZoneCliquable;

// The pause window of a switch: a small window kept above the other program
// at the bottom left of the screen. From it the learner plays or pauses the
// lesson in the floating video, moves in it with the slider, shows the
// lesson's document in the lower 3/8 of the screen, and goes back to the
// course. It turns nearly opaque under the mouse and fades while the video
// plays.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);
    ~Form2() override;

    // Controls
    QLabel* Label2 = nullptr;                 // caption name + " - Pause" / " - Lecture"
    QLabel* Label6 = nullptr;                 // the slider's frame
    QLabel* Label5 = nullptr;                 // the lesson's title
    QSlider* SLID = nullptr;
    std::array<ZoneCliquable*, 4> Label1{};   // only 3: play
    ZoneCliquable* Label4 = nullptr;          // pause, over the play button while playing
    std::array<ZoneCliquable*, 3> Label3{};   // return, document, video; tags "1" / "2"
    QTimer Timer1;                            // the slider follows the video
    QTimer Timer4;                            // one-shot resynchronisation after opening

    void Form_Load();
    void Form_Unload();
    void Form_MouseMove();
    void Label1_Click(int index);
    void Label1_MouseMove(int index);
    void Label2_MouseMove();
    void Label3_Click(int index);
    void Label3_MouseDown(int index);
    void Label3_MouseMove(int index);
    void Label3_MouseUp(int index);
    void Label4_Click();
    void SLID_Change();
    void SLID_MouseDown();
    void SLID_MouseMove();
    void SLID_MouseUp();
    void SLID_Scroll();
    void Timer1_Timer();
    void Timer4_Timer();

    // The shown picture's name ("bascoff.jpg"...).
    const QString& fond() const { return nomFond_; }
    void decharger();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void peindre(const QString& nom);
    QString legende(const char* suffixe) const;
    // Opacity 250 and the floating video's frame noted as the fade's start.
    void noterSurvol();
    bool decharge_ = false;
    // The last press was on the window itself or on a caption.
    bool pressionSurFond_ = false;
    QString nomFond_;
    QPixmap fond_;
};

// Shows the pause window for the switch just made: loaded if needed, kept
// above everything without taking the focus, at the bottom left.
Form2* montrerForm2();
