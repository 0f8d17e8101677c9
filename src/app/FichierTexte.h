#pragma once
// The program's text files (questionnaires, exchange files with the test
// program, the trainer file, journals): Windows-1252, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of a text file. A line ends at CR LF, or at a lone LF or CR as a
// Windows text reader takes them; a last line without an end is kept. Every
// byte decodes (Windows-1252). Nothing when the file cannot be read.
std::optional<QStringList> lireLignesTexte(const QString& chemin);
QStringList decouperLignesTexte(const QByteArray& contenu);

// The bytes of these lines, each followed by CR LF; a character Windows-1252
// cannot hold is written "?", as the system's conversion does.
QByteArray texteWindows(const QStringList& lignes);
