/*
 * Prints through QPrinter, either on system printers or, when built with a PDF file name, into
 * that file. PDF pages are rasterised one at a time by imagePage, scaled into the page area and
 * painted as one job; plain text is laid out line by line with wrapping and page breaks. choisie_
 * remembers the printer confirmed in the set-up dialogue, and imprimanteCourante falls back from
 * it to the system default, then to the first known printer. The dialogue runs through
 * executerModal.
 */
#include "plateforme/ImpressionQt.h"

#include "plateforme/Modal.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextLayout>

namespace {
// Paper never needs more: the page pictures stay small enough to spool.
constexpr double pointsParPouceMax = 300.0;

// Builds a margin-free layout matching one PDF page, whose number is 1-based. The size is always
// stored upright and the orientation carries the shape, so an 842×595 pt page gives a 595×842 size
// in landscape.
QPageLayout miseEnPage(QPdfDocument& document, int page)
{
    const QSizeF taille = document.pagePointSize(page - 1);
    const bool paysage = taille.width() > taille.height();
    const QSizeF portrait(qMin(taille.width(), taille.height()), qMax(taille.width(), taille.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}
} // namespace

ImpressionQt::ImpressionQt(const QString& fichierPdf) : fichierPdf_(fichierPdf) {}

QString ImpressionQt::imprimanteCourante()
{
    // In file mode the current printer is reported as the PDF file's name without its folder.
    if (!fichierPdf_.isEmpty())
        return QFileInfo(fichierPdf_).fileName();
    const QStringList connues = QPrinterInfo::availablePrinterNames();
    // A chosen printer that has since disappeared is passed over. With no default either, the
    // first known printer is used, or "" when the list is empty.
    if (!choisie_.isEmpty() && connues.contains(choisie_))
        return choisie_;
    const QString parDefaut = QPrinterInfo::defaultPrinterName();
    if (!parDefaut.isEmpty())
        return parDefaut;
    return connues.value(0);
}

bool ImpressionQt::choisirImprimante(QWidget* parent, const QString& titre)
{
    QPrinter imprimante;
    const QString actuelle = imprimanteCourante();
    // Preselects the current printer. In file mode that name is a file name, not a printer, so
    // nothing is preselected.
    if (fichierPdf_.isEmpty() && !actuelle.isEmpty())
        imprimante.setPrinterName(actuelle);
    QPrintDialog dialogue(&imprimante, parent);
    if (!titre.isEmpty())
        dialogue.setWindowTitle(titre);
    // Only the printer and its settings are chosen here; what to print is
    // decided by the button that prints.
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialogue.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialogue.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    executerModal(dialogue);
    if (dialogue.result() != QDialog::Accepted)
        return false;
    // Output that is not native, or a missing printer name, counts as a cancel, and choisie_ keeps
    // its old value.
    if (imprimante.outputFormat() != QPrinter::NativeFormat || imprimante.printerName().isEmpty())
        return false;
    choisie_ = imprimante.printerName();
    return true;
}

// The size in pixels is points × dpi / 72: a 612×792 pt page at 300 dpi gives 2550×3300, and never
// less than 1×1. The render is drawn over an opaque white image, so transparent parts of the page
// come out paper white; annotations are included.
QImage ImpressionQt::imagePage(QPdfDocument& document, int page, double pointsParPouce)
{
    const QSizeF points = document.pagePointSize(page - 1);
    const QSize taille = (points * pointsParPouce / 72.0).toSize().expandedTo(QSize(1, 1));
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage rendu = document.render(page - 1, taille, options);
    QImage blanc(taille, QImage::Format_RGB32);
    blanc.fill(Qt::white);
    QPainter p(&blanc);
    p.drawImage(0, 0, rendu);
    return blanc;
}

bool ImpressionQt::imprimerPages(QPdfDocument& document, const QString& imprimante, const QString& titreTache,
                                 const QList<int>& pages)
{
    // Pages outside 1..pageCount are dropped without notice, while duplicates and order are kept.
    // When none remains, no job is started.
    QList<int> aImprimer;
    for (int page : pages)
        if (page >= 1 && page <= document.pageCount())
            aImprimer << page;
    if (aImprimer.isEmpty())
        return false;

    QPrinter sortie(QPrinter::HighResolution);
    const bool versFichier = !fichierPdf_.isEmpty();
    if (versFichier) {
        sortie.setOutputFormat(QPrinter::PdfFormat);
        sortie.setOutputFileName(fichierPdf_);
        // A file takes each page at its own size, edge to edge.
        sortie.setFullPage(true);
        // Only the first page's layout is set before begin(); each later page gets its own layout
        // just before newPage.
        sortie.setPageLayout(miseEnPage(document, aImprimer.first()));
    } else {
        // A printer missing from the current list makes the call fail before any job exists.
        if (imprimante.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(imprimante))
            return false;
        sortie.setPrinterName(imprimante);
    }
    sortie.setDocName(titreTache);
    if (!sortie.isValid())
        return false;

    QPainter peintre;
    if (!peintre.begin(&sortie))
        return false;
    // The page pictures use the printer's resolution, capped at 300 dpi: a 1200 dpi printer still
    // gets 300 dpi pictures.
    const double ppp = qMin(double(sortie.resolution()), pointsParPouceMax);
    bool premiere = true;
    for (int page : aImprimer) {
        // newPage comes before every page but the first, since begin() already opened one.
        if (!premiere) {
            if (versFichier)
                sortie.setPageLayout(miseEnPage(document, page));
            sortie.newPage();
        }
        premiere = false;
        const QImage image = imagePage(document, page, ppp);
        // Paper: the page scaled into the printable area, centred, its shape kept.
        const QRectF zone(QPointF(0, 0), versFichier ? sortie.paperRect(QPrinter::DevicePixel).size()
                                                     : sortie.pageRect(QPrinter::DevicePixel).size());
        // A file uses the whole paper, a printer only its printable area. Scaling keeps the shape:
        // a 2550×3300 image in a 4800×6000 area becomes about 4636×6000, centred with about 82 on
        // each side.
        QSizeF taille = QSizeF(image.size()).scaled(zone.size(), Qt::KeepAspectRatio);
        const QRectF cible(zone.x() + (zone.width() - taille.width()) / 2,
                           zone.y() + (zone.height() - taille.height()) / 2, taille.width(), taille.height());
        peintre.setRenderHint(QPainter::SmoothPixmapTransform);
        peintre.drawImage(cible, image);
    }
    // end() finishes the job, and its result is the call's result.
    return peintre.end();
}

QString ImpressionQt::portImprimante(const QString& imprimante)
{
    // In file mode the port is the folder holding the PDF file.
    if (!fichierPdf_.isEmpty())
        return QFileInfo(fichierPdf_).absolutePath();
    return QPrinterInfo::printerInfo(imprimante).location();
}

bool ImpressionQt::imprimerTexte(const QString& texte, const QString& imprimante, const QString& titreTache,
                                 double taillePoints)
{
    QPrinter sortie(QPrinter::HighResolution);
    if (!fichierPdf_.isEmpty()) {
        sortie.setOutputFormat(QPrinter::PdfFormat);
        sortie.setOutputFileName(fichierPdf_);
        // A file gets A4 paper; a printer keeps its own page size.
        sortie.setPageSize(QPageSize(QPageSize::A4));
    } else {
        if (imprimante.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(imprimante))
            return false;
        sortie.setPrinterName(imprimante);
    }
    // The margins are 15 mm on the left and 12 mm on the other sides, for both kinds of output.
    sortie.setPageMargins(QMarginsF(15, 12, 12, 12), QPageLayout::Millimeter);
    sortie.setDocName(titreTache);
    if (!sortie.isValid())
        return false;

    QPainter peintre;
    if (!peintre.begin(&sortie))
        return false;
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(taillePoints);
    peintre.setFont(police);
    const QFontMetricsF mesures(police, &sortie);
    // The printable rectangle is moved to the origin because the painter's coordinates start at
    // the top-left of the printable area.
    const QRectF zone = sortie.pageRect(QPrinter::DevicePixel).translated(-sortie.pageRect(QPrinter::DevicePixel).topLeft());
    const qreal interligne = mesures.lineSpacing();
    qreal y = 0;
    // CR LF is tried before LF or CR, so a Windows line ending counts as one break, not two.
    const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    for (const QString& ligne : lignes) {
        QTextLayout mise(ligne, police, &sortie);
        QTextOption option;
        // A word wider than the page is broken anywhere when no word boundary fits.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        mise.setTextOption(option);
        mise.beginLayout();
        QList<QTextLine> morceaux;
        for (QTextLine l = mise.createLine(); l.isValid(); l = mise.createLine()) {
            l.setLineWidth(zone.width());
            morceaux << l;
        }
        mise.endLayout();
        // An empty string gives no QTextLine, so its line height is added by hand.
        if (morceaux.isEmpty()) {
            y += interligne; // an empty line still takes its place
            continue;
        }
        qreal haut = 0;
        for (QTextLine& l : morceaux) {
            // The page breaks only when the next line would pass the bottom and something is
            // already on the page, so a first line never forces an endless run of empty pages.
            if (y + interligne > zone.height() && y > 0) {
                if (!sortie.newPage())
                    return false;
                y = 0;
            }
            // Each wrapped piece sits at haut inside its layout, and drawing at y - haut puts it
            // at height y on the page.
            l.setPosition(QPointF(0, haut));
            l.draw(&peintre, QPointF(0, y - haut));
            y += interligne;
            haut += interligne;
        }
    }
    return peintre.end();
}
