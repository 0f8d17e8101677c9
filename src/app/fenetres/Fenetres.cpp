/*
 * Holds the single shared window set, created on first call.
 */
#include "app/fenetres/Fenetres.h"

#include "app/fenetres/Form1.h"
#include "media/fenetres/ZoneAnimation.h"

Fenetres& fenetres()
{
    static Fenetres f;
    return f;
}
