#pragma once
#include "plateforme/Instance.h"
#include "plateforme/Services.h"

#include "media/son/FichierWav.h"

#include <QHash>
#include <memory>

class FluxSon;

// Cues through the sound output the players share: each cue is a stream that
// plays to its last sample. The device count comes from the system's audio
// outputs, so a machine without sound skips cues quietly.
class SortieSonLinux : public SortieSon
{
public:
    ~SortieSonLinux() override;
    int nombrePeripheriques() override;
    void jouerAsynchrone(const QString& fichier) override;
    void commandeMCI(const QString& commande, const QString& fichier) override;

private:
    std::shared_ptr<FluxSon> jouer(const QString& fichier);
    std::shared_ptr<FluxSon> simple_;
    std::shared_ptr<FluxSon> mci_;
    QString fichierMci_;
    QHash<QString, SonPcm> lus_; // cues are short and played again and again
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

