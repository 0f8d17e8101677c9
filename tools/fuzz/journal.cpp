// A journal file ".rap" brought back from another machine: any bytes read as
// the journal screen reopens one, then taken into a session, continued, saved
// and read again. A journal the reader accepts must come back the same.
#include "Verifier.h"

#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "journal/Enregistreur.h"
#include "journal/FichierJournal.h"

#include <QDateTime>

namespace {
bool memes(const JournalLu& a, const JournalLu& b)
{
    if (a.cours != b.cours || a.apprenant.nom != b.apprenant.nom || a.apprenant.prenom != b.apprenant.prenom
        || a.apprenant.lieu != b.apprenant.lieu || a.nombreEtapes != b.nombreEtapes
        || a.epreuveFaite != b.epreuveFaite || a.notes.MOY != b.notes.MOY)
        return false;
    for (int k = 1; k <= 9; ++k)
        if (a.notes.note(k) != b.notes.note(k))
            return false;
    for (int i = 1; i <= a.nombreEtapes; ++i) {
        const auto c = size_t(i);
        if (a.parcours.numero[c] != b.parcours.numero[c] || a.parcours.debut[c] != b.parcours.debut[c]
            || a.parcours.duree[c] != b.parcours.duree[c] || a.parcours.action[c] != b.parcours.action[c]
            || a.parcours.reference[c] != b.parcours.reference[c])
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const LectureJournal lu = lireFichierJournal(decouperLignesTexte(octetsEntree(data, size)));
    if (!lu.journal) {
        VERIFIER(!lu.erreur.isEmpty());
        return 0;
    }
    const JournalLu& j = *lu.journal;
    VERIFIER(j.nombreEtapes >= 0 && j.parcours.dernierIndex() >= j.nombreEtapes);

    // Saved again as it was read: line 1 is the course line it carries.
    EtatSession e;
    e.apprenant = j.apprenant;
    e.nombreEtapes = j.nombreEtapes;
    e.parcours = j.parcours;
    e.TableauNotes = j.notes;
    e.epreuveFaite = j.epreuveFaite;
    const QDateTime t(QDate(2009, 6, 15), QTime(14, 5, 32));
    const VueCours vue{j.cours, QString(), QString()};
    const QByteArray ecrit = contenuFichierJournal(e, vue, QStringLiteral("1 2 3 4 5"), t);
    const LectureJournal relu = lireFichierJournal(decouperLignesTexte(ecrit));
    VERIFIER(relu.journal);
    // The course line is written trimmed, and so compared.
    JournalLu attendu = j;
    attendu.cours = ligneCours(vue);
    VERIFIER(memes(*relu.journal, attendu));

    // The session goes on after the reopening, as many steps as it can hold.
    continuersession(e, t);
    VueEnregistreur v;
    v.legende = j.cours;
    for (int i = 0; i < 3; ++i) {
        e.typeEtape = int16_t(i + 3);
        ajouteretape(e, v, t);
    }
    VERIFIER(e.nombreEtapes >= j.nombreEtapes && e.parcours.dernierIndex() >= e.nombreEtapes);
    return 0;
}
