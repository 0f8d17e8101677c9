#include "journal/FichierJournal.h"

#include "app/FichierTexte.h"
#include "journal/Enregistreur.h"
#include "journal/TextesJournal.h"

#include <cmath>

QString ligneCours(const VueCours& vue) { return (vue.sujet + QLatin1Char(' ') + vue.intitule).trimmed(); }

// Only keys of exactly six characters made of "C" and two digits count: "C03xyz" adds one to
// chapter 3, at index 2. A number outside 1..nombreChapitres, such as "C00abc", is ignored, and a
// negative chapter count gives an empty vector.
std::vector<int> leconsParChapitre(int nombreChapitres, const QStringList& clesArbre)
{
    std::vector<int> comptes(size_t(std::max(0, nombreChapitres)), 0);
    for (const QString& cle : clesArbre) {
        if (cle.size() != 6 || cle.at(0) != QLatin1Char('C') || !cle.at(1).isDigit() || !cle.at(2).isDigit())
            continue;
        const int i = cle.mid(1, 2).toInt();
        if (i >= 1 && i <= nombreChapitres)
            ++comptes[size_t(i - 1)];
    }
    return comptes;
}

QString ligneComptes(const EtatSession& e, const QStringList& clesArbre)
{
    QString ligne = comptesCours(e);
    // Example: with 2 chapters holding 4 and 3 lessons, the line ends in " 4 3".
    for (int n : leconsParChapitre(e.nombreChapitres, clesArbre))
        ligne += QLatin1Char(' ') + QString::number(n);
    return ligne;
}

QString ligneNombre(int valeur)
{
    // A non-negative value gets a leading space where the sign would go, so 12 gives " 12 " and -3
    // gives "-3 ". valeurLigne trims both back.
    return (valeur < 0 ? QString::number(valeur) : QLatin1Char(' ') + QString::number(valeur)) + QLatin1Char(' ');
}

QString cheminCompagnon(const QString& chemin, const QString& extension)
{
    // A path shorter than three characters is replaced whole: "ab" with "tmp" gives "tmp". "x.rap"
    // gives "x.tmp".
    return chemin.left(std::max<qsizetype>(0, chemin.size() - 3)) + extension;
}

QStringList lignesFichierJournal(const EtatSession& e, const VueCours& vue, const QString& comptes,
                                 const QDateTime& maintenant)
{
    const int n = std::max<int>(0, std::min<int>(e.nombreEtapes, e.parcours.dernierIndex()));
    const auto& a = e.apprenant;
    const auto& notes = e.TableauNotes;
    QStringList l;
    l.reserve(53 + 5 * n);
    l << ligneCours(vue) << titreJournal << vue.sujetCourant.trimmed() + QStringLiteral("  - ") + vue.intitule
      << nomProduit << comptes
      << dateCourte(maintenant) + QStringLiteral("   à   ") + heureLongue(maintenant) << a.nom << a.prenom << a.lieu
      << formationDe(a) << bandeauParcours << ligneNombre(n) << enteteColonnes << tirets151;
    const auto& p = e.parcours;
    // Steps are indexed from 1, and slot 0 is never written.
    for (int i = 1; i <= n; ++i)
        l << p.numero[size_t(i)] << p.debut[size_t(i)] << p.duree[size_t(i)] << p.action[size_t(i)]
          << p.reference[size_t(i)];
    l << ligneNombre(notes.MOY) << QString() << tirets151 << QString();
    for (int k = 1; k <= 9; ++k)
        l << ligneNombre(e.epreuveFaite[size_t(k)]);
    for (int k = 1; k <= 9; ++k)
        l << ligneNombre(notes.note(k));
    // A readable score line is written only for an assessment marked 1: k 1..5 are questionnaires
    // and 6..9 are tests 1..4. An assessment not done still takes a blank line, so the line count
    // stays fixed.
    for (int k = 1; k <= 9; ++k)
        l << (e.epreuveFaite[size_t(k)] == 1
                  ? (k <= 5 ? QStringLiteral("Questionnaire %1  : ").arg(k) : QStringLiteral("Test %1  : ").arg(k - 5))
                        + QString::number(notes.note(k)) + QStringLiteral("/20")
                  : QString());
    l << QString() << QStringLiteral("Moyenne obtenue aux épreuves réalisées  : ") + QString::number(notes.MOY)
                          + QStringLiteral("/20")
      << QString() << tirets151 << banniere(QStringLiteral("  - ")) << tirets151
      << cheminCompagnon(e.fichierJournal, QStringLiteral("rap")) << tirets151;
    return l;
}

