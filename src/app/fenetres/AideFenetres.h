#pragma once
// Helpers the lesson windows share: scaling a window from its 1024 x 768
// design to the screen, translucency, and moving a borderless window with the
// mouse.
#include <QSize>
#include <cstdint>

class QWidget;

// The screen's size in pixels (the primary screen; 1024 x 768 without one).
QSize tailleEcran();

// Places the window over the whole screen and scales every control inside
// it, at any depth, from its design place and font (kept at the first call,
// so calling again does not scale twice).
void adapterEcran(QWidget* fenetre);

// Sets the window's opacity to alpha / 255. Returns 0 when applied, 1 when
// alpha, read as an unsigned 16-bit number, is 256 or more (nothing changes).
// On X11 the opacity shows where a compositor runs; elsewhere it is harmless.
int reglerOpacite(QWidget* fenetre, int16_t alpha);

// Lets the window manager move the window with the mouse until the button is
// released.
void glisserFenetre(QWidget* fenetre);
