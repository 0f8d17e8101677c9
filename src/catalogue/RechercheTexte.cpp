#include "catalogue/RechercheTexte.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// What one UTF-16 unit folds to: nothing, one unit or two.
struct Pli
{
    char16_t a = 0, b = 0;
    unsigned char n = 0;
};

bool blanc(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' || QChar::isSpace(c);
}

bool invisible(char16_t c)
{
    return c == 0x00AD /* soft hyphen */ || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}

Pli calculerPli(char16_t c)
{
    switch (c) {
    case 0x0152: case 0x0153: return {u'o', u'e', 2};
    case 0x00C6: case 0x00E6: return {u'a', u'e', 2};
    case 0x00DF: return {u's', u's', 2};
    case 0x00D8: case 0x00F8: return {u'o', 0, 1};
    case 0x0110: case 0x0111: return {u'd', 0, 1};
    case 0x0141: case 0x0142: return {u'l', 0, 1};
    case 0x0131: return {u'i', 0, 1};
    case 0x2018: case 0x2019: case 0x201B: case 0x02BC: case 0x2032: return {u'\'', 0, 1};
    case 0x201C: case 0x201D: case 0x00AB: case 0x00BB: return {u'"', 0, 1};
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212: return {u'-', 0, 1};
    default: break;
    }
    if (invisible(c))
        return {};
    if (blanc(c))
        return {u' ', 0, 1};
    const QChar q(c);
    if (q.category() == QChar::Mark_NonSpacing || q.category() == QChar::Mark_Enclosing
        || q.category() == QChar::Mark_SpacingCombining)
        return {};
    // A letter with marks is its base letter: the first unit of its
    // canonical decomposition, decomposed again until it no longer changes.
    char16_t base = c;
    for (int i = 0; i < 4; ++i) {
        const QChar b(base);
        if (b.decompositionTag() != QChar::Canonical)
            break;
        const QString d = b.decomposition();
        if (d.isEmpty() || d.at(0).isSurrogate())
            break;
        base = d.at(0).unicode();
    }
    return {char16_t(QChar::toLower(base)), 0, 1};
}

// Latin letters and the punctuation of French texts are folded from a table.
constexpr char16_t finTable = 0x2070;

const std::array<Pli, finTable>& table()
{
    static const std::array<Pli, finTable> t = [] {
        std::array<Pli, finTable> r{};
        for (char16_t c = 0; c < finTable; ++c)
            r[c] = calculerPli(c);
        return r;
    }();
    return t;
}

// Horspool's search, its shift table indexed by the low byte of a unit
// (units sharing a low byte take the smallest shift, which stays correct):
// several times the speed of a general search on the index's long text.
class Motif
{
public:
    explicit Motif(QStringView m) : m_(m)
    {
        const qsizetype n = m.size();
        saut_.fill(n);
        for (qsizetype i = 0; i + 1 < n; ++i)
            saut_[m[i].unicode() & 0xFF] = n - 1 - i;
    }

    qsizetype dans(QStringView t, qsizetype depart = 0) const
    {
        const qsizetype n = m_.size();
        if (n < 3)
            return t.indexOf(m_, depart);
        const char16_t* mt = m_.utf16();
        const char16_t* tt = t.utf16();
        const char16_t dernier = mt[n - 1], premier = mt[0];
        for (qsizetype i = depart; i + n <= t.size();) {
            const char16_t c = tt[i + n - 1];
            // The last letter of a French word is often an "e": the first
            // one is checked too before the whole word.
            if (c == dernier && tt[i] == premier
                && std::memcmp(tt + i + 1, mt + 1, size_t(n - 2) * sizeof(char16_t)) == 0)
                return i;
            i += saut_[c & 0xFF];
        }
        return -1;
    }

private:
    QStringView m_;
    std::array<qsizetype, 256> saut_;
};

