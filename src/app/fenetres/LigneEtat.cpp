/*
 * Draws the status line's text centred in its box. lignesAjustees breaks the text with a
 * QTextLayout and passes the result to paintEvent, which stacks those lines around the vertical
 * middle and adds the inherited border when bordure() is set.
 */
#include "app/fenetres/LigneEtat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

LigneEtat::LigneEtat(QWidget* parent, int index) : ZoneCliquable(parent, index) {}

QStringList LigneEtat::lignesAjustees(const QString& texte, const QFont& police, const QSize& boite)
{
    const QFontMetrics fm(police);
    const int largeur = std::max(1, boite.width());
    // Text that fits on one line is returned whole, without building a layout.
    if (fm.horizontalAdvance(texte) <= largeur)
        return {texte};
    // This is how many lines fit the height, and never fewer than one; for example, a 40-pixel box
    // with 16-pixel line spacing gives 2.
    const int maxLignes = std::max(1, boite.height() / std::max(1, fm.lineSpacing()));

    QTextLayout mise(texte, police);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mise.setTextOption(option);
    mise.beginLayout();
    QStringList lignes;
    for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
        l.setLineWidth(largeur);
        // With maxLignes of 1, the very first line takes the whole text, elided at its right end.
        if (lignes.size() == maxLignes - 1) {
            // The last line that fits takes the rest of the text, cut at its end.
            lignes << fm.elidedText(texte.mid(l.textStart()).trimmed(), Qt::ElideRight, largeur);
            break;
        }
        // Each full line is trimmed so the spaces at the word breaks do not shift the centring.
        lignes << texte.mid(l.textStart(), l.textLength()).trimmed();
    }
    mise.endLayout();
    return lignes;
}

void LigneEtat::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QStringList lignes = lignesAjustees(text(), font(), size());
    const int pas = QFontMetrics(font()).lineSpacing();
    const int hauteur = pas * int(lignes.size());
    // The block of lines is centred as a whole: with 2 lines of 16 pixels in a 40-pixel box,
    // drawing starts at y 4.
    int y = (height() - hauteur) / 2;
    for (const QString& ligne : lignes) {
        p.drawText(QRect(0, y, width(), pas), Qt::AlignHCenter | Qt::AlignVCenter, ligne);
        y += pas;
    }
    if (bordure()) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
