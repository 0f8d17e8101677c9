#pragma once
#include <QCursor>
#include <QPixmap>
#include <QString>

// A picture of the program folder's "images" folder, decoded once; null when missing.
QPixmap imageProgramme(const QString& nom);

// A picture of the course folder (a window background, a questionnaire's
// picture), read by its stored name (a Windows-1252 name included); null when
// it is missing, not a regular file (a FIFO would block the program) or not a
// picture.
QPixmap imageCours(const QString& chemin);

// The program's hand pointer (the hot zones' pointer).
QCursor pointeurMain();

// Hourglass and default pointer for the whole program.
void pointeurSablier();
void pointeurDefaut();
