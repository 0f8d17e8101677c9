#pragma once
// Movies for the drawing benchmarks, made by the writer.
#include "SwfWriter.h"

namespace swfw {
// Many shapes at once: a still landscape of gradients, then stars, blobs and
// rings with gradient fills and strokes, most of them moving, some turning
// and growing.
QByteArray vectorHeavyMovie(int width, int height, int frames, double fps);
// Photographs (smoothed bitmaps) scaled, turned and moved every frame over a
// still bitmap backdrop.
QByteArray bitmapHeavyMovie(int width, int height, int frames, double fps);
}
