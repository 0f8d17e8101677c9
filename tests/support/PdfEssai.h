#pragma once
// PDF documents made for a test: one page per text, the text set in lines
// that fit the page.
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

inline bool ecrirePdf(const QString& chemin, const QStringList& pages)
{
    QPdfWriter pdf(chemin);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(72);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        p.drawText(QRect(40, 40, 500, 760), Qt::TextWordWrap, pages[i]);
    }
    return p.end();
}
