#include "media/swf/Raster.h"
#include <algorithm>
#include <QSemaphore>
#include <QThreadPool>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <cmath>

namespace swf {

namespace {

// x * a / 255 on each byte, rounded as QPainter's blending rounds it.
inline uint32_t byteMul(uint32_t x, uint32_t a)
{
    uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// dest = c + dest * ia / 255 along a run, four pixels at a time where SSE2 is
// there, with the same rounding as byteMul.
inline void overRun(uint32_t* d, int n, uint32_t c, uint32_t ia)
{
    int k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), a16 = _mm_set1_epi16(short(ia)), c4 = _mm_set1_epi32(int(c));
    for (; k + 4 <= n; k += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), a16);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), a16);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_add_epi32(_mm_packus_epi16(lo, hi), c4));
    }
#endif
    for (; k < n; ++k) d[k] = c + byteMul(d[k], ia);
}

inline void over(uint32_t& dest, uint32_t src, uint32_t cover)
{
    if (cover != 255) src = byteMul(src, cover);
    const uint32_t a = src >> 24;
    if (a == 255) dest = src;
    else if (src) dest = src + byteMul(dest, 255 - a);
}

#if defined(__SSE2__)
// over() on four pixels, all at the same cover: dest = src + dest * (255 -
// alpha) / 255 for each, which is what over() gives for an opaque source
// (dest * 0 is 0) and a transparent one (dest * 255 / 255 is dest) too.
inline void over4(uint32_t* d, __m128i s, uint32_t cover)
{
    const __m128i alpha = _mm_set1_epi32(int(0xff000000));
    // four opaque colours, wholly covered: they replace what is there
    if (cover == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), ones = _mm_set1_epi16(0xff);
    auto mul = [&](__m128i x, __m128i a) {
        x = _mm_mullo_epi16(x, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), half), 8);
    };
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if (cover != 255) {
        const __m128i cov = _mm_set1_epi16(short(cover));
        slo = mul(slo, cov);
        shi = mul(shi, cov);
    }
    const __m128i alo = _mm_sub_epi16(ones, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff));
    const __m128i ahi = _mm_sub_epi16(ones, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff));
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    // (added as whole pixels, as the scalar form adds them)
    const __m128i kept = _mm_packus_epi16(mul(_mm_unpacklo_epi8(v, zero), alo), mul(_mm_unpackhi_epi8(v, zero), ahi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi32(kept, _mm_packus_epi16(slo, shi)));
}
#endif

// The ramp entry for a gradient position given as t * 1023 + 0.5, as a
// 1024-entry table of the ramp's 256 bands would give it: rounded to the
// table, then spread.
template <uint8_t Spread>
inline uint32_t rampOf(const std::array<uint32_t, 256>& ramp, int i)
{
    if constexpr (Spread == 2) {
        i &= 1023;
    } else if constexpr (Spread == 1) {
        i &= 2047;
        if (i >= 1024) i = 2047 - i;
    } else {
        i = std::clamp(i, 0, 1023);
    }
    return ramp[size_t(i >> 2)];
}

template <uint8_t Spread>
inline uint32_t rampAt(const std::array<uint32_t, 256>& ramp, double pos)
{
    return rampOf<Spread>(ramp, int(std::min(std::max(pos, -1e9), 1e9)));
}

#if defined(__SSE2__)
// rampOf at four table positions.
template <uint8_t Spread>
inline __m128i rampOf4(const std::array<uint32_t, 256>& ramp, __m128i i)
{
    if constexpr (Spread == 2) {
        i = _mm_and_si128(i, _mm_set1_epi32(1023));
    } else if constexpr (Spread == 1) {
        const __m128i all = _mm_set1_epi32(2047);
        i = _mm_and_si128(i, all);
        i = _mm_xor_si128(i, _mm_and_si128(_mm_cmpgt_epi32(i, _mm_set1_epi32(1023)), all)); // 2047 - i past the middle
    } else {
        const __m128i top = _mm_set1_epi32(1023);
        i = _mm_and_si128(i, _mm_cmpgt_epi32(i, _mm_setzero_si128()));
        const __m128i over = _mm_cmpgt_epi32(i, top);
        i = _mm_or_si128(_mm_andnot_si128(over, i), _mm_and_si128(over, top));
    }
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_srli_epi32(i, 2));
    return _mm_setr_epi32(int(ramp[size_t(at[0])]), int(ramp[size_t(at[1])]), int(ramp[size_t(at[2])]), int(ramp[size_t(at[3])]));
}

