#pragma once
// Course paths. A course copied from a CD-ROM may carry upper-case names
// (ISO 9660) while the program builds its paths in the case the names were
// authored in; on Linux the two differ. Every course path goes through
// cheminCours, which finds the path ignoring case when it does not exist as
// given.
//
// Names are bytes on Linux. One that is valid UTF-8 reads as UTF-8; any other
// (Windows-1252, from an old CD-ROM or a FAT stick) reads as Windows-1252, so
// the course keeps its documents. Such a name's path, as a QString, no longer
// encodes back to its bytes: a file is opened through octetsChemin or
// ouvrirFichier, which find the stored name again.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFile;

// A stored name read as text: UTF-8 when valid, Windows-1252 otherwise.
QString nomDepuisOctets(QByteArrayView octets);

// The bytes that name the file on disk: the path's UTF-8 when that exists;
// otherwise, component by component, the entry whose name reads as the wanted
// one (exactly, then ignoring case, as cheminCours). A path found nowhere
// gives its UTF-8, so the caller's open fails as it would have.
QByteArray octetsChemin(const QString& chemin);

// Opens the file for reading by its stored name (octetsChemin). QFile's own
// open would encode the path as UTF-8 and miss a Windows-1252 name. Only a
// regular file (a link to one included) opens: a FIFO or a device on a
// medium would block the reader or never end.
bool ouvrirFichier(QFile& fichier, const QString& chemin);

// The path as given when it exists; otherwise, component by component, the
// existing entry whose name equals the wanted one ignoring case (the first in
// ordreNoms when several do). A path that cannot be found is returned
// unchanged, so the caller's open fails as it would have.
QString cheminCours(const QString& chemin);

// cheminCours(RacineCours() + "/" + relatif).
QString cheminDansCours(const QString& relatif);

// The one order in which folders are listed, so that every machine builds the
// same tree and numbering: names compared unit by unit after upper-casing
// each UTF-16 unit, as NTFS and CD-ROM directories sort, then by exact units.
bool ordreNoms(const QString& a, const QString& b);

// Regular files (symbolic links followed) of the folder whose names match the
// pattern ignoring case; '*' stands for any run of characters, '?' for one.
// The folder itself is found through cheminCours. Sorted by ordreNoms. An
// unreadable or missing folder gives an empty list; names are read as
// nomDepuisOctets reads them.
QStringList listerFichiers(const QString& dossier, const QString& motif);

// Whether the path, found by its stored name, is a folder whose entries can be
// listed.
bool dossierLisible(const QString& chemin);

// Whether the desktop may be asked to open this course file: a regular file
// whose name ends with ".extension" (ignoring case) and whose real path, links
// resolved, lies inside the course folder. A medium made by someone else could
// otherwise hand the default applications a program or a file from elsewhere.
bool documentDuCours(const QString& chemin, QStringView extension);

// Whether at least one file matches; stops at the first.
bool existeFichier(const QString& dossier, const QString& motif);

// Pattern matching as above, exposed for the callers that filter names.
bool correspondMotif(QStringView nom, QStringView motif);
