#pragma once
// Every OS service the program uses, each behind a small interface, in one
// set: main() installs the Linux implementations (installerServicesLinux),
// the tests' one fixture installs fakes. Windows and rules reach the system
// only through here.
#include "plateforme/Courrier.h"
#include "plateforme/Dialogues.h"
#include "plateforme/Fichiers.h"
#include "plateforme/Horloge.h"
#include "plateforme/Impression.h"
#include "plateforme/Modal.h"
#include "plateforme/ProgrammesFond.h"
#include "plateforme/SystemeFenetres.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// Sound cues: the simple asynchronous call and the media control device.
class SortieSon
{
public:
    virtual ~SortieSon() = default;
    // Number of sound output devices; 0 means every cue is skipped.
    virtual int nombrePeripheriques() = 0;
    // Plays a file without waiting; a new cue replaces one still playing.
    virtual void jouerAsynchrone(const QString& fichier) = 0;
    // Media control device: "close", "open", "play" on the file last given.
    virtual void commandeMCI(const QString& commande, const QString& fichier) = 0;
};

// Only one Pedavin runs at a time on a session.
class InstanceUnique
{
public:
    virtual ~InstanceUnique() = default;
    // True when another instance already holds the session.
    virtual bool autreInstance() = 0;
};

// Starting programs (never through a shell) and opening files with their
// default application.
class Lanceur
{
public:
    virtual ~Lanceur() = default;
    // Starts without waiting; false when it could not be started.
    virtual bool demarrer(const QString& programme, const QStringList& arguments,
                          const QString& dossierTravail) = 0;
    virtual bool ouvrirDocument(const QString& fichier) = 0;
    // Full path of the program of this name on the search path; "" when
    // there is none.
    virtual QString trouverProgramme(const QString& nom) = 0;
};

// The master playback volume.
class Melangeur
{
public:
    virtual ~Melangeur() = default;
    // False when no mixer could be opened.
    virtual bool ouvrir() = 0;
    // 0 (silent) .. 65000 (full); false when the mixer refused it.
    virtual bool reglerVolume(uint32_t valeur) = 0;
};

// The mounted volumes, where a course medium may be.
class ListeVolumes
{
public:
    virtual ~ListeVolumes() = default;
    // Root paths of the mounted volumes ("/", "/media/cdrom"...), in the
    // system's order, removable media included; listed anew at each call.
    virtual QStringList volumes() const = 0;
};

struct Services
{
    std::unique_ptr<SortieSon> son;
    std::unique_ptr<InstanceUnique> instance;
    std::unique_ptr<Lanceur> lanceur;
    std::unique_ptr<Melangeur> melangeur;
    std::unique_ptr<ListeVolumes> volumes;
    std::unique_ptr<Horloge> horloge;
    std::unique_ptr<ExecuteurModal> modal;
    std::unique_ptr<Impression> impression;
    std::unique_ptr<EcritureFichiers> fichiers;
    std::unique_ptr<Courrier> courrier;
    std::unique_ptr<DialoguesFichiers> dialogues;
    std::unique_ptr<SystemeFenetres> systemeFenetres;
    std::unique_ptr<ProgrammesFond> programmesFond;
};

Services& services();

// Installs the Linux implementations of every service.
void installerServicesLinux();
