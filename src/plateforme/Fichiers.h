#pragma once
// Saving a file whole. The new content is written beside the file, flushed to
// the disk, renamed over it and the folder flushed, so that a crash, a full
// disk or a removed medium leaves either the old content or the new one,
// never a torn file.
#include <QByteArray>
#include <QString>

class QFileDevice;

struct ResultatEnregistrement
{
    bool reussi = false;
    // Why it failed, in French, for the learner ("le disque est plein").
    QString erreur;
    explicit operator bool() const { return reussi; }
};

class EcritureFichiers
{
public:
    virtual ~EcritureFichiers() = default;
    // Replaces (or creates) the file at chemin with contenu.
    virtual ResultatEnregistrement remplacer(const QString& chemin, const QByteArray& contenu) = 0;
    // Writes a scratch file in place, without waiting for the disk: a crash
    // may leave it torn. For companions no one relies on.
    virtual ResultatEnregistrement ecrireBrouillon(const QString& chemin, const QByteArray& contenu) = 0;
};

class EcritureAtomique : public EcritureFichiers
{
public:
    ResultatEnregistrement remplacer(const QString& chemin, const QByteArray& contenu) override;
    ResultatEnregistrement ecrireBrouillon(const QString& chemin, const QByteArray& contenu) override;

protected:
    // The bytes on their way to the file; returns how many were
    // written, -1 on failure. A test's failing device overrides it.
    virtual qint64 ecrire(QFileDevice& fichier, const char* donnees, qint64 taille);
};

// What a system error number means for the learner, in French.
QString raisonErreurFichier(int numeroErreur);
