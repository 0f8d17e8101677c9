#pragma once
// Drawing helpers every picture of the program folder shares.
#include "app/DispositionForm1.h"

#include <QFont>
#include <QRectF>

// A hot zone in pixels of the 1024 x 768 design.
inline QRectF zone(const ZoneTwips &z) { return QRectF(z.x(), z.y(), z.l(), z.h()); }

// The house font, Arial's stand-in.
inline QFont fonte(int pixels, bool gras = true, bool italique = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}
