/*
 * Measures how a recording matches the sound it should hold. The core is chercher, which slides a
 * reference window over the recording by FFT cross-correlation and normalises by the energies of
 * both windows. energie and ncc score single windows at one fixed offset. suivre runs chercher
 * once to place the reference, then steps along it in overlapping 20 ms windows: each window is
 * checked with ncc at the current offset and searched again nearby when it drifts. ecouter places
 * a short sound once, then judges its 2 ms blocks one by one. Both work on mono float signals from
 * versMono or decoderAvecFfmpeg.
 */
#include "AnalyseSon.h"

#include <QProcess>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace {

using Complexe = std::complex<double>;

// In-place radix-2 FFT. a.size() must be a power of two. The first loop reorders the elements into
// bit-reversed index order, with j carried as a reversed counter. The butterfly passes then double
// the transform length each time. The inverse uses the opposite angle sign and divides by n, so a
// forward then inverse pass returns the input.
void fft(std::vector<Complexe>& a, bool inverse)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
        const Complexe w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complexe wk(1);
            for (size_t k = 0; k < len / 2; ++k) {
                const Complexe u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
    if (inverse)
        for (Complexe& x : a)
            x /= double(n);
}

// Sum of squares over [debut, debut + n), clipped to the signal. Samples outside it count as zero,
// so a window that runs off either end still gives a value.
double energie(const Signal& s, int64_t debut, int64_t n)
{
    double e = 0;
    for (int64_t i = std::max<int64_t>(0, debut); i < std::min<int64_t>(int64_t(s.size()), debut + n); ++i)
        e += double(s[size_t(i)]) * s[size_t(i)];
    return e;
}

// Normalised correlation of ref[debut, debut + n) with rec shifted by decalage, with zero-padding
// outside both signals. There is no mean removal, so the result lies in [-1, 1]. It is 0 when
// either window is silent.
double ncc(const Signal& ref, int64_t debut, int64_t n, const Signal& rec, int64_t decalage)
{
    double xy = 0, yy = 0, xx = 0;
    for (int64_t i = debut; i < debut + n; ++i) {
        const int64_t j = i + decalage;
        const double x = i >= 0 && i < int64_t(ref.size()) ? ref[size_t(i)] : 0.0;
        const double y = j >= 0 && j < int64_t(rec.size()) ? rec[size_t(j)] : 0.0;
        xy += x * y;
        xx += x * x;
        yy += y * y;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
}

} // namespace

// Each frame's channels are averaged and scaled by 1/32768, so the values lie in [-1, 1). Trailing
// bytes that do not fill a whole frame are dropped. canaux must be positive.
Signal versMono(const QByteArray& pcm, int canaux)
{
    const auto* e = reinterpret_cast<const int16_t*>(pcm.constData());
    const size_t n = size_t(pcm.size()) / 2 / size_t(canaux);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        float somme = 0;
        for (int c = 0; c < canaux; ++c)
            somme += e[i * size_t(canaux) + size_t(c)];
        s[i] = somme / float(canaux) / 32768.0f;
    }
    return s;
}

Signal decoderAvecFfmpeg(const QString& fichier, int frequence)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), fichier,
                                       QStringLiteral("-vn"), QStringLiteral("-ac"), QStringLiteral("1"),
                                       QStringLiteral("-ar"), QString::number(frequence), QStringLiteral("-f"),
                                       QStringLiteral("s16le"), QStringLiteral("-")});
    // A 60 s limit. A timeout or a nonzero exit gives an empty signal rather than partial audio.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return versMono(p.readAllStandardOutput(), 1);
}

