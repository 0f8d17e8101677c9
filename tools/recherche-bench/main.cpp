// pedavin-bench-recherche fabriquer FOLDER DOCUMENTS PAGES
//   writes a course of DOCUMENTS lesson documents of PAGES pages each (plus a
//   title and the chapters' documents, of one page) under FOLDER/textes, the
//   text made of French words, accents included; "équation" on a few pages.
// pedavin-bench-recherche chercher INDEX_FILE RUNS
//   reads the index as the main window does (file, folding) and times the
//   queries as the search panel runs them (pages found, snippets of the
//   first 200); prints "key value" lines.
// pedavin-bench-recherche motscles RUNS
//   times the keyword index of 2,000 lesson titles, built at start-up.
// pedavin-bench-recherche ouvrir FOLDER RUNS
//   times what a lesson click asks of the PDF library: a document loaded and
//   its first page rendered at the document panel's size; median ms.
#include "catalogue/IndexTexte.h"
#include "catalogue/MotsCles.h"
#include "catalogue/RechercheTexte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
const char* const vocabulaire[] = {
    "la",        "le",        "les",        "des",         "une",       "un",         "de",         "et",
    "dans",      "pour",      "avec",       "sur",         "cellule",   "cellules",   "formule",    "formules",
    "colonne",   "ligne",     "feuille",    "classeur",    "tableau",   "données",    "référence",  "références",
    "relative",  "absolue",   "somme",      "moyenne",     "fonction",  "fonctions",  "calcul",     "résultat",
    "sélection", "sélectionnez", "cliquez", "saisissez",   "validez",   "copiez",     "déplacez",   "collez",
    "mise",      "forme",     "format",     "nombre",      "nombres",   "date",       "texte",      "série",
    "graphique", "diagramme", "légende",    "axe",         "titre",     "filtre",     "tri",        "critère",
    "élève",     "stagiaire", "entreprise", "facture",     "devis",     "quantité",   "prix",       "total",
    "remise",    "taux",      "pourcentage", "arrondi",    "écart",     "valeur",     "valeurs",    "contenu",
    "barre",     "menu",      "onglet",     "bouton",      "fenêtre",   "écran",      "clavier",    "souris",
    "enregistrer", "ouvrir",  "imprimer",   "aperçu",      "marge",     "en-tête",    "pied",       "page",
    "vérifiez",  "modifiez",  "supprimez",  "insérez",     "répétez",   "comparez",   "résumé",     "exercice",
    "leçon",     "chapitre",  "objectif",   "méthode",     "étape",     "exemple",    "remarque",   "à",
    "est",       "sont",      "peut",       "doit",        "chaque",    "toutes",     "plusieurs",  "ensuite",
};
// Computed from the array, so words can be added without changing anything else.
constexpr int tailleVocabulaire = int(sizeof vocabulaire / sizeof *vocabulaire);

// Adds words after a header line until the page reaches 2400 characters.
QString pageDeTexte(QRandomGenerator& g, int document, int page, int pages)
{
    QString t = QStringLiteral("Leçon %1 — page %2 sur %3\n\n").arg(document).arg(page).arg(pages);
    int phrase = 0;
    while (t.size() < 2400) {
        QString mot = QString::fromUtf8(vocabulaire[g.bounded(tailleVocabulaire)]);
        // The first word of each sentence is capitalised, including accented ones: "à" becomes
        // "À".
        if (phrase == 0)
            mot[0] = mot[0].toUpper();
        t += mot;
        // A fresh threshold from 8 to 17 is drawn at each word, so a sentence ends after between 9
        // and 18 words.
        if (++phrase > 8 + int(g.bounded(10))) {
            t += QStringLiteral(". ");
            phrase = 0;
        } else {
            t += QLatin1Char(' ');
        }
    }
    // A rare word, on one page in about a hundred.
    if ((document * 31 + page * 7) % 97 == 0)
        t += QStringLiteral(" Résoudre une équation du premier degré.");
    return t;
}

