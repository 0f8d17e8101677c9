/*
 * Returns the installed printing service, installing the Qt one on first use.
 */
#include "plateforme/Impression.h"

#include "plateforme/ImpressionQt.h"
#include "plateforme/Services.h"

Impression& impression()
{
    auto& s = services().impression;
    if (!s)
        s = std::make_unique<ImpressionQt>();
    return *s;
}