// rampAt at four gradient positions.
template <uint8_t Spread>
inline __m128i rampAt4(const std::array<uint32_t, 256>& ramp, __m128d p01, __m128d p23)
{
    // (the bound first: a position that is not a number stays one, as with std::max/min)
    const __m128d lo = _mm_set1_pd(-1e9), hi = _mm_set1_pd(1e9);
    p01 = _mm_min_pd(hi, _mm_max_pd(lo, p01));
    p23 = _mm_min_pd(hi, _mm_max_pd(lo, p23));
    return rampOf4<Spread>(ramp, _mm_unpacklo_epi64(_mm_cvttpd_epi32(p01), _mm_cvttpd_epi32(p23)));
}
#endif

// Adds one edge, in box coordinates (0 <= x <= w, 0 <= y <= h), to the
// accumulated signed areas: each pixel receives the area between the edge and
// its own right side, the next pixel the rest of the edge's height, so that
// the running sum along a row is the pixel's winding-weighted coverage.
void accumulateEdge(float* acc, int stride, int* rowMin, int* rowMax, float w, float x0, float y0, float x1, float y1)
{
    if (y0 == y1) return;
    float dir = 1;
    if (y0 > y1) { std::swap(x0, x1); std::swap(y0, y1); dir = -1; }
    const float dxdy = (x1 - x0) / (y1 - y0);
    float x = x0;
    // (coordinates are never negative here: conversions floor them, which
    // floorf and ceilf, library calls without SSE4.1, would cost far more)
    auto ceilOf = [](float v) { const int i = int(v); return float(i) < v ? i + 1 : i; };
    const int ys = int(y0), ye = ceilOf(y1);
    for (int y = ys; y < ye; ++y) {
        float* row = acc + size_t(y) * size_t(stride);
        const float dy = std::min(float(y + 1), y1) - std::max(float(y), y0);
        float xnext = std::clamp(x + dxdy * dy, 0.0f, w);
        const float d = dy * dir;
        const float xa = std::min(x, xnext), xb = std::max(x, xnext);
        const int xai = int(xa), xbi = ceilOf(xb);
        const float xaFloor = float(xai), xbCeil = float(xbi);
        rowMin[y] = std::min(rowMin[y], xai);
        rowMax[y] = std::max(rowMax[y], std::max(xbi, xai + 1));
        if (xbi <= xai + 1) {
            const float xmf = 0.5f * (x + xnext) - xaFloor;
            row[xai] += d - d * xmf;
            row[xai + 1] += d * xmf;
        } else {
            const float s = 1.0f / (xb - xa);
            const float xaf = xa - xaFloor;
            const float a0 = 0.5f * s * (1 - xaf) * (1 - xaf);
            const float xbf = xb - xbCeil + 1;
            const float am = 0.5f * s * xbf * xbf;
            row[xai] += d * a0;
            if (xbi == xai + 2) {
                row[xai + 1] += d * (1 - a0 - am);
            } else {
                const float a1 = s * (1.5f - xaf);
                row[xai + 1] += d * (a1 - a0);
                for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + float(xbi - xai - 3) * s;
                row[xbi - 1] += d * (1 - a2 - am);
            }
            row[xbi] += d * am;
        }
        x = xnext;
    }
}

struct Box
{
    float* acc;
    int stride, w, h, x0, y0;
    int* rowMin; // the cells each row touched, reset as the row is swept
    int* rowMax;
    uchar* bits; // the image's first line
    qsizetype bytesPerLine;
};

// A radial gradient's table position t * 1023 + 0.5 for t = |g| / 16384 (the
// distance rounded to float first); radial4 gives the colours of four points.
inline int radialPos(double gx, double gy)
{
    const double t = std::sqrt(float(gx * gx + gy * gy)) * (1.0f / 16384);
    return int(std::min(std::max(t * 1023 + 0.5, -1e9), 1e9));
}
#if defined(__SSE2__)
template <uint8_t Spread>
inline __m128i radial4(const std::array<uint32_t, 256>& ramp, __m128d x01, __m128d x23, __m128d y01, __m128d y23)
{
    const __m128d r01 = _mm_add_pd(_mm_mul_pd(x01, x01), _mm_mul_pd(y01, y01));
    const __m128d r23 = _mm_add_pd(_mm_mul_pd(x23, x23), _mm_mul_pd(y23, y23));
    const __m128 t = _mm_mul_ps(_mm_sqrt_ps(_mm_movelh_ps(_mm_cvtpd_ps(r01), _mm_cvtpd_ps(r23))), _mm_set1_ps(1.0f / 16384));
    const __m128d scale = _mm_set1_pd(1023), half = _mm_set1_pd(0.5);
    return rampAt4<Spread>(ramp, _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(t), scale), half), _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(t, t)), scale), half));
}
#endif