// Writes one PDF with each string on its own A4 page, wrapped in a 495×740 point box. Returns
// false if the painter fails to start or finish.
bool ecrire(const QString& chemin, const QStringList& pages)
{
    QPdfWriter pdf(chemin);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(72);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        p.drawText(QRect(50, 50, 495, 740), Qt::TextWordWrap, pages[i]);
    }
    return p.end();
}

int fabriquer(const QString& racine, int documents, int pages)
{
    const QString textes = racine + QStringLiteral("/textes/");
    QDir().mkpath(textes);
    // A fixed seed, so the same arguments always write the same text.
    QRandomGenerator g(20240611);
    if (!ecrire(textes + QStringLiteral("T-COURS QZ Cours généré.pdf"), {QStringLiteral("Cours généré")}))
        return 1;
    const int parChapitre = 10;
    for (int d = 0; d < documents; ++d) {
        // Ten lessons per chapter. d = 0 gives C01 L01, d = 10 gives C02 L01, and d = 23 gives C03
        // L04.
        const int c = d / parChapitre + 1, l = d % parChapitre + 1;
        const QString chap = QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
        // The chapter's one-page document is written with its first lesson. c = 2 gives
        // "C02-Chapitre 2 - Thème 2.pdf".
        if (l == 1 && !ecrire(textes + chap + QStringLiteral("-Chapitre %1 - Thème %1.pdf").arg(c),
                              {QStringLiteral("Chapitre %1").arg(c)}))
            return 1;
        QStringList contenu;
        for (int p = 1; p <= pages; ++p)
            contenu << pageDeTexte(g, d + 1, p, pages);
        // d = 23 gives "C03L04-Leçon 24.pdf".
        const QString nom = chap + QStringLiteral("L%1-Leçon %2.pdf").arg(l, 2, 10, QLatin1Char('0')).arg(d + 1);
        if (!ecrire(textes + nom, contenu))
            return 1;
    }
    return 0;
}

// CPU time of this thread: on a shared machine the wall clock also counts
// the time other programs held the processor.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Converts seconds and nanoseconds to milliseconds.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Takes a copy, so sorting leaves the caller's vector as it was. For an even count it gives the
// upper of the two middle values, and 0 for an empty vector.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Times reading the index file and building the folded texts separately. Returns 1 when the file
// cannot be read.
int chercher(const QString& fichier, int tours)
{
    QElapsedTimer t;
    t.start();
    const auto index = lireFichierIndexTexte(fichier);
    if (!index)
        return 1;
    const double lecture = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    TexteDocuments textes;
    for (size_t d = 0; d < index->documents.size(); ++d)
        for (int p = 0; p < index->documents[d].pages.size(); ++p)
            textes.ajouterPage(int(d), p + 1, index->documents[d].pages[p]);
    const double pliage = double(t.nsecsElapsed()) / 1e6;
    std::printf("pages %d\nlecture_ms %.1f\npliage_ms %.1f\n", textes.nombrePages(), lecture, pliage);

    double pire = 0, pireCpu = 0;
    std::vector<double> toutes, toutesCpu;
    // Each query is run `tours` times, and its median wall time and median CPU time are printed.
    for (const char* requete : {"equation", "cellule", "formule somme", "référence absolue", "introuvable"}) {
        std::vector<double> durees, cpu;
        size_t trouvees = 0;
        for (int i = 0; i < tours; ++i) {
            t.restart();
            const double c0 = cpuMs();
            // Splitting the query into words is part of each timed run.
            const QStringList mots = motsRequete(QString::fromUtf8(requete));
            const auto o = textes.rechercher(mots);
            // As in the search panel, snippets are built only for the first 200 pages found.
            for (size_t k = 0; k < o.size() && k < 200; ++k)
                textes.extrait(o[k], mots);
            durees.push_back(double(t.nsecsElapsed()) / 1e6);
            cpu.push_back(cpuMs() - c0);
            // The page count printed is from the last run.
            trouvees = o.size();
        }
        const double m = mediane(durees), mc = mediane(cpu);
        std::printf("requete \"%s\" %zu pages %.2f ms, %.2f ms CPU\n", requete, trouvees, m, mc);
        // The worst figure is the largest of the per-query medians, not the slowest single run.
        pire = std::max(pire, m);
        pireCpu = std::max(pireCpu, mc);
        toutes.push_back(m);
        toutesCpu.push_back(mc);
    }
    std::printf("requete_mediane_ms %.2f\nrequete_pire_ms %.2f\n", mediane(toutes), pire);
    std::printf("requete_cpu_mediane_ms %.2f\nrequete_cpu_pire_ms %.2f\n", mediane(toutesCpu), pireCpu);
    return 0;
}

