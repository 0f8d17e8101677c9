/*
 * Provides the Linux implementations behind the service interfaces and installs them. Sound cues
 * are WAV files decoded once into lus_ and played on the system sound device: simple_ is the
 * stream for plain cues and mci_ the one for media-control commands. The mixer drives one ALSA
 * playback element, while starting programs, opening documents and searching for programs go
 * through Qt. installerServicesLinux fills every slot, choosing the X11 window system only when it
 * is available.
 */
#include "plateforme/ServicesLinux.h"

#include "catalogue/CheminCours.h"

#include "media/son/PeripheriqueSon.h"
#include "plateforme/ImpressionQt.h"
#include "plateforme/SystemeFenetresX11.h"
#include "plateforme/VolumesSysteme.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <alsa/asoundlib.h>

namespace {
// A cue may be named without its extension ("laser1").
QString fichierCue(const QString& fichier)
{
    // .wav is added only when the name as given does not exist and has no extension: "laser1"
    // becomes "laser1.wav" when that file exists, while "laser1.ogg" stays as it is.
    if (!QFileInfo::exists(fichier) && QFileInfo(fichier).suffix().isEmpty()
        && QFileInfo::exists(fichier + QStringLiteral(".wav")))
        return fichier + QStringLiteral(".wav");
    return fichier;
}

// Stops a stream still playing and drops this holder's reference, so the slot is empty afterwards.
void couper(std::shared_ptr<FluxSon>& flux)
{
    if (flux)
        flux->couper();
    flux.reset();
}
} // namespace

SortieSonLinux::~SortieSonLinux()
{
    couper(simple_);
    couper(mci_);
}

int SortieSonLinux::nombrePeripheriques() { return PeripheriqueSon::systeme().nombreSorties(); }

std::shared_ptr<FluxSon> SortieSonLinux::jouer(const QString& fichier)
{
    // Linux has no system default sound to fall back on: a missing or
    // unreadable cue is silent.
    auto it = lus_.find(fichier);
    // Each file is read once. A failed read is not stored, so that file is read again at the next
    // call.
    if (it == lus_.end()) {
        SonPcm son = lireWav(fichier);
        if (!son.valide())
            return nullptr;
        it = lus_.insert(fichier, std::move(son));
    }
    const SonPcm& son = *it;
    // The stream is opened for the sound's length in microseconds; the whole sound is added in one
    // call before terminer, so the caller does not wait.
    auto flux = PeripheriqueSon::systeme().ouvrir(son.format, son.format.enUs(son.donnees.size()));
    if (flux) {
        flux->ajouter(son.donnees.constData(), son.donnees.size());
        flux->terminer();
    }
    return flux;
}

void SortieSonLinux::jouerAsynchrone(const QString& fichier)
{
    couper(simple_); // a new cue replaces one still playing
    simple_ = jouer(fichierCue(fichier));
}

void SortieSonLinux::commandeMCI(const QString& commande, const QString& fichier)
{
    // open only remembers the file. Each play starts it again from the beginning, replacing what
    // mci_ was playing, and play before any open stays silent.
    if (commande == QLatin1String("close")) {
        couper(mci_);
        fichierMci_.clear();
    } else if (commande == QLatin1String("open")) {
        fichierMci_ = fichierCue(fichier);
    } else if (commande == QLatin1String("play")) {
        couper(mci_);
        if (!fichierMci_.isEmpty())
            mci_ = jouer(fichierMci_);
    }
}

bool LanceurLinux::demarrer(const QString& programme, const QStringList& arguments,
                            const QString& dossierTravail)
{
    return QProcess::startDetached(programme, arguments, dossierTravail);
}

bool LanceurLinux::ouvrirDocument(const QString& fichier)
{
    // The URL carries the stored bytes of the name: a course document named
    // in Windows-1252 would otherwise be asked for under its UTF-8 spelling.
    const QByteArray octets = octetsChemin(QFileInfo(fichier).absoluteFilePath());
    // Only slashes stay literal; every other byte of the name is percent-encoded.
    return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + octets.toPercentEncoding("/")));
}

QString LanceurLinux::trouverProgramme(const QString& nom) { return QStandardPaths::findExecutable(nom); }

MelangeurAlsa::~MelangeurAlsa()
{
    if (mixer_)
        snd_mixer_close(static_cast<snd_mixer_t*>(mixer_));
}

bool MelangeurAlsa::ouvrir()
{
    snd_mixer_t* m = nullptr;
    if (snd_mixer_open(&m, 0) < 0)
        return false;
    if (snd_mixer_attach(m, "default") < 0 || snd_mixer_selem_register(m, nullptr, nullptr) < 0
        || snd_mixer_load(m) < 0) {
        snd_mixer_close(m);
        return false;
    }
    snd_mixer_elem_t* choisi = nullptr;
    for (auto* e = snd_mixer_first_elem(m); e; e = snd_mixer_elem_next(e)) {
        if (!snd_mixer_selem_has_playback_volume(e))
            continue;
        const QString nom = QString::fromLatin1(snd_mixer_selem_get_name(e));
        // The first element with a playback volume is kept unless one named Master turns up, which
        // replaces it and ends the search.
        if (!choisi || nom == QLatin1String("Master"))
            choisi = e;
        if (nom == QLatin1String("Master"))
            break;
    }
    if (!choisi) {
        snd_mixer_close(m);
        return false;
    }
    // The handles are stored only on success, so a failed open leaves reglerVolume returning
    // false.
    mixer_ = m;
    element_ = choisi;
    return true;
}

bool MelangeurAlsa::reglerVolume(uint32_t valeur)
{
    if (!element_)
        return false;
    auto* e = static_cast<snd_mixer_elem_t*>(element_);
    long min = 0, max = 0;
    if (snd_mixer_selem_get_playback_volume_range(e, &min, &max) < 0)
        return false;
    // Maps 0..65000 linearly onto the element's range, rounding to the nearest step and clamping
    // higher values: 32500 on a 0..87 range gives 44.
    const long v = min + long((double(std::min<uint32_t>(valeur, 65000)) / 65000.0) * double(max - min) + 0.5);
    return snd_mixer_selem_set_playback_volume_all(e, v) >= 0;
}

void installerServicesLinux()
{
    auto& s = services();
    s.son = std::make_unique<SortieSonLinux>();
    s.instance = std::make_unique<InstanceUniqueFichier>(cheminVerrouInstance());
    s.lanceur = std::make_unique<LanceurLinux>();
    s.melangeur = std::make_unique<MelangeurAlsa>();
    s.volumes = std::make_unique<VolumesSysteme>();
    s.horloge = std::make_unique<HorlogeSysteme>();
    s.modal = std::make_unique<ExecuteurModalQt>();
    s.impression = std::make_unique<ImpressionQt>();
    s.fichiers = std::make_unique<EcritureAtomique>();
    s.courrier = std::make_unique<CourrierXdg>();
    s.dialogues = std::make_unique<DialoguesFichiersQt>();
    // The X11 implementation is kept only when disponible() says so; otherwise
    // SystemeFenetresAbsent fills the slot.
    if (auto x11 = std::make_unique<SystemeFenetresX11>(); x11->disponible())
        s.systemeFenetres = std::move(x11);
    else
        s.systemeFenetres = std::make_unique<SystemeFenetresAbsent>();
    s.programmesFond = std::make_unique<ProgrammesFondLinux>();
}
