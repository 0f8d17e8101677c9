#pragma once
// Compares a recording with the sound it should hold: where it starts, whether
// every part of it was heard, and how far apart two sounds sit in time.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

using Signal = std::vector<float>; // mono, full scale = 1

// 16-bit interleaved PCM to mono (the mean of the channels).
Signal versMono(const QByteArray& pcm, int canaux);
// The sound of a file as the ffmpeg tool decodes it, mono at `frequence`;
// empty when it cannot.
Signal decoderAvecFfmpeg(const QString& fichier, int frequence);

struct Correspondance
{
    int64_t decalage = 0;     // the reference's sample i is the recording's i + decalage
    double correlation = 0;   // normalised, 1 = the same shape
};
// Best place of ref[debut, debut + n) in rec, the offset searched in
// [decalageMin, decalageMax].
Correspondance chercher(const Signal& ref, int64_t debut, int64_t n, const Signal& rec, int64_t decalageMin,
                        int64_t decalageMax);

// Follows the reference through the recording window by window.
struct Suivi
{
    bool trouve = false;          // the reference was found at all
    int64_t decalage = 0;         // where its first heard window sits
    double plusLongTrouMs = 0;    // the largest jump of the offset: sound lost or silence let in
    double debutManquantMs = 0;   // sound of the start never heard
    double finManquanteMs = 0;    // sound of the end never heard
    int fenetres = 0;             // windows with sound in the reference
    int fenetresPerdues = 0;      // of those, not found in the recording
    double gain = 0;              // level of the recording against the reference
    double correlation = 0;       // mean shape match of the windows found
};
Suivi suivre(const Signal& ref, const Signal& rec, int frequence);

// A short sound: the share of it heard (its windows with sound found in place
// with their shape), and the length from the first to the last one heard.
struct Ecoute
{
    bool trouve = false;
    int64_t decalage = 0;
    double part = 0;
    double dureeEntendueMs = 0;
    double dureeMs = 0;
    double correlation = 0;
};
Ecoute ecouter(const Signal& ref, const Signal& rec, int frequence, int64_t depuis = 0);

// Root mean square of rec[debut, debut + n).
double niveau(const Signal& s, int64_t debut, int64_t n);
