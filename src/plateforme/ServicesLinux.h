#pragma once
#include "plateforme/Instance.h"
#include "plateforme/Services.h"


class QSoundEffect;

// Cues through Qt Multimedia; the device count comes from the system's audio
// outputs, so a machine without sound skips cues quietly.
class SortieSonQt : public SortieSon
{
public:
    SortieSonQt();
    ~SortieSonQt() override;
    int nombrePeripheriques() override;
    void jouerAsynchrone(const QString& fichier) override;
    void commandeMCI(const QString& commande, const QString& fichier) override;

private:
    QSoundEffect* cue(QSoundEffect*& effet, const QString& fichier);
    QSoundEffect* simple_ = nullptr;
    QSoundEffect* mci_ = nullptr;
    QString fichierMci_;
};

class LanceurLinux : public Lanceur
{
public:
    bool demarrer(const QString& programme, const QStringList& arguments,
                  const QString& dossierTravail) override;
    bool ouvrirDocument(const QString& fichier) override;
    QString trouverProgramme(const QString& nom) override;
};

// The default ALSA card's master playback volume.
class MelangeurAlsa : public Melangeur
{
public:
    ~MelangeurAlsa() override;
    bool ouvrir() override;
    bool reglerVolume(uint32_t valeur) override;

private:
    void* mixer_ = nullptr; // snd_mixer_t
    void* element_ = nullptr; // snd_mixer_elem_t
};

