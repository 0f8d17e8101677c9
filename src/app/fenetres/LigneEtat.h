#pragma once
#include "app/fenetres/ZoneCliquable.h"

#include <QStringList>

class QFont;

// The main window's status line: its text is kept whole (text() is the hint
// or the clock as given) and drawn to fit the line's box, on as many lines
// as the box holds, the last one cut at its end when the text is longer
// still. A centred label would cut a long hint at both ends.
class LigneEtat : public ZoneCliquable
{
    Q_OBJECT
public:
    explicit LigneEtat(QWidget* parent = nullptr, int index = 0);

    // The lines drawn for this text in a box of this size: broken at word
    // boundaries (inside a word only when it is wider than the box), at most
    // as many as fit the box's height, at least one; the last line ends
    // with "…" when the text goes on.
    static QStringList lignesAjustees(const QString& texte, const QFont& police, const QSize& boite);

protected:
    void paintEvent(QPaintEvent* e) override;
};