Correspondance chercher(const Signal& ref, int64_t debut, int64_t n, const Signal& rec, int64_t decalageMin,
                        int64_t decalageMax)
{
    Correspondance c;
    // The clamps keep every index in range: decalageMin >= -debut keeps depart >= 0, and
    // decalageMax leaves room for n samples in rec. Example: ref of 1000, debut 100, n 200, rec of
    // 500, asked range [-500, 1000]: the range becomes [-100, 200].
    debut = std::clamp<int64_t>(debut, 0, int64_t(ref.size()));
    n = std::min<int64_t>(n, int64_t(ref.size()) - debut);
    decalageMin = std::max<int64_t>(decalageMin, -debut);
    decalageMax = std::min<int64_t>(decalageMax, int64_t(rec.size()) - debut - n);
    if (n <= 0 || decalageMax < decalageMin)
        return c;
    // Correlation by FFT: the reference window against the stretch of the
    // recording it may sit in.
    const int64_t depart = debut + decalageMin;
    // The stretch covers every candidate window: the span of offsets plus one window length. In
    // the example it is 300 + 200 = 500 samples.
    const int64_t longueur = decalageMax - decalageMin + n;
    size_t taille = 1;
    // The padded size is a power of two of at least longueur + n, so the circular correlation does
    // not wrap for the offsets that are read. In the example 700 rounds up to 1024.
    while (taille < size_t(longueur + n))
        taille <<= 1;
    std::vector<Complexe> a(taille), b(taille);
    for (int64_t i = 0; i < n; ++i)
        a[size_t(i)] = ref[size_t(debut + i)];
    for (int64_t i = 0; i < longueur; ++i)
        b[size_t(i)] = rec[size_t(depart + i)];
    fft(a, false);
    fft(b, false);
    // conj(FFT(ref)) times FFT(rec), inverted, gives at index k the sum over i of ref[debut+i] *
    // rec[depart+k+i], which is the dot product at offset decalageMin + k.
    for (size_t i = 0; i < taille; ++i)
        a[i] = std::conj(a[i]) * b[i];
    fft(a, true);
    // Energy of each recording window, by running sums.
    std::vector<double> cumul(size_t(longueur) + 1, 0.0);
    for (int64_t i = 0; i < longueur; ++i)
        cumul[size_t(i) + 1] = cumul[size_t(i)] + double(rec[size_t(depart + i)]) * rec[size_t(depart + i)];
    const double eRef = energie(ref, debut, n);
    if (eRef <= 0)
        return c;
    // Starts below -1, the lowest normalised value, so the first usable offset always wins.
    double meilleur = -2;
    for (int64_t k = 0; k <= decalageMax - decalageMin; ++k) {
        const double eRec = cumul[size_t(k + n)] - cumul[size_t(k)];
        // Recording windows with less than a millionth of the reference's energy are skipped, so
        // near-silence cannot produce a huge ratio. If every offset is skipped, the result stays
        // at offset 0 and correlation 0.
        if (eRec <= eRef * 1e-6)
            continue;
        const double v = a[size_t(k)].real() / std::sqrt(eRef * eRec);
        if (v > meilleur) {
            meilleur = v;
            c.decalage = decalageMin + k;
        }
    }
    c.correlation = std::max(0.0, meilleur);
    return c;
}

double niveau(const Signal& s, int64_t debut, int64_t n)
{
    // Divides by the full n even where the window runs off the signal, so missing samples lower
    // the level.
    return n > 0 ? std::sqrt(energie(s, debut, n) / double(n)) : 0.0;
}

Suivi suivre(const Signal& ref, const Signal& rec, int frequence)
{
    Suivi r;
    // The windows overlap by half: at 48 kHz, 960 samples wide every 480.
    const int64_t fenetre = frequence / 50; // 20 ms
    const int64_t pas = frequence / 100;    // 10 ms
    const int64_t n = int64_t(ref.size());
    // Windows with sound: above -35 dB of the loudest one.
    std::vector<double> e;
    for (int64_t p = 0; p + fenetre <= n; p += pas)
        e.push_back(energie(ref, p, fenetre));
    if (e.empty())
        return r;
    // 10^-3.5 on energy is -35 dB. Windows under it are neither searched nor counted.
    const double seuil = *std::max_element(e.begin(), e.end()) * std::pow(10.0, -3.5);
    size_t premiere = 0;
    while (premiere < e.size() && e[premiere] < seuil)
        ++premiere;
    if (premiere == e.size())
        return r;
    // Where the reference sits: a second of it from its first sound, anywhere in the recording.
    const int64_t debut = int64_t(premiere) * pas;
    // Up to one second of the reference from its first sound is searched across the whole
    // recording. chercher clamps the offset range to what fits.
    const Correspondance globale = chercher(ref, debut, std::min<int64_t>(frequence, n - debut), rec, -debut,
                                            int64_t(rec.size()));
    r.correlation = globale.correlation;
    if (globale.correlation < 0.5)
        return r;
    r.trouve = true;
    int64_t decalage = globale.decalage;
    // At 48 kHz this is 7200 samples on either side of the current offset.
    const int64_t plage = frequence * 15 / 100; // a jump of up to 150 ms is followed
    const bool detail = qEnvironmentVariableIsSet("PEDAVIN_MESURE_DETAIL");
    bool dejaVu = false;
    int64_t perduesDepuis = -1; // first of the windows lost in a row
    double sommeCorrelation = 0, eRef = 0, eRec = 0;
    int trouvees = 0;
    for (size_t k = premiere; k < e.size(); ++k) {
        if (e[k] < seuil)
            continue;
        ++r.fenetres;
        const int64_t p = int64_t(k) * pas;
        double c = ncc(ref, p, fenetre, rec, decalage);
        // A window that no longer matches at the current offset is searched for within ±plage. A
        // good match there moves the offset for all the windows after it. Once a window has been
        // found, the size of that move counts as a gap.
        if (c < 0.8) {
            const Correspondance ailleurs = chercher(ref, p, fenetre, rec, decalage - plage, decalage + plage);
            if (ailleurs.correlation >= 0.8) {
                if (dejaVu && detail)
                    std::fprintf(stderr, "  at %.0f ms of the source: offset %+.1f ms\n", p * 1000.0 / frequence,
                                 (ailleurs.decalage - decalage) * 1000.0 / frequence);
                if (dejaVu)
                    r.plusLongTrouMs = std::max(r.plusLongTrouMs, std::abs(double(ailleurs.decalage - decalage)) * 1000.0 / frequence);
                decalage = ailleurs.decalage;
                c = ailleurs.correlation;
            }
        }
        if (c < 0.8) {
            ++r.fenetresPerdues;
            if (perduesDepuis < 0)
                perduesDepuis = p;
            continue;
        }
        // The first window found sets the returned offset. The start's missing time is measured
        // from the first window with sound.
        if (!dejaVu) {
            r.debutManquantMs = double(p - debut) * 1000.0 / frequence;
            r.decalage = decalage;
        } else if (perduesDepuis >= 0) {
            // Lost windows between found ones: what was lost shows as the jump
            // of the offset; a run longer than the windows it straddles is sound
            // replaced by something else.
            r.plusLongTrouMs = std::max(r.plusLongTrouMs, double(p - perduesDepuis - fenetre) * 1000.0 / frequence);
        }
        dejaVu = true;
        perduesDepuis = -1;
        sommeCorrelation += c;
        ++trouvees;
        eRef += energie(ref, p, fenetre);
        eRec += energie(rec, p + decalage, fenetre);
    }
    // A run of lost windows that reaches the end is reported as missing end, measured to the end
    // of the reference.
    if (perduesDepuis >= 0)
        r.finManquanteMs = double(n - perduesDepuis) * 1000.0 / frequence;
    r.correlation = trouvees ? sommeCorrelation / trouvees : 0;
    // An amplitude ratio over the found windows only, each read at its own offset.
    r.gain = eRef > 0 ? std::sqrt(eRec / eRef) : 0;
    return r;
}