Pli pli(char16_t c)
{
    if (c < finTable)
        return table()[c];
    if (QChar::isSurrogate(c))
        return {c, 0, 1};
    return calculerPli(c);
}
} // namespace

namespace {
int versOriginal(const std::vector<std::pair<int, int>>& decalages, int p)
{
    auto it = std::upper_bound(decalages.begin(), decalages.end(), p,
                               [](int v, const std::pair<int, int>& d) { return v < d.first; });
    return it == decalages.begin() ? p : p + std::prev(it)->second;
}
} // namespace

int TextePlie::versOriginal(int p) const { return ::versOriginal(decalages, p); }

TextePlie plierAvecPositions(QStringView texte)
{
    TextePlie r;
    r.texte.reserve(texte.size());
    const auto& t = table();
    int decalage = 0;
    // A run of blanks gives one space, written only when a word follows it,
    // so leading and trailing blanks vanish.
    int blancEnAttente = -1;
    auto ecrire = [&](char16_t u, int origine) {
        const int d = origine - int(r.texte.size());
        if (d != decalage) {
            decalage = d;
            r.decalages.emplace_back(int(r.texte.size()), d);
        }
        r.texte.append(QChar(u));
    };
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        const Pli p = c < finTable ? t[c] : pli(c);
        if (p.n == 0)
            continue;
        if (p.a == u' ') {
            if (blancEnAttente < 0 && !r.texte.isEmpty())
                blancEnAttente = int(i);
            continue;
        }
        if (blancEnAttente >= 0) {
            ecrire(u' ', blancEnAttente);
            blancEnAttente = -1;
        }
        ecrire(p.a, int(i));
        if (p.n == 2)
            ecrire(p.b, int(i));
    }
    // The end maps to the end of the original.
    const int d = int(texte.size()) - int(r.texte.size());
    if (d != decalage)
        r.decalages.emplace_back(int(r.texte.size()), d);
    return r;
}

QString plier(QStringView texte) { return plierAvecPositions(texte).texte; }

