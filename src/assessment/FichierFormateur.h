#pragma once
// The trainer file "passX.txt" of the program folder: line 1 the trainer's
// password, line 2 the journal recipient's e-mail address; Windows-1252,
// CR LF, not enciphered. Whoever writes it writes both lines.
#include <QString>

struct FichierFormateur
{
    QString motDePasse;
    QString destinataire;
};

// Where the file is.
QString cheminFichierFormateur();

// Reads the file into the two values; a missing file or line leaves the
// value as it was. False when the file could not be read.
bool lireFichierFormateur(const QString& chemin, FichierFormateur& valeurs);

// The file's bytes for these values.
QByteArray contenuFichierFormateur(const FichierFormateur& valeurs);
