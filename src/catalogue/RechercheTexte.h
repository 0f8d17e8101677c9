#pragma once
// Full-text search in the course's documents: text folded so that accents,
// case, ligatures and spacing do not matter, and the pages that contain every
// word of a query, with a snippet of each match.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Text folded for matching, with the way back to the text it came from.
// Folding: lower case; accents and other marks removed ("É" gives "e");
// "œ", "æ" and "ß" spelt out ("oe", "ae", "ss"); typographic apostrophes and
// dashes made plain; every run of spaces, line ends and other blanks becomes
// one space; soft hyphens and zero-width characters vanish.
struct TextePlie
{
    QString texte;
    // From each entry's folded position on, original = folded + shift.
    std::vector<std::pair<int, int>> decalages;

    // The position in the original text of folded position p (p may be the
    // folded text's length, giving the original's end).
    int versOriginal(int p) const;
};

TextePlie plierAvecPositions(QStringView texte);
QString plier(QStringView texte);

// The words of a query, folded; empty when it has none.
QStringList motsRequete(QStringView requete);

// The pages of a set of documents, searchable. Document and page numbers are
// those given to ajouterPage (pages from 1).
class TexteDocuments
{
public:
    // Pages are added document by document, each document's in order.
    void ajouterPage(int document, int page, QStringView texte);
    int nombrePages() const { return int(pages_.size()); }

    struct Occurrence
    {
        int document = 0;
        int page = 0;
        int position = 0; // of the first match, in the page's folded text
        int rang = -1;    // the page's place among all pages added
    };
    // Every page that contains all the words (anywhere, inside longer words
    // too), in the order the pages were added; one occurrence per page, at
    // the first match of the longest word. No words: no pages.
    std::vector<Occurrence> rechercher(const QStringList& mots) const;

    struct Extrait
    {
        QString texte;                          // "… a few words around the match …"
        std::vector<std::pair<int, int>> mots; // start and length of each match marked in texte
    };
    // A line of the page's own text around the words as a phrase where the
    // page has them so, else around the occurrence, cut at word boundaries,
    // with the matches in it marked: the words as a phrase; a
    // single word everywhere; of several words, those of three letters or
    // more where a word begins with them.
    Extrait extrait(const Occurrence& o, const QStringList& mots, int avant = 50, int apres = 110) const;

private:
    struct Page
    {
        int document, numero;
        int debut, fin; // in plie_
        QString original;
        std::vector<std::pair<int, int>> decalages;
    };
    // All pages' folded text, each followed by a line end, which folding never
    // leaves in a page, so no match spans two pages.
    QString plie_;
    std::vector<Page> pages_;
};
