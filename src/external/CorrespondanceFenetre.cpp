/*
 * Matches a window title against a program name by case-insensitive containment.
 */
#include "external/CorrespondanceFenetre.h"

bool fenetreCorrespond(const QString& titre, bool visible, const QString& nom)
{
    const QString t = titre.left(255);
    if (t.isEmpty() || !visible)
        return false;
    return t.trimmed().toLower().contains(nom.trimmed().toLower());
}