// A focal gradient's position of a point g of the gradient square: the circle
// through it, of the family growing from the focal point to the unit circle,
// t = |p - f| / |q - f|.
inline double focalAt(double gx, double gy, double focal)
{
    const double dx = gx * (1.0 / 16384) - focal, dy = gy * (1.0 / 16384);
    const double a = dx * dx + dy * dy, bb = focal * dx, c = focal * focal - 1;
    const double root = bb * bb - a * c;
    return a > 0 && root >= 0 ? a / (-bb + std::sqrt(root)) : 0;
}

template <bool EvenOdd>
inline uint32_t coverage(float sum)
{
    int v = int(std::min(std::fabs(sum), 1e6f) * 256.0f + 0.01f);
    if constexpr (EvenOdd) {
        v &= 511;
        if (v > 256) v = 512 - v;
        else if (v == 256) v = 255;
    } else if (v > 255) {
        v = 255;
    }
    return uint32_t(v);
}

template <bool EvenOdd, RasterPaint::Kind K, uint8_t Spread>
void sweep(const Box& b, const RasterPaint& paint)
{
    const double g11 = paint.toGradient.m11(), g12 = paint.toGradient.m12(), g21 = paint.toGradient.m21(), g22 = paint.toGradient.m22();
    const double gdx = paint.toGradient.dx(), gdy = paint.toGradient.dy();
    const double focal = paint.focal;
    const uint32_t color = paint.color;
    for (int y = 0; y < b.h; ++y) {
        const int lo = b.rowMin[y], hi = b.rowMax[y];
        if (hi < lo) continue;
        b.rowMin[y] = INT_MAX;
        b.rowMax[y] = -1;
        float* row = b.acc + size_t(y) * size_t(b.stride);
        uint32_t* dest = reinterpret_cast<uint32_t*>(b.bits + (b.y0 + y) * b.bytesPerLine) + b.x0;
        const int end = std::min(hi, b.w - 1);
        const double py = b.y0 + y + 0.5;
        float sum = 0;
        // Between touched cells the coverage holds: each run is painted at once.
        for (int x = lo; x <= end;) {
            sum += row[x];
            row[x] = 0;
            int next = x + 1;
            // (along an edge the next cell is touched too: no search then)
            if (next <= end && row[next] == 0.0f) {
                ++next;
#if defined(__SSE2__)
                const __m128 zero = _mm_setzero_ps();
                while (next + 4 <= end + 1) {
                    const int nonzero = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(row + next), zero));
                    if (nonzero) { next += __builtin_ctz(unsigned(nonzero)); break; }
                    next += 4;
                }
#endif
                while (next <= end && row[next] == 0.0f) ++next;
            }
            const uint32_t v = coverage<EvenOdd>(sum);
            if (v) {
                uint32_t* d = dest + x;
                const int n = next - x;
                if constexpr (K == RasterPaint::Solid) {
                    if (v == 255 && (color >> 24) == 255) std::fill_n(d, n, color);
                    else {
                        const uint32_t c = v == 255 ? color : byteMul(color, v);
                        const uint32_t ia = 255 - (c >> 24);
                        if (c) overRun(d, n, c, ia);
                    }
                } else {
                    const double px = b.x0 + x + 0.5;
                    double gx = g11 * px + g21 * py + gdx, gy = g12 * px + g22 * py + gdy;
                    // the table position moves by the same step from pixel to pixel
                    double pos = (gx + 16384) * (1023.0 / 32768) + 0.5;
                    const double step = g11 * (1023.0 / 32768);
                    const std::array<uint32_t, 256>& ramp = *paint.ramp;
                    int k = 0;
#if defined(__SSE2__)
                    // four pixels at a time: their colours in a register, blended together
                    for (; k + 4 <= n; k += 4) {
                        __m128i c;
                        if constexpr (K == RasterPaint::Linear) {
                            const double p0 = pos, p1 = p0 + step, p2 = p1 + step, p3 = p2 + step;
                            pos = p3 + step;
                            c = rampAt4<Spread>(ramp, _mm_setr_pd(p0, p1), _mm_setr_pd(p2, p3));
                        } else if constexpr (K == RasterPaint::Radial) {
                            const double x0 = gx, y0 = gy, x1 = x0 + g11, y1 = y0 + g12, x2 = x1 + g11, y2 = y1 + g12, x3 = x2 + g11, y3 = y2 + g12;
                            gx = x3 + g11;
                            gy = y3 + g12;
                            c = radial4<Spread>(ramp, _mm_setr_pd(x0, x1), _mm_setr_pd(x2, x3), _mm_setr_pd(y0, y1), _mm_setr_pd(y2, y3));
                        } else {
                            uint32_t cs[4];
                            for (uint32_t& e : cs) {
                                e = rampAt<Spread>(ramp, focalAt(gx, gy, focal) * 1023 + 0.5);
                                gx += g11;
                                gy += g12;
                            }
                            c = _mm_setr_epi32(int(cs[0]), int(cs[1]), int(cs[2]), int(cs[3]));
                        }
                        over4(d + k, c, v);
                    }
#endif
                    for (; k < n; ++k, gx += g11, gy += g12, pos += step) {
                        if constexpr (K == RasterPaint::Linear) over(d[k], rampAt<Spread>(ramp, pos), v);
                        else if constexpr (K == RasterPaint::Radial) over(d[k], rampOf<Spread>(ramp, radialPos(gx, gy)), v);
                        else over(d[k], rampAt<Spread>(ramp, focalAt(gx, gy, focal) * 1023 + 0.5), v);
                    }
                }
            }
            x = next;
        }
        for (int x = std::max(lo, end + 1); x <= hi; ++x) row[x] = 0;
    }
}

