#pragma once
// The switch from a lesson to the program the course teaches.
#include <QString>

class Form1;

// The main window's switch button, after its click cue: the choice window,
// the notice of a course without a program, or the search and the pause
// window.
void basculerLogiciel(Form1& principal);

// Looks for the first window, top of the stacking order first, matching the
// name; when one does, the main window is minimised and that window shown
// maximised in front, fenetreExterne set to it. False when none matches, or
// when the desktop's windows cannot be reached.
bool amenerLogiciel(Form1& principal, const QString& nom);

// After a window was brought to front: the pause window on top at the bottom
// left, and the switch's journal line.
void apresBascule(Form1& principal);

// The window explaining how to start the program: modal.
void expliquerLogicielAbsent(Form1& principal);
