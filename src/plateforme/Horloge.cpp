/*
 * Hands out the installed clock, or a static system clock when none is installed.
 */
#include "plateforme/Horloge.h"

#include "plateforme/Services.h"

QDateTime HorlogeSysteme::maintenant() const { return QDateTime::currentDateTime(); }

Horloge& horloge()
{
    static HorlogeSysteme systeme;
    auto& h = services().horloge;
    return h ? *h : systeme;
}