Ecoute ecouter(const Signal& ref, const Signal& rec, int frequence, int64_t depuis)
{
    Ecoute r;
    const int64_t n = int64_t(ref.size());
    r.dureeMs = double(n) * 1000.0 / frequence;
    // The whole short sound is placed once, with offsets from depuis up to where it still fits
    // before the recording's end.
    const Correspondance c = chercher(ref, 0, n, rec, depuis, int64_t(rec.size()) - n);
    if (c.correlation < 0.3)
        return r;
    r.trouve = true;
    r.decalage = c.decalage;
    r.correlation = c.correlation;
    // 2 ms blocks with sound (above -40 dB of the loudest): heard when the
    // recording has the same shape there, at the level of the rest.
    const int64_t bloc = std::max<int64_t>(1, frequence / 500);
    std::vector<double> eRef, rapport;
    for (int64_t p = 0; p + bloc <= n; p += bloc)
        eRef.push_back(energie(ref, p, bloc));
    if (eRef.empty())
        return r;
    // A factor of 1e-4 on energy is -40 dB. The loudest block always passes, so rapport and tri
    // are never empty below.
    const double seuil = *std::max_element(eRef.begin(), eRef.end()) * 1e-4;
    for (size_t k = 0; k < eRef.size(); ++k)
        if (eRef[k] >= seuil)
            rapport.push_back(energie(rec, int64_t(k) * bloc + c.decalage, bloc) / eRef[k]);
    std::vector<double> tri = rapport;
    std::nth_element(tri.begin(), tri.begin() + long(tri.size() / 2), tri.end());
    // The median recording-to-reference energy ratio stands for the level of the whole sound. A
    // block counts as heard only above a quarter of it and with a shape correlation above 0.7.
    const double mediane = tri[tri.size() / 2];
    int considere = 0, entendus = 0;
    int64_t premier = -1, dernier = -1;
    for (size_t k = 0; k < eRef.size(); ++k) {
        if (eRef[k] < seuil)
            continue;
        ++considere;
        const int64_t p = int64_t(k) * bloc;
        const double rp = energie(rec, p + c.decalage, bloc) / eRef[k];
        if (rp > 0.25 * mediane && ncc(ref, p, bloc, rec, c.decalage) > 0.7) {
            ++entendus;
            if (premier < 0)
                premier = p;
            dernier = p + bloc;
        }
    }
    r.part = considere ? double(entendus) / considere : 0;
    // Spans from the start of the first heard block to the end of the last one, including blocks
    // between them that were not heard.
    r.dureeEntendueMs = premier >= 0 ? double(dernier - premier) * 1000.0 / frequence : 0;
    return r;
}
