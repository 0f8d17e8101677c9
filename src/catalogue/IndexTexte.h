#pragma once
// The text index of a course's documents, as the extractor writes it beside
// the user's data: every page's text of every document of the text folder,
// with what each document was (name, size, date) when it was read, so that
// an index whose course changed is known as stale and rebuilt.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QIODevice;

// What a document was when its text was read.
struct EmpreinteDocument
{
    QString nom;         // file name in the text folder
    qint64 taille = 0;   // bytes
    qint64 modifie = 0;  // last modification, ms since the epoch (UTC)
    bool operator==(const EmpreinteDocument&) const = default;
};

// The documents of the course's text folder ("*.pdf", found as the catalogue
// finds them), in ordreNoms order.
std::vector<EmpreinteDocument> empreinteCours(const QString& racineCours);

struct DocumentTexte
{
    EmpreinteDocument empreinte;
    // False when the document could not be read; it then has no pages and is
    // tried again only when it changes.
    bool lu = false;
    QStringList pages; // page 1 first
};

struct IndexTexte
{
    QString racineCours;
    std::vector<DocumentTexte> documents;

    std::vector<EmpreinteDocument> empreinte() const;
    // Whether it was built from these documents of this course.
    bool aJour(const QString& racine, const std::vector<EmpreinteDocument>& documentsCours) const;
};

// Binary, versioned; text in UTF-8.
QByteArray ecrireIndexTexte(const IndexTexte& index);
// nullopt when the data is not an index of this version or is cut short.
// With enTeteSeul, the documents come without their pages: enough to tell
// whether it is stale.
std::optional<IndexTexte> lireIndexTexte(QIODevice& source, bool enTeteSeul = false);
std::optional<IndexTexte> lireFichierIndexTexte(const QString& chemin, bool enTeteSeul = false);

// The index file of a course in the folder of indexes: one file per course
// folder, named after it.
QString fichierIndexTexte(const QString& dossierIndex, const QString& racineCours);

// Text as read from a PDF page, made fit for display and search: compatibility
// forms composed (ligatures "ﬁ" spelt out), every run of blanks and line ends
// one space, control characters removed, trimmed.
QString normaliserTexteExtrait(const QString& texte);
