#pragma once
// Which desktop window is the program a course teaches.
#include <QString>

// A window matches a program name when its title is not empty, it is visible
// and its title, trimmed and lower-cased, contains the name, trimmed and
// lower-cased. Titles count up to 255 characters.
bool fenetreCorrespond(const QString& titre, bool visible, const QString& nom);