QStringList motsRequete(QStringView requete)
{
    return plier(requete).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void TexteDocuments::ajouterPage(int document, int page, QStringView texte)
{
    TextePlie p = plierAvecPositions(texte);
    Page pg;
    pg.document = document;
    pg.numero = page;
    pg.debut = int(plie_.size());
    plie_.append(p.texte);
    pg.fin = int(plie_.size());
    plie_.append(QLatin1Char('\n'));
    pg.original = texte.toString();
    pg.decalages = std::move(p.decalages);
    pages_.push_back(std::move(pg));
}

std::vector<TexteDocuments::Occurrence> TexteDocuments::rechercher(const QStringList& mots) const
{
    std::vector<Occurrence> trouvees;
    if (mots.isEmpty())
        return trouvees;
    // The longest word is the rarest: scan for it, then look for the others
    // on each page it is on.
    const QString& pivot = *std::max_element(mots.begin(), mots.end(),
                                             [](const QString& a, const QString& b) { return a.size() < b.size(); });
    const Motif cherche(pivot);
    std::vector<Motif> autres;
    for (const QString& m : mots)
        if (&m != &pivot)
            autres.emplace_back(m);
    const QStringView tout(plie_);
    size_t page = 0;
    qsizetype depart = 0;
    for (qsizetype p = cherche.dans(tout, depart); p >= 0; p = cherche.dans(tout, depart)) {
        while (pages_[page].fin <= p)
            ++page;
        const Page& pg = pages_[page];
        const QStringView texte = tout.sliced(pg.debut, pg.fin - pg.debut);
        if (std::all_of(autres.begin(), autres.end(), [&](const Motif& m) { return m.dans(texte) >= 0; }))
            trouvees.push_back({pg.document, pg.numero, int(p - pg.debut), int(page)});
        depart = pg.fin + 1;
        ++page;
        if (page == pages_.size())
            break;
    }
    return trouvees;
}

TexteDocuments::Extrait TexteDocuments::extrait(const Occurrence& o, const QStringList& mots, int avant,
                                                int apres) const
{
    Extrait e;
    if (o.rang < 0 || o.rang >= int(pages_.size()))
        return e;
    const Page& pg = pages_[size_t(o.rang)];
    auto carte = [&pg](int p) { return versOriginal(pg.decalages, p); };
    const QStringView plie = QStringView(plie_).sliced(pg.debut, pg.fin - pg.debut);
    const QString& original = pg.original;

    // The window around the words as a phrase, where the page has them so,
    // else around the match found; in the original text, moved to blanks so
    // that no word is cut.
    const qsizetype suite = mots.size() > 1 ? plie.indexOf(mots.join(QLatin1Char(' '))) : -1;
    const int o1 = carte(suite >= 0 ? int(suite) : o.position);
    int debut = std::max(0, o1 - avant);
    int fin = std::min(int(original.size()), o1 + apres);
    if (debut > 0) {
        for (int i = debut; i < o1; ++i)
            if (original[i].isSpace()) {
                debut = i + 1;
                break;
            }
    }
    if (fin < original.size()) {
        for (int i = fin; i > o1; --i)
            if (original[i].isSpace()) {
                fin = i;
                break;
            }
    }

    // The window written with single spaces; place[i] is where original
    // unit debut + i lands in the snippet.
    std::vector<int> place(size_t(fin - debut) + 1);
    if (debut > 0)
        e.texte = QStringLiteral("… ");
    bool blancPrecedent = true;
    for (int i = debut; i < fin; ++i) {
        place[size_t(i - debut)] = int(e.texte.size());
        if (original[i].isSpace()) {
            if (!blancPrecedent)
                e.texte.append(QLatin1Char(' '));
            blancPrecedent = true;
        } else {
            e.texte.append(original[i]);
            blancPrecedent = false;
        }
    }
    place[size_t(fin - debut)] = int(e.texte.size());
    if (e.texte.endsWith(QLatin1Char(' ')))
        e.texte.chop(1);
    if (fin < original.size())
        e.texte += QStringLiteral(" …");

    // What is marked: the words as a phrase; a single word wherever it is;
    // each word of several, of three letters or more, where a word begins
    // with it ("de" is not marked in "seconde").
    // Only the folded text behind the window is searched: from the first
    // folded unit at or after its start to the last that ends within it.
    const auto premierApres = [&](int origine) {
        int bas = 0, haut = int(plie.size());
        while (bas < haut) {
            const int m = (bas + haut) / 2;
            if (carte(m) < origine)
                bas = m + 1;
            else
                haut = m;
        }
        return bas;
    };
    const int fa = premierApres(debut), fb = premierApres(fin + 1);
    std::vector<std::pair<int, int>> plies;
    auto marquer = [&](const QString& m, bool debutDeMot) {
        for (qsizetype p = plie.indexOf(m, fa); p >= 0 && p + m.size() <= fb; p = plie.indexOf(m, p + m.size()))
            if (!debutDeMot || p == 0 || !plie[p - 1].isLetterOrNumber())
                plies.emplace_back(int(p), int(p + m.size()));
    };
    if (mots.size() == 1) {
        marquer(mots[0], false);
    } else {
        marquer(mots.join(QLatin1Char(' ')), false);
        for (const QString& m : mots)
            if (m.size() >= 3)
                marquer(m, true);
    }
    // By start, the longest first, so a phrase wins over its first word.
    std::sort(plies.begin(), plies.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second > y.second;
    });
    int finPrecedente = -1;
    for (const auto& [pa, pb] : plies) {
        if (pa < finPrecedente)
            continue; // inside the phrase already marked
        finPrecedente = pb;
        const int a = carte(pa), b = carte(pb);
        if (a >= debut && b <= fin && b > a)
            e.mots.emplace_back(place[size_t(a - debut)], place[size_t(b - debut)] - place[size_t(a - debut)]);
    }
    return e;
}
