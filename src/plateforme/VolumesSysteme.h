#pragma once
#include "plateforme/Services.h"

// The volumes the system has mounted, in its mount table order, then the
// folders under the places where desktops and administrators mount media.
class VolumesSysteme : public ListeVolumes
{
public:
    QStringList volumes() const override;
};

// The places media are mounted at for this user: /media/<user> (udisks on
// Debian and Ubuntu), /run/media/<user> (udisks elsewhere), /media
// (/media/cdrom0, /media/usb0) and /mnt.
QStringList lieuxMontageUsuels(const QString& utilisateur);

// The mounted volumes, then the folders found under each of lieux in name
// order, each once. Links are left out: they name a folder listed anyway.
QStringList volumesEtLieuxUsuels(const QStringList& montes, const QStringList& lieux);