template <bool EvenOdd, RasterPaint::Kind K>
void sweepSpread(const Box& b, const RasterPaint& paint)
{
    switch (paint.spread) {
    case 1: sweep<EvenOdd, K, 1>(b, paint); break;
    case 2: sweep<EvenOdd, K, 2>(b, paint); break;
    default: sweep<EvenOdd, K, 0>(b, paint); break;
    }
}

template <bool EvenOdd>
void sweepKind(const Box& b, const RasterPaint& paint)
{
    switch (paint.kind) {
    case RasterPaint::Solid: sweep<EvenOdd, RasterPaint::Solid, 0>(b, paint); break;
    case RasterPaint::Linear: sweepSpread<EvenOdd, RasterPaint::Linear>(b, paint); break;
    case RasterPaint::Radial: sweepSpread<EvenOdd, RasterPaint::Radial>(b, paint); break;
    case RasterPaint::Focal: sweepSpread<EvenOdd, RasterPaint::Focal>(b, paint); break;
    }
}

} // namespace

// The outline in device pixels, curves cut into lines within a tenth of a
// pixel; returns the box it may change inside clip (empty: nothing), or
// nothing for an outline too far out to be drawn exactly here.
std::optional<QRect> Rasterizer::outline(const QPainterPath& path, const QTransform& m, const QRect& clip, std::vector<Seg>& segs)
{
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    QPointF start, last;
    bool open = false;
    const size_t first = segs.size();
    // (the test is false for a coordinate that is not a number)
    constexpr double reach = 1e7;
    bool inReach = true;
    auto lineTo = [&](QPointF q) {
        inReach = inReach && std::abs(q.x()) < reach && std::abs(q.y()) < reach;
        if (last.y() != q.y()) segs.push_back({float(last.x()), float(last.y()), float(q.x()), float(q.y())});
        last = q;
        minX = std::min(minX, q.x()); maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y()); maxY = std::max(maxY, q.y());
    };
    const double m11 = m.m11(), m12 = m.m12(), m21 = m.m21(), m22 = m.m22(), mdx = m.dx(), mdy = m.dy();
    auto map = [&](const QPainterPath::Element& e) { return QPointF(m11 * e.x + m21 * e.y + mdx, m12 * e.x + m22 * e.y + mdy); };
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (open) lineTo(start);
            start = last = map(e);
            inReach = inReach && std::abs(last.x()) < reach && std::abs(last.y()) < reach;
            minX = std::min(minX, last.x()); maxX = std::max(maxX, last.x());
            minY = std::min(minY, last.y()); maxY = std::max(maxY, last.y());
            open = true;
        } else if (e.isLineTo()) {
            lineTo(map(e));
        } else if (e.isCurveTo() && i + 2 < n) {
            const QPointF p0 = last, p1 = map(e), p2 = map(path.elementAt(i + 1)), p3 = map(path.elementAt(i + 2));
            i += 2;
            const QPointF d1 = p0 - 2 * p1 + p2, d2 = p1 - 2 * p2 + p3;
            const double dd = std::sqrt(std::max(QPointF::dotProduct(d1, d1), QPointF::dotProduct(d2, d2)));
            constexpr double tolerance = 0.1;
            double steps = std::ceil(std::sqrt(0.75 * dd / tolerance));
            if (!(steps >= 1)) steps = 1;
            const int k = int(std::min(steps, 256.0));
            for (int j = 1; j < k; ++j) {
                const double t = double(j) / k, u = 1 - t;
                lineTo(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
            }
            lineTo(p3);
        }
    }
    if (open) lineTo(start);
    if (!inReach) {
        segs.resize(first);
        return std::nullopt;
    }
    if (segs.size() == first) return QRect();
    const int bx0 = int(std::max(double(clip.left()), std::floor(minX)));
    const int bx1 = int(std::min(double(clip.right() + 1), std::ceil(maxX)));
    const int by0 = int(std::max(double(clip.top()), std::floor(minY)));
    const int by1 = int(std::min(double(clip.bottom() + 1), std::ceil(maxY)));
    if (bx0 >= bx1 || by0 >= by1) {
        segs.resize(first);
        return QRect();
    }
    return QRect(bx0, by0, bx1 - bx0, by1 - by0);
}

