#pragma once
// The keyword search over the lesson titles: the keyword list built once at
// start-up from the node texts, and the titles a keyword finds.
#include <QString>
#include <QStringList>

struct IndexMotsCles
{
    // Work list: one entry per word kept, "word*title", in ordreNoms order.
    QStringList macombo;
    // The keywords offered to the learner, lower case, each once, in the
    // order of macombo.
    QStringList Combo4;
};

// Words are cut at single spaces (punctuation stays with its word); a word
// counts when it has more than 4 characters. A word is skipped when the text
// from it on begins with "chap", "Chap" or "CHAP", except the last word of a
// title, which always counts.
QStringList entreesMotsCles(const QStringList& textesNoeuds);

// The keywords of a sorted work list. An entry's word is left out when the
// entry before it begins, ignoring case, with that entry's word: the same
// word again, or a longer word right after its beginning (a plural after its
// singular).
QStringList motsClesDe(const QStringList& macombo);

IndexMotsCles indexerMotsCles(const QStringList& textesNoeuds);

// The texts that contain the keyword, ignoring case, in node order; an empty
// keyword finds them all.
QStringList titresContenant(const QStringList& textesNoeuds, const QString& motCle);

// The line shown in place of results when a keyword finds no title.
inline QString aucuneOccurrence() { return QStringLiteral("Aucune occurence relative à ce mot-clé"); }