int motsCles(int tours)
{
    QRandomGenerator g(7);
    QStringList titres;
    for (int i = 0; i < 2000; ++i) {
        QString t;
        // Each title has 2 to 8 words, and every 50th starts with "Chapitre N - ". A fixed seed
        // gives the same titles on each run.
        const int n = 2 + int(g.bounded(7));
        for (int k = 0; k < n; ++k)
            t += (k ? QStringLiteral(" ") : QString()) + QString::fromUtf8(vocabulaire[g.bounded(tailleVocabulaire)]);
        titres << (i % 50 == 0 ? QStringLiteral("Chapitre %1 - ").arg(i / 50) + t : t);
    }
    std::vector<double> durees, cpu;
    QElapsedTimer t;
    int n = 0;
    for (int i = 0; i < tours; ++i) {
        t.restart();
        const double c0 = cpuMs();
        // The whole keyword index is rebuilt in each run, and only the time it takes is kept.
        n = int(indexerMotsCles(titres).Combo4.size());
        durees.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(cpuMs() - c0);
    }
    std::printf("motscles %d\nmotscles_ms %.2f\nmotscles_cpu_ms %.2f\n", n, mediane(durees), mediane(cpu));
    return 0;
}

int ouvrir(const QString& racine, int tours)
{
    // "*L0*" keeps lessons L01 to L09 of each chapter. L10 and the title and chapter documents are
    // left out.
    const QStringList noms = QDir(racine + QStringLiteral("/textes")).entryList({QStringLiteral("*L0*.pdf")}, QDir::Files,
                                                                                 QDir::Name);
    if (noms.isEmpty())
        return 1;
    std::vector<double> durees;
    QElapsedTimer t;
    for (int i = 0; i < tours; ++i) {
        t.restart();
        // A new document for each run, so every load and render starts from nothing. Files are
        // taken in turn with i % size.
        QPdfDocument d;
        d.load(racine + QStringLiteral("/textes/") + noms[i % noms.size()]);
        const QImage img = d.render(0, QSize(620, 877));
        // An image that could not be rendered ends the measurement with 1.
        if (img.isNull())
            return 1;
        durees.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("ouvrir_ms %.2f\n", mediane(durees));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    // Each command needs its exact number of arguments; any other count prints the usage and
    // returns 2.
    if (a.size() == 5 && a[1] == QLatin1String("fabriquer"))
        return fabriquer(a[2], a[3].toInt(), a[4].toInt());
    if (a.size() == 4 && a[1] == QLatin1String("chercher"))
        return chercher(a[2], a[3].toInt());
    if (a.size() == 3 && a[1] == QLatin1String("motscles"))
        return motsCles(a[2].toInt());
    if (a.size() == 4 && a[1] == QLatin1String("ouvrir"))
        return ouvrir(a[2], a[3].toInt());
    std::fprintf(stderr, "usage: pedavin-bench-recherche fabriquer|chercher|ouvrir ...\n");
    return 2;
}
