#pragma once
#include <QPointer>

class Form1;
class Form2;
class Form3;
class QWidget;
class Teozoom;
class Zoom;
class ZoneAnimation;
class bascule;

// The program's windows: each exists at most once and is created on first use.
// A pointer is null while its window is not loaded.
struct Fenetres
{
    // The splash (Form5), shown by the start-up executable.
    QPointer<QWidget> form5;
    QPointer<Form1> form1;
    // The main window's animation area, while that window exists.
    QPointer<ZoneAnimation> animation;
    // The lesson beside the main window: the full-screen zoom and its control
    // window, the pause window and the floating video of a switch.
    QPointer<Zoom> zoom;
    QPointer<Teozoom> teozoom;
    QPointer<Form2> form2;
    QPointer<Form3> form3;
    // The choice among the course's programs.
    QPointer<bascule> choix;
};

Fenetres& fenetres();

// Unloads a window of the set: its pointer is cleared at once, then the
// window runs its own unloading (decharger) and is deleted later, so a window
// may unload itself from one of its handlers.
template <typename F>
void decharger(QPointer<F>& place)
{
    if (F* f = place.data()) {
        place = nullptr;
        f->decharger();
    }
}