// Within the device coordinates the queue draws exactly (false for a
// coordinate that is not a number).
static bool inReach(const QRectF& r)
{
    constexpr double reach = 1e7;
    return std::abs(r.left()) < reach && std::abs(r.right()) < reach && std::abs(r.top()) < reach && std::abs(r.bottom()) < reach;
}
static bool drawable(const QImage& img) { return img.format() == QImage::Format_ARGB32_Premultiplied || img.format() == QImage::Format_RGB32; }

bool Rasterizer::fill(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& m, Qt::FillRule rule, const RasterPaint& paint)
{
    if (!drawable(img) || !m.isAffine() || (paint.kind != RasterPaint::Solid && !paint.ramp)) return false;
    segs_.clear();
    const std::optional<QRect> outlined = outline(path, m, clip & img.rect(), segs_);
    if (!outlined) return false;
    const QRect box = *outlined;
    if (box.isEmpty()) return true;
    // (a painter drawing into the image made it its own when it began: this
    // is the buffer it draws into)
    uchar* bits = img.bits();
    for (int top = box.top() - box.top() % kBandRows; top <= box.bottom(); top += kBandRows)
        rasterize(bits, img.bytesPerLine(), segs_.data(), segs_.size(), box & QRect(box.left(), top, box.width(), kBandRows), rule, paint);
    return true;
}

