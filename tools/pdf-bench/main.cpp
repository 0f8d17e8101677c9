// bench-pdf fabriquer <fichier.pdf> <pages>   a lesson-like document of text pages
// bench-pdf charger <fichier.pdf> [fois]      chargePDF to first page painted, in ms
// bench-pdf capture <fichier.pdf> <image.png> the panel as the learner sees it
#include "app/EtatSession.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/VisionneusePdf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Drawn nine times on every page, so each page carries the same amount of text.
const char* paragraphe =
    "Une cellule est l'intersection d'une colonne et d'une ligne. Pour saisir une donnée, cliquez dans la "
    "cellule, tapez le texte ou le nombre puis validez avec la touche Entrée. La barre de formule affiche le "
    "contenu exact de la cellule active, même lorsque la colonne est trop étroite pour tout montrer.";

int fabriquer(const QString& chemin, int pages)
{
    QPdfWriter w(chemin);
    // At 72 dpi one painter unit is one point, so an A4 page is about 595×842. With no margins,
    // coordinates start at the corner of the page.
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF());
    w.setCreator(QStringLiteral("Pedavin"));
    QPainter p(&w);
    QFont titre(QStringLiteral("Liberation Sans"));
    titre.setPixelSize(22);
    titre.setBold(true);
    QFont texte(QStringLiteral("Liberation Sans"));
    texte.setPixelSize(11);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (int n = 1; n <= pages; ++n) {
        // The writer already opens the first page, so a new page is added only before pages 2
        // onward.
        if (n > 1)
            w.newPage();
        p.setFont(titre);
        p.setPen(QColor(30, 70, 130));
        p.drawText(QRectF(60, 60, 475, 40), QStringLiteral("Leçon %1 : saisir et modifier des données").arg(n));
        p.setFont(texte);
        p.setPen(Qt::black);
        double y = 120;
        // Paragraph boxes start 72 apart from y = 120. The ninth starts at 696 and ends at 756,
        // above the page footer at 800.
        for (int i = 0; i < 9; ++i) {
            p.drawText(QRectF(60, y, 475, 60), QString::fromUtf8(paragraphe), option);
            y += 72;
        }
        p.drawText(QRectF(60, 800, 475, 14), Qt::AlignRight, QStringLiteral("Page %1 / %2").arg(n).arg(pages));
    }
    // Returns 1 when the painter cannot finish the file.
    return p.end() ? 0 : 1;
}

struct Fenetre
{
    QWidget fond;
    PanneauDocument* panneau;
    Fenetre()
    {
        // Sizes the window like the program's PDF panel and processes events, so the panel is
        // shown before any load is timed.
        fond.resize(form1::panneauPdf.l(), form1::panneauPdf.h());
        panneau = new PanneauDocument(&fond);
        panneau->show();
        fond.show();
        QCoreApplication::processEvents();
    }
};

// One load, timed until the viewer has painted the first page.
double charger(Fenetre& f, const QString& chemin)
{
    bool peinte = false;
    // Only page 1 stops the clock.
    auto lien = QObject::connect(f.panneau->PDFV1, &VisionneusePdf::pagePeinte, [&](int page) {
        if (page == 1)
            peinte = true;
    });
    QElapsedTimer t;
    t.start();
    etat().cheminDocument = chemin;
    f.panneau->chargePDF();
    // Pumps events in 5 ms slices until page 1 is painted, giving up after 10 s.
    while (!peinte && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    // Disconnected before returning, because the lambda refers to the local `peinte`.
    QObject::disconnect(lien);
    return peinte ? ms : -1;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    definirDossierProgramme(QCoreApplication::applicationDirPath());
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("fabriquer"))
        return fabriquer(args[2], args[3].toInt());
    if (args.size() >= 3 && args[1] == QLatin1String("charger")) {
        // Runs fois + 1 loads. The first is reported as cold, and the median of the others as
        // premiere_ms. fois = 11 gives 12 loads, and the median is the sixth sorted warm load.
        const int fois = args.size() >= 4 ? qMax(1, args[3].toInt()) : 11;
        Fenetre f;
        std::vector<double> mesures;
        QSize page;
        int pages = 0;
        for (int i = 0; i < fois + 1; ++i) {
            // The viewer is emptied between loads, so each one renders afresh;
            // the first also pays for the renderer's start-up.
            const double ms = charger(f, args[2]);
            if (ms < 0) {
                std::fprintf(stderr, "bench-pdf: page 1 never painted\n");
                return 1;
            }
            mesures.push_back(ms);
            // The page size in device pixels: the page rectangle scaled by the device pixel ratio.
            page = f.panneau->PDFV1->rectPage().size() * f.panneau->PDFV1->devicePixelRatioF();
            pages = f.panneau->nombrePages;
            etat().cheminDocument.clear();
            f.panneau->chargePDF();
        }
        const double froid = mesures.front();
        std::vector<double> chauds(mesures.begin() + 1, mesures.end());
        std::sort(chauds.begin(), chauds.end());
        std::printf("premiere_ms %.2f\nfroid_ms %.2f\nlargeur %d\nhauteur %d\npages %d\n", chauds[chauds.size() / 2],
                    froid, page.width(), page.height(), pages);
        return 0;
    }
    if (args.size() >= 4 && args[1] == QLatin1String("capture")) {
        Fenetre f;
        if (charger(f, args[2]) < 0)
            return 1;
        // Captured once page 1 is painted. Returns 1 if the image cannot be saved.
        return f.panneau->grab().save(args[3]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: bench-pdf fabriquer <pdf> <pages> | charger <pdf> [fois] | capture <pdf> <png>\n");
    return 2;
}
