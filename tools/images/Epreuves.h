#pragma once
// Backgrounds of the assessment windows (program folder's images/), each
// button drawn under its hot zone from the windows' layout constants.
#include <QImage>

QImage fondExercice();       // exo1.jpg, 1024 x 768
QImage fondLancementTest();  // lancetest.jpg, 1024 x 768
QImage fondDeblocage();      // deblocage.jpg, the cancellation window, its taller size
