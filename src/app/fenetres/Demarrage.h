#pragma once
// The program's entry points, called by the start-up executable once it has
// loaded the program's library (see src/app/main.cpp). C names, so the
// executable finds them by name.
#include <QtGlobal>

class QWidget;

extern "C" {
// Installs the system's services and takes note of the splash (which the main
// window closes once loaded) and of when it was first painted (ms since
// PEDAVIN_T0, for the start-up marks).
Q_DECL_EXPORT void pedavin_preparer(QWidget* splash, qint64 splashPeintMs);
// One tick of the splash's timer: the first creates and loads the main window;
// later ones, while loading waits in a box, only bring it forward.
Q_DECL_EXPORT void pedavin_tic();
}
