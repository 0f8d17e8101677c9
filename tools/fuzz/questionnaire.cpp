// A questionnaire file "EXO" n ".txt": any bytes, every question and answer
// shown as the questionnaire window asks for them.
#include "Verifier.h"

#include "assessment/FichiersEpreuves.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lignes = premieresLignes(octetsEntree(data, size), 73);
    VERIFIER(lignes.size() <= 73);
    const TexteQuestionnaire t = questionnaireDepuis(lignes);
    for (int q = 0; q <= 11; ++q) {
        (void)t.question(q);
        for (int j = 0; j < 3; ++j)
            (void)t.reponse(q, j);
    }
    if (lignes.size() >= 10)
        VERIFIER(t.reponse(1, 2) == lignes[9]);
    return 0;
}
