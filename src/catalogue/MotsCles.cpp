/*
 * Builds the keyword list from node texts and finds the titles for a keyword. Every kept word
 * becomes an entry "word*title"; entries are sorted on an upper-cased key, then on their exact
 * text, and motsClesDe collapses neighbouring entries whose next one begins with the same word
 * into one lower-case keyword. Sorting must come first, since only neighbours are compared;
 * titresContenant works on the raw texts, not on the list.
 */
#include "catalogue/MotsCles.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int longueurMinimale = 5; // "more than 4 characters"

// The unit as ordreNoms upper-cases it.
char16_t majuscule(char16_t u)
{
    // ASCII letters are shifted by 32 directly; other units go through Qt's upper-casing.
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return char16_t(QChar::toUpper(u));
}

// Entries in ordreNoms order: upper-cased units, then exact units. Each
// entry is upper-cased once rather than at every comparison, since entries
// of one word share their word and often their title.
void trierEntrees(QStringList& entrees)
{
    std::vector<std::pair<QString, QString>> cles;
    cles.reserve(size_t(entrees.size()));
    for (QString& e : entrees) {
        QString cle(e.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < e.size(); ++i)
            cle[i] = QChar(majuscule(e[i].unicode()));
        cles.emplace_back(std::move(cle), std::move(e));
    }
    // Pairs compare on the key first, so entries differing only in case end up ordered by their
    // exact text.
    std::sort(cles.begin(), cles.end());
    for (size_t i = 0; i < cles.size(); ++i)
        entrees[qsizetype(i)] = std::move(cles[i].second);
}

// Whether texte begins with mot, both lowered unit by unit.
bool commencePar(QStringView texte, QStringView mot)
{
    if (texte.size() < mot.size())
        return false;
    for (qsizetype i = 0; i < mot.size(); ++i)
        if (QChar::toLower(texte[i].unicode()) != QChar::toLower(mot[i].unicode()))
            return false;
    return true;
}

bool commenceParChap(QStringView reste)
{
    const QStringView debut = reste.left(4);
    return debut == u"chap" || debut == u"Chap" || debut == u"CHAP";
}
} // namespace

QStringList entreesMotsCles(const QStringList& textesNoeuds)
{
    QStringList entrees;
    for (const QString& t : textesNoeuds) {
        QStringView reste(t);
        // Only single spaces cut; two spaces in a row give an empty word, dropped by the length
        // test.
        for (qsizetype p = reste.indexOf(QLatin1Char(' ')); p >= 0; p = reste.indexOf(QLatin1Char(' '))) {
            const QStringView mot = reste.left(p);
            // reste starts at this word, so "Chapitre" is skipped but "cHapitre" is not; the last
            // word, handled after the loop, has no such test.
            if (mot.size() >= longueurMinimale && !commenceParChap(reste))
                entrees.append(mot.toString() + QLatin1Char('*') + t);
            reste = reste.sliced(p + 1);
        }
        if (reste.size() >= longueurMinimale)
            entrees.append(reste.toString() + QLatin1Char('*') + t);
    }
    trierEntrees(entrees);
    return entrees;
}

QStringList motsClesDe(const QStringList& macombo)
{
    QStringList mots;
    int repetitions = 0;
    for (qsizetype k = 0; k < macombo.size(); ++k) {
        const QStringView entree(macombo[k]);
        const QStringView mot = entree.left(entree.indexOf(QLatin1Char('*')));
        // A word is taken only when the previous entry did not run into it: for "verbe*…",
        // "verbes*…", "voyage*…", "verbe" is kept, "verbes" counts as a repetition and is skipped,
        // and "voyage" resets the count and is kept.
        if (repetitions == 0)
            mots.append(mot.toString().toLower());
        // The last entry is compared with an empty view, which never begins with a non-empty word.
        const QStringView suivante = k + 1 < macombo.size() ? QStringView(macombo[k + 1]) : QStringView();
        if (commencePar(suivante, mot))
            ++repetitions;
        else
            repetitions = 0;
    }
    return mots;
}

IndexMotsCles indexerMotsCles(const QStringList& textesNoeuds)
{
    IndexMotsCles index;
    index.macombo = entreesMotsCles(textesNoeuds);
    index.Combo4 = motsClesDe(index.macombo);
    return index;
}

QStringList titresContenant(const QStringList& textesNoeuds, const QString& motCle)
{
    // Both sides are lowered, so the match ignores case; an empty keyword is contained in every
    // text.
    const QString cherche = motCle.toLower();
    QStringList titres;
    for (const QString& t : textesNoeuds)
        if (t.toLower().contains(cherche))
            titres.append(t);
    return titres;
}
