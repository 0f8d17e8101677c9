// The twenty-question exercise file "EXO1-20Q.txt": any bytes into the
// session's exercise arrays and keys.
#include "Verifier.h"

#include "app/EtatSession.h"
#include "assessment/FichiersEpreuves.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList lignes = premieresLignes(octetsEntree(data, size), 141);
    VERIFIER(lignes.size() <= 141);
    static EtatSession e;
    exerciceDepuis(lignes, e);
    for (int k = 1; k <= 20; ++k) {
        VERIFIER(e.clesExercice[size_t(k)] == cleExercice(k));
        const LignesExercice l = lignesExercice(k);
        VERIFIER(e.questionsExercice[placeExercice(k)][rangExercice(k)] == lignes.value(l.question - 1));
    }
    return 0;
}