QByteArray contenuFichierJournal(const EtatSession& e, const VueCours& vue, const QString& comptes,
                                 const QDateTime& maintenant)
{
    return texteWindows(lignesFichierJournal(e, vue, comptes, maintenant));
}

// After trimming, only digits, signs and a dot are accepted, so "12abc" or "1e3" give nothing.
// Half-way values round to even: "14.5" gives 14 and "15.5" gives 16. A value outside
// -32768..32767 gives nothing.
std::optional<int16_t> valeurLigne(const QString& ligne)
{
    const QString t = ligne.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char('.'))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return int16_t(r);
}

namespace {
// Lines of a file counted from 1, as the layout numbers them.
struct Lecteur
{
    // Held by reference, so a Lecteur must not outlive the list it reads.
    const QStringList& lignes;
    QString erreur;

    // No bounds check is done here, so callers must check the line count first.
    const QString& ligne(int numero) const { return lignes.at(numero - 1); }
    // Only the first failing line is kept in erreur. Later failures still return nothing, so the
    // caller leaves those fields at their defaults.
    std::optional<int16_t> nombre(int numero)
    {
        const auto v = valeurLigne(ligne(numero));
        if (!v && erreur.isEmpty())
            erreur = QStringLiteral("la ligne %1 devrait porter un nombre").arg(numero);
        return v;
    }
};
} // namespace

LectureJournal lireFichierJournal(const QStringList& lignes)
{
    constexpr int ligneCompte = 12;
    if (lignes.size() < ligneCompte)
        return {std::nullopt, QStringLiteral("le fichier n'a que %1 lignes").arg(lignes.size())};
    Lecteur lu{lignes, {}};
    const auto compte = lu.nombre(ligneCompte);
    // A negative count is refused, so n is at least 0 from here on.
    if (!compte || *compte < 0)
        return {std::nullopt, QStringLiteral("la ligne 12 ne donne pas le nombre d'étapes du journal")};
    const int n = *compte;
    // The reading takes everything up to the nine scores; the footer after
    // them is for the eye only.
    const int derniere = 15 + 5 * n + 21;
    if (lignes.size() < derniere)
        return {std::nullopt, QStringLiteral("il annonce %1 étapes mais s'arrête à la ligne %2 sur %3")
                                  .arg(n)
                                  .arg(lignes.size())
                                  .arg(derniere)};

    JournalLu j;
    j.cours = lu.ligne(1);
    j.apprenant = {lu.ligne(7), lu.ligne(8), lu.ligne(9)};
    j.nombreEtapes = int16_t(n);
    // Sized for n steps before indices 1..n are filled.
    j.parcours.redimensionner(n);
    for (int i = 1; i <= n; ++i) {
        const int base = 15 + 5 * (i - 1);
        j.parcours.numero[size_t(i)] = lu.ligne(base);
        j.parcours.debut[size_t(i)] = lu.ligne(base + 1);
        j.parcours.duree[size_t(i)] = lu.ligne(base + 2);
        j.parcours.action[size_t(i)] = lu.ligne(base + 3);
        j.parcours.reference[size_t(i)] = lu.ligne(base + 4);
    }
    const int apres = 15 + 5 * n;
    // Each number is stored only when it parses. A failure leaves the default value but records
    // the error, and that error refuses the whole file below.
    if (const auto moy = lu.nombre(apres))
        j.notes.MOY = *moy;
    for (int k = 1; k <= 9; ++k) {
        if (const auto f = lu.nombre(apres + 3 + k))
            j.epreuveFaite[size_t(k)] = *f;
        if (const auto s = lu.nombre(apres + 12 + k))
            j.notes.note(k) = *s;
    }
    // One bad number anywhere refuses the file, so a caller never gets a half-read journal.
    if (!lu.erreur.isEmpty())
        return {std::nullopt, lu.erreur};
    return {std::move(j), QString()};
}
