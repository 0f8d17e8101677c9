#pragma once
// The single-instance lock. Qt Core only: the program's small start-up
// executable holds it before the splash appears.
#include "plateforme/Services.h"

#include <QLockFile>
#include <QString>

// A lock file in the runtime folder; a lock left by a crashed process is taken over.
class InstanceUniqueFichier : public InstanceUnique
{
public:
    explicit InstanceUniqueFichier(const QString& cheminVerrou);
    bool autreInstance() override;

private:
    QLockFile verrou_;
    bool tente_ = false;
    bool autre_ = false;
};

// Where the single-instance lock lives for this user.
QString cheminVerrouInstance();
