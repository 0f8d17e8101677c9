#pragma once
// The printer the program prints on, its set-up dialogue and PDF print jobs,
// behind an interface so a test can see the jobs asked for and answer the
// dialogue without a printer.
#include <QList>
#include <QString>

class QPdfDocument;
class QWidget;

class Impression
{
public:
    virtual ~Impression() = default;

    // The printer jobs go to: the one last chosen in the set-up dialogue while
    // it still exists, else the system default. "" when the system has none.
    virtual QString imprimanteCourante() = 0;

    // The printer set-up dialogue, modal, with this title. True when the user
    // confirmed a printer, which then becomes the current one; a cancel
    // changes nothing.
    virtual bool choisirImprimante(QWidget* parent, const QString& titre) = 0;

    // One job with these pages of the document (1-based), in order, on the
    // named printer. False when that printer is unavailable or the job could
    // not be started; nothing is printed then.
    virtual bool imprimerPages(QPdfDocument& document, const QString& imprimante, const QString& titreTache,
                               const QList<int>& pages) = 0;

    // Where the named printer is connected, as the system tells it; "" when
    // it does not.
    virtual QString portImprimante(const QString& imprimante) = 0;

    // One job with this text on the named printer: one printed line per line
    // of the text (CR LF, LF or CR), a line too long for the page continuing
    // on the next, pages following as needed; a sans-serif font of this size
    // in points. False when nothing could be printed.
    virtual bool imprimerTexte(const QString& texte, const QString& imprimante, const QString& titreTache,
                               double taillePoints) = 0;
};

// The installed service (services().impression); the Qt implementation is
// installed on first use when none was.
Impression& impression();
