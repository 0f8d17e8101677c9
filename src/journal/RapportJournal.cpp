/*
 * Builds the readable journal report and the journal screen's score labels from the session.
 * texteRapport follows the file's order but puts each step on one line, leaves out the references,
 * and shows scores only when an assessment is done. All three functions treat an assessment as
 * done only when its flag equals 1.
 */
#include "journal/RapportJournal.h"

#include "journal/Enregistreur.h"
#include "journal/TextesJournal.h"

#include <QStringList>

bool uneEpreuveFaite(const EtatSession& e)
{
    for (int k = 1; k <= 9; ++k)
        if (e.epreuveFaite[size_t(k)] == 1)
            return true;
    return false;
}

QString texteRapport(const EtatSession& e, const VueCours& vue, const QDateTime& maintenant)
{
    const QString separateur = QStringLiteral("  |  ");
    // Same clamp as the file, so a step count larger than the parcours never indexes past its end.
    const int n = std::max<int>(0, std::min<int>(e.nombreEtapes, e.parcours.dernierIndex()));
    QStringList l;
    l.reserve(n + 40);
    l << titreJournal << QString(34, QLatin1Char('-')) << vue.sujetCourant.trimmed() + QStringLiteral(" - ") + vue.intitule
      << comptesCours(e) << QStringLiteral("du  ") + dateCourte(maintenant) + QStringLiteral("   à   ") + heureLongue(maintenant)
      << nomProduit << formationDe(e.apprenant) << bandeauParcours << enteteColonnes << tirets151;
    const auto& p = e.parcours;
    for (int i = 1; i <= n; ++i)
        l << p.numero[size_t(i)] + separateur + p.debut[size_t(i)] + separateur + p.duree[size_t(i)] + separateur
                 + p.action[size_t(i)];
    // When no assessment is done, the score section, its dashes and the average are left out
    // entirely.
    if (uneEpreuveFaite(e)) {
        l << QString() << tirets151 << QString();
        for (int k = 1; k <= 9; ++k)
            if (e.epreuveFaite[size_t(k)] == 1)
                l << (k <= 5 ? QStringLiteral("Questionnaire %1  : ").arg(k) : QStringLiteral("TEST %1  : ").arg(k - 5))
                         + QString::number(e.TableauNotes.note(k)) + QStringLiteral("/20");
        l << QString()
          << QStringLiteral("Moyenne obtenue aux épreuves réalisées : ") + QString::number(e.TableauNotes.MOY)
                 + QStringLiteral("/20");
    }
    l << QString() << tirets151 << banniere(QStringLiteral("  -  ")) << tirets151 << e.fichierJournal << tirets151;
    return l.join(QStringLiteral("\r\n"));
}

// Example: questionnaire 2 goes to index 1, test 1 (k = 6) to index 6 and test 4 (k = 9) to index
// 9, which leaves index 5 for the average.
std::array<QString, 10> etiquettesNotes(const EtatSession& e)
{
    std::array<QString, 10> r{};
    for (int k = 1; k <= 9; ++k) {
        if (e.epreuveFaite[size_t(k)] != 1)
            continue;
        const QString note = QString::number(e.TableauNotes.note(k)) + QStringLiteral("/20");
        if (k <= 5)
            r[size_t(k - 1)] = QStringLiteral("Q%1 : ").arg(k) + note;
        else
            r[size_t(k)] = QStringLiteral("T%1 : ").arg(k - 5) + note;
    }
    if (uneEpreuveFaite(e))
        r[5] = QStringLiteral("Moyenne :") + QString::number(e.TableauNotes.MOY) + QStringLiteral("/20");
    return r;
}
