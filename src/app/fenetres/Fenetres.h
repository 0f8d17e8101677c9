#pragma once
#include <QPointer>

class Form1;
class QWidget;
class ZoneAnimation;

// The program's windows: each exists at most once and is created on first use.
// A pointer is null while its window is not loaded.
struct Fenetres
{
    // The splash (Form5), shown by the start-up executable.
    QPointer<QWidget> form5;
    QPointer<Form1> form1;
    // The main window's animation area, while that window exists.
    QPointer<ZoneAnimation> animation;
};

Fenetres& fenetres();
