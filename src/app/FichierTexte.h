#pragma once
// The program's text files (questionnaires, exchange files with the test
// program, the trainer file, journals): Windows-1252, lines ended by CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The largest text file read whole. A journal of the most lines a session can
// hold is well below it; anything larger is not one of ours, and reading it
// would only exhaust memory.
inline constexpr qint64 texteMaximum = 64 * 1024 * 1024;

// At most `maximum` bytes from the start of a regular file, opened by its
// stored name (a Windows-1252 name included). Nothing when it is not a
// regular file (a FIFO or a device would block or never end) or cannot be
// read; `entier` tells whether the bytes are the whole file.
struct OctetsLus
{
    QByteArray octets;
    bool entier = true;
};
std::optional<OctetsLus> lireDebutFichier(const QString& chemin, qint64 maximum);

// The lines of a text file. A line ends at CR LF, or at a lone LF or CR as a
// Windows text reader takes them; a last line without an end is kept. Every
// byte decodes (Windows-1252). Nothing when the file cannot be read or is
// larger than texteMaximum.
std::optional<QStringList> lireLignesTexte(const QString& chemin);
QStringList decouperLignesTexte(const QByteArray& contenu);

// The bytes of these lines, each followed by CR LF; a character Windows-1252
// cannot hold is written "?", as the system's conversion does.
QByteArray texteWindows(const QStringList& lignes);