void Rasterizer::rasterize(uchar* bits, qsizetype bytesPerLine, const Seg* segs, size_t count, const QRect& area, Qt::FillRule rule, const RasterPaint& paint)
{
    if (area.isEmpty()) return;
    const int bx0 = area.left(), by0 = area.top(), w = area.width(), h = area.height(), stride = w + 2;
    const size_t cells = size_t(stride) * size_t(h);
    if (acc_.size() < cells) acc_.assign(cells, 0.0f);
    if (rowMin_.size() < size_t(h)) { rowMin_.assign(size_t(h), INT_MAX); rowMax_.assign(size_t(h), -1); }
    float* acc = acc_.data();
    const float fw = float(w), fh = float(h);

    // Each edge cut to the box: above and below it nothing counts; left of it
    // an edge covers the whole row to its right, so it runs along the left
    // side; right of it it changes nothing inside and runs along the right side.
    for (const Seg& s : std::span(segs, count)) {
        double x0 = s.x0 - bx0, y0 = s.y0 - by0, x1 = s.x1 - bx0, y1 = s.y1 - by0;
        if ((y0 <= 0 && y1 <= 0) || (y0 >= h && y1 >= h)) continue;
        // keep the part with 0 <= y <= h
        if (std::min(y0, y1) < 0) {
            const double xc = x0 + (x1 - x0) * (0 - y0) / (y1 - y0);
            if (y0 < 0) { x0 = xc; y0 = 0; } else { x1 = xc; y1 = 0; }
        }
        if (std::max(y0, y1) > h) {
            const double xc = x0 + (x1 - x0) * (h - y0) / (y1 - y0);
            if (y0 > h) { x0 = xc; y0 = h; } else { x1 = xc; y1 = h; }
        }
        // cut at the left and right sides, each piece clamped into the box
        int pieces = 0;
        double px[4], py[4];
        px[pieces] = x0; py[pieces] = y0; ++pieces;
        const double lo = std::min(x0, x1), hi = std::max(x0, x1);
        double cuts[2];
        int nc = 0;
        for (double xc : {0.0, double(w)})
            if (lo < xc && xc < hi) cuts[nc++] = xc;
        if (nc == 2 && x0 > x1) std::swap(cuts[0], cuts[1]);
        for (int c = 0; c < nc; ++c) {
            px[pieces] = cuts[c];
            py[pieces] = y0 + (y1 - y0) * (cuts[c] - x0) / (x1 - x0);
            ++pieces;
        }
        px[pieces] = x1; py[pieces] = y1; ++pieces;
        for (int k = 0; k + 1 < pieces; ++k)
            accumulateEdge(acc, stride, rowMin_.data(), rowMax_.data(), fw, float(std::clamp(px[k], 0.0, double(w))), std::clamp(float(py[k]), 0.0f, fh),
                           float(std::clamp(px[k + 1], 0.0, double(w))), std::clamp(float(py[k + 1]), 0.0f, fh));
    }

    // Rows: the running sum is the coverage, folded by the fill rule as
    // QPainter folds it; the accumulator is left zeroed.
    const Box box{acc, stride, w, h, bx0, by0, rowMin_.data(), rowMax_.data(), bits, bytesPerLine};
    const bool evenOdd = rule == Qt::OddEvenFill;
    evenOdd ? sweepKind<true>(box, paint) : sweepKind<false>(box, paint);
}

} // namespace swf

