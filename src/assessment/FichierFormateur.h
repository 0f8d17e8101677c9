#pragma once
// The trainer file "passX.txt": line 1 the trainer's password, line 2 the
// journal recipient's e-mail address; Windows-1252, CR LF, not enciphered.
// Whoever writes it writes both lines.
#include "app/FichiersUtilisateur.h"

#include <QString>
#include <QStringList>

struct FichierFormateur
{
    QString motDePasse;
    QString destinataire;
};

// Where the file is read and written: the program folder, or the user's
// configuration folder when the program folder cannot be written (the
// program folder's copy, a course provider's, then read as the starting value).
EmplacementFichier cheminFichierFormateur();

// Reads the file into the two values; a missing file or line leaves the
// value as it was. False when the file could not be read.
bool lireFichierFormateur(const QString& chemin, FichierFormateur& valeurs);
// The same from the file's lines.
void valeursFormateur(const QStringList& lignes, FichierFormateur& valeurs);

// The file's bytes for these values.
QByteArray contenuFichierFormateur(const FichierFormateur& valeurs);
