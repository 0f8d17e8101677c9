// "Notest.ini", written by the course's test program: its first line is the
// score.
#include "Verifier.h"

#include "assessment/EchangeTest.h"
#include "assessment/FichiersEpreuves.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString ligne = premieresLignes(octetsEntree(data, size), 1).value(0);
    if (const auto note = nombreEnTete(ligne)) {
        // A plain whole number reads as itself.
        bool entier = false;
        const int n = ligne.toInt(&entier);
        if (entier && !ligne.isEmpty() && ligne.at(0).isDigit())
            VERIFIER(*note == n);
    }
    return 0;
}