namespace swf {

BandedCanvas::Command BandedCanvas::commandFor(QImage& img, const QRect& box)
{
    Command c;
    c.bits = img.bits();
    c.bytesPerLine = img.bytesPerLine();
    c.size = img.size();
    c.format = img.format();
    c.box = box;
    return c;
}

// The area drawn decides whether the frame is worth splitting across threads.
void BandedCanvas::queue(Command&& c)
{
    area_ += qint64(c.box.width()) * c.box.height();
    commands_.push_back(std::move(c));
}

bool BandedCanvas::fill(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& m, Qt::FillRule rule, const RasterPaint& paint)
{
    if (!drawable(img) || !m.isAffine() || (paint.kind != RasterPaint::Solid && !paint.ramp)) return false;
    const size_t seg0 = segs_.size();
    const std::optional<QRect> outlined = Rasterizer::outline(path, m, clip & img.rect(), segs_);
    if (!outlined) return false;
    const QRect box = *outlined;
    if (box.isEmpty()) return true;
    Command c = commandFor(img, box);
    c.seg0 = seg0;
    c.seg1 = segs_.size();
    c.rule = rule;
    c.paint = paint;
    if (paint.ramp) {
        ramps_.push_back(*paint.ramp);
        c.paint.ramp = &ramps_.back();
    }
    queue(std::move(c));
    return true;
}

bool BandedCanvas::picture(QImage& img, const QRect& clip, const QImage& picture, const QTransform& toDevice, QPainter::RenderHints hints)
{
    if (!drawable(img) || !toDevice.isAffine()) return false;
    if (picture.isNull()) return true;
    const QRectF mapped = toDevice.mapRect(QRectF(0, 0, picture.width(), picture.height()));
    if (!inReach(mapped)) return false;
    const QRect box = mapped.toAlignedRect().adjusted(-1, -1, 1, 1) & clip & img.rect();
    if (box.isEmpty()) return true;
    Command c = commandFor(img, box);
    c.kind = Command::Picture;
    c.picture = picture;
    c.toDevice = toDevice;
    c.hints = hints;
    queue(std::move(c));
    return true;
}

bool BandedCanvas::path(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& toDevice, const QPen& pen, const QBrush& brush,
                        QPainter::RenderHints hints)
{
    if (!drawable(img) || !toDevice.isAffine()) return false;
    // what it may change: the outline's box, widened by the pen
    double grow = 2;
    if (pen.style() != Qt::NoPen) {
        const double w = pen.widthF() <= 0 ? 1 : pen.widthF();
        const double scale = pen.isCosmetic() ? 1 : std::max(std::hypot(toDevice.m11(), toDevice.m12()), std::hypot(toDevice.m21(), toDevice.m22()));
        const double miter = pen.joinStyle() == Qt::MiterJoin ? std::max(1.0, pen.miterLimit()) : 1.5;
        grow += w * scale * miter;
    }
    const QRectF mapped = toDevice.mapRect(path.controlPointRect()).adjusted(-grow, -grow, grow, grow);
    if (!inReach(mapped)) return false;
    const QRect box = mapped.toAlignedRect() & clip & img.rect();
    if (box.isEmpty()) return true;
    Command c = commandFor(img, box);
    c.kind = Command::Path;
    c.toDevice = toDevice;
    c.hints = hints;
    for (QPainterPath& own : c.paths) {
        own.addPath(path);
        own.setFillRule(path.fillRule());
    }
    c.pen = pen;
    c.brush = brush;
    queue(std::move(c));
    return true;
}

void BandedCanvas::drawBands(Rasterizer& r, int thread, std::atomic<int>& nextBand, int bands)
{
    for (int b; (b = nextBand.fetch_add(1)) < bands;) {
        const int top = b * kBandRows;
        std::optional<QImage> band;
        std::optional<QPainter> painter;
        const uchar* bandOf = nullptr;
        for (const Command& c : commands_) {
            const QRect area = c.box & QRect(c.box.left(), top, c.box.width(), kBandRows);
            if (area.isEmpty()) continue;
            if (c.kind == Command::Fill) {
                r.rasterize(c.bits, c.bytesPerLine, segs_.data() + c.seg0, c.seg1 - c.seg0, area, c.rule, c.paint);
                continue;
            }
            if (bandOf != c.bits) {
                // the band's rows of the image, as an image of their own
                painter.reset();
                band.emplace(c.bits + qsizetype(top) * c.bytesPerLine, c.size.width(), std::min(kBandRows, c.size.height() - top), c.bytesPerLine, c.format);
                painter.emplace(&*band);
                bandOf = c.bits;
            }
            painter->resetTransform();
            painter->setRenderHints(QPainter::RenderHints::fromInt(~0), false);
            painter->setRenderHints(c.hints, true);
            painter->setClipRect(area.translated(0, -top));
            painter->setTransform(c.toDevice * QTransform::fromTranslate(0, -top));
            if (c.kind == Command::Picture) {
                painter->drawImage(0, 0, c.picture);
            } else {
                painter->setPen(c.pen);
                painter->setBrush(c.brush);
                painter->drawPath(c.paths[thread]);
            }
        }
    }
}

void BandedCanvas::flush()
{
    if (commands_.empty()) return;
    int rows = 0;
    for (const Command& c : commands_) rows = std::max(rows, c.box.bottom() + 1);
    const int bands = (rows + kBandRows - 1) / kBandRows;
    // Each thread takes the next band not yet taken. A helper that has not
    // started by the time the bands are all done is told not to start.
    struct Sharing
    {
        std::atomic<int> next{0};
        std::atomic<int> phase{0}; // 0 waiting, 1 started, 2 not wanted
        QSemaphore done;
    };
    auto sharing = std::make_shared<Sharing>();
    // Below some work the hand-over costs more than it saves.
    if (bands > 1 && area_ >= 64 * 1024)
        QThreadPool::globalInstance()->tryStart([this, sharing, bands] {
            int waiting = 0;
            if (!sharing->phase.compare_exchange_strong(waiting, 1)) return;
            drawBands(helper_, 1, sharing->next, bands);
            sharing->done.release();
        });
    drawBands(mine_, 0, sharing->next, bands);
    int waiting = 0;
    if (!sharing->phase.compare_exchange_strong(waiting, 2)) sharing->done.acquire();
    commands_.clear();
    segs_.clear();
    ramps_.clear();
    area_ = 0;
}

} // namespace swf
