// pedavin-cours <sources> <dossier du cours>
// Builds the course folder: one PDF per source text in textes/ (the file
// names make the lesson tree, so they are checked here), the skins in fonds/,
// and the media folders that later steps fill.
#include "Balisage.h"
#include "Exercices.h"
#include "Figures.h"
#include "Habillage.h"
#include "MiseEnPage.h"

#include "app/FichierTexte.h"
#include "assessment/DispositionEpreuves.h"
#include "journal/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <map>

namespace {

// Writes one message per line to standard error, so progress lines on standard output stay apart
// from problems.
void dire(const QString &s) { std::fprintf(stderr, "%s\n", qPrintable(s)); }

QString lire(const QString &chemin, bool *ok)
{
    QFile f(chemin);
    *ok = f.open(QIODevice::ReadOnly);
    // On failure *ok is false and the text is empty; on success every CR is removed, so a CR LF
    // source split on '\n' later gives lines without a trailing '\r'.
    return *ok ? QString::fromUtf8(f.readAll()).remove('\r') : QString();
}

enum class Niveau { Titre, Chapitre, Lecon };

// One entry per text file in textes/, filled by classer; main keeps them in a vector and points
// into it from the chapter and lesson maps.
struct Source
{
    QString nom;   // document name without extension
    Niveau niveau;
    // "T", "Cnn" or "CnnLnn"; the first three characters of a lesson key are its chapter's key,
    // which is how lessons are grouped.
    QString cle;
    QString texte; // node text
};

// The lesson tree reads its levels from fixed positions of the name; a name
// that matches more than one level, or a key of an unexpected shape, would
// give a tree different from the one the course was written for.
bool classer(const QString &nom, Source &s, QString *erreur)
{
    static const QRegularExpression chapitre(QStringLiteral("^C\\d\\d$"));
    static const QRegularExpression lecon(QStringLiteral("^C\\d\\dL\\d\\d$"));
    // Each flag looks for a dash at index 1, 3 or 6, and only when the name is long enough to hold
    // it and at least one character after it. "C01L02-Les cellules" sets only l; "T-A-B" sets t
    // and c and is refused below.
    const bool t = nom.size() > 2 && nom[1] == '-';
    const bool c = nom.size() > 4 && nom[3] == '-';
    const bool l = nom.size() > 7 && nom[6] == '-';
    s.nom = nom;
    if (int(t) + int(c) + int(l) != 1) {
        *erreur = QStringLiteral("« %1 » : le nom doit avoir un seul tiret de niveau (caractère 2, 4 ou 7)").arg(nom);
        return false;
    }
    if (t) {
        s.niveau = Niveau::Titre;
        // The title key is one character; anything but "T" before the dash at index 1 is refused.
        s.cle = nom.left(1);
        s.texte = nom.mid(2);
        if (s.cle != "T") {
            *erreur = QStringLiteral("« %1 » : le document titre commence par « T- »").arg(nom);
            return false;
        }
    } else if (c) {
        s.niveau = Niveau::Chapitre;
        s.cle = nom.left(3);
        s.texte = nom.mid(4);
        if (!chapitre.match(s.cle).hasMatch()) {
            *erreur = QStringLiteral("« %1 » : clé de chapitre attendue Cnn").arg(nom);
            return false;
        }
    } else {
        s.niveau = Niveau::Lecon;
        s.cle = nom.left(6);
        s.texte = nom.mid(7);
        if (!lecon.match(s.cle).hasMatch()) {
            *erreur = QStringLiteral("« %1 » : clé de leçon attendue CnnLnn").arg(nom);
            return false;
        }
    }
    // The text after the dash becomes a heading, so it must be non-blank and carry no leading or
    // trailing whitespace.
    if (s.texte.trimmed().isEmpty() || s.texte != s.texte.trimmed()) {
        *erreur = QStringLiteral("« %1 » : intitulé vide ou entouré de blancs").arg(nom);
        return false;
    }
    // Checked on the whole name, key included, since the name is reused for the PDF written in
    // textes/.
    static const QRegularExpression interdits(QStringLiteral("[\\\\/:*?\"<>|]"));
    if (interdits.match(nom).hasMatch()) {
        *erreur = QStringLiteral("« %1 » : caractère interdit dans un nom de fichier Windows").arg(nom);
        return false;
    }
    return true;
}

// "C02L05" -> 2 and 5
int numero(const QString &deuxChiffres) { return deuxChiffres.toInt(); }

// Lessons whose text begins with one of these prefixes are evaluations; main counts the two
// prefixes apart for the cover.
bool evaluation(const QString &texte)
{
    return texte.startsWith(QStringLiteral("Questionnaire N°")) || texte.startsWith(QStringLiteral("Test N°"));
}

QString intituleChapitre(const QString &texte)
{
    // "Chapitre 1 - Découvrir le tableur" -> "Découvrir le tableur"
    const int i = texte.indexOf(QLatin1String(" - "));
    // Skips the three characters of " - "; text with no separator is kept whole.
    return i >= 0 ? texte.mid(i + 3) : texte;
}

QString ligneSommaire(const Source &l)
{
    if (evaluation(l.texte))
        return QStringLiteral("**%1** – évaluation").arg(l.texte);
    // The lesson number comes from the last two key digits: "C02L05" gives mid(4, 2) = "05", so 5,
    // and "Leçon 5 – " followed by the text.
    return QStringLiteral("Leçon %1 – %2").arg(numero(l.cle.mid(4, 2))).arg(l.texte);
}

void couverture(QPainter &p, const QRectF &page, double mm, const QString &intitule, const QString &noeud,
                const QString &contenu)
{
    // Paired with restore() at the end, so the caller's pen, font and hints come back after the
    // cover is drawn.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(page.topLeft(), page.bottomLeft());
    g.setColorAt(0, QColor(22, 56, 100));
    g.setColorAt(1, QColor(10, 22, 40));
    // Every position is in page units, with mm units per millimetre; the dark gradient fills the
    // top 62% of the page and an orange strip 3 mm high follows it.
    p.fillRect(QRectF(0, 0, page.width(), page.height() * 0.62), g);
    p.fillRect(QRectF(0, page.height() * 0.62, page.width(), 3 * mm), QColor(230, 150, 30));
    auto texte = [&](QRectF r, const QString &s, double taillePt, bool gras, QColor c, int align) {
        QFont f(QStringLiteral("Liberation Sans"));
        // Converts points to pixels: a point is 25.4/72 mm, so 12 pt is about 4.23 mm, times mm
        // units, rounded.
        f.setPixelSize(qRound(taillePt * mm * 25.4 / 72));
        f.setBold(gras);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, align | Qt::TextWordWrap, s);
    };
    const double m = 22 * mm;
    texte(QRectF(m, 28 * mm, page.width() - 2 * m, 10 * mm), noeud, 12, true, QColor(240, 180, 70),
          Qt::AlignLeft);
    texte(QRectF(m, 42 * mm, page.width() - 2 * m, 50 * mm), QStringLiteral("Initiation au tableur"), 38,
          true, Qt::white, Qt::AlignLeft);
    texte(QRectF(m, 62 * mm, page.width() - 2 * m, 20 * mm), QStringLiteral("avec LibreOffice Calc"), 22,
          false, QColor(210, 225, 245), Qt::AlignLeft);
    // an illustration: a small table and the chart drawn from it
    Figure grille{QStringLiteral("tableur"), {},
                  {"largeurs: 1.4,1,1,1", "entete: oui", "barre: non", "sel: B2:D2",
                   "| Trimestre | T1 | T2 | T3 |", "| Ventes | 1 200 | 1 640 | 2 150 |",
                   "| Objectif | 1 500 | 1 500 | 1 800 |"},
                  0};
    Figure graphique{QStringLiteral("histogramme"), {},
                     {"titre: Ventes et objectifs", "series: Ventes; Objectif", "T1: 1200; 1500",
                      "T2: 1640; 1500", "T3: 2150; 1800"},
                     0};
    const double largeur = page.width() - 2 * m;
    // e scales a figure of width largeurFigure to the full text width; the factors 0.62 and 0.55
    // below then shrink the table and the chart to part of that width.
    const double e = largeur / largeurFigure;
    p.translate(m, 92 * mm);
    p.scale(e * 0.62, e * 0.62);
    // White backing under the table, 12 figure units wider on each side, drawn in the already
    // scaled system.
    p.fillRect(QRectF(-12, -12, largeurFigure + 24, hauteurFigure(grille) + 24), Qt::white);
    dessinerFigure(p, grille);
    // Drops the table's translate and scale, so the chart is placed from the page origin again.
    p.resetTransform();
    p.translate(m + largeur * 0.45, 112 * mm);
    p.scale(e * 0.55, e * 0.55);
    dessinerFigure(p, graphique);
    p.resetTransform();
    texte(QRectF(m, page.height() * 0.62 + 14 * mm, page.width() - 2 * m, 12 * mm), intitule, 16, true,
          QColor(22, 56, 100), Qt::AlignLeft);
    texte(QRectF(m, page.height() * 0.62 + 28 * mm, page.width() - 2 * m, 40 * mm),
          QStringLiteral("Formation professionnelle – niveau débutant\n") + contenu,
          12, false, QColor(60, 60, 60), Qt::AlignLeft);
    texte(QRectF(m, page.height() - 30 * mm, page.width() - 2 * m, 10 * mm),
          QStringLiteral("Pedavin – formation interactive"), 11, true, QColor(120, 120, 120), Qt::AlignLeft);
    p.restore();
}

// Returns false only when the file cannot be opened; line feeds become CR LF and the text is
// written as UTF-8.
bool ecrireTexte(const QString &chemin, const QString &texte)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A copy, because replace() changes the string it is called on.
    QString t = texte;
    f.write(t.replace('\n', QStringLiteral("\r\n")).toUtf8());
    return true;
}

// The questionnaire and exercise files (Windows-1252, CR LF) and their
// question pictures: n-q.jpg for questionnaire n, 1-k.jpg for the exercise,
// which questionnaire 1 shows too (its questions 1 to 10 are the exercise's).
int ecrireExercices(const QDir &sources, const QDir &cours)
{
    const QDir dossier(sources.filePath("exercices"));
    const QDir textes(cours.filePath("exercices/textes"));
    const QDir images(cours.filePath("exercices/imagexos"));
    // Old question pictures are removed first, so a picture of a question that no longer has a
    // figure does not remain.
    for (const QString &f : images.entryList({"[1-5]-*.jpg"}, QDir::Files))
        QDir(images).remove(f);
    int echecs = 0;
    std::map<int, QuestionnaireSource> lus;
    // n = 0 is EXO1-20Q.txt and n = 1 to 5 are EXOn.txt; a missing file is skipped without a
    // message.
    for (int n = 0; n <= 5; ++n) {
        const QString nom = n == 0 ? QStringLiteral("EXO1-20Q.txt") : QStringLiteral("EXO%1.txt").arg(n);
        bool ok = false;
        const QString texte = lire(dossier.filePath(nom), &ok);
        if (!ok)
            continue;
        QuestionnaireSource q;
        QString erreur = lireQuestionnaireSource(texte, q);
        // Each check runs only while no earlier one has failed, so at most one message per file is
        // reported.
        if (erreur.isEmpty())
            erreur = verifierCles(q, n);
        // Pictures for questionnaire 1 come from the n = 0 file (see the name built below), so
        // figures are refused here.
        if (erreur.isEmpty() && n == 1)
            for (const QuestionSource &s : q.questions)
                if (s.figure)
                    erreur = QStringLiteral("le questionnaire 1 montre les images de l'exercice : pas de figure ici");
        const QStringList lignes = lignesQuestionnaire(q, n);
        for (int i = 0; erreur.isEmpty() && i < lignes.size(); ++i) {
            qsizetype c = -1;
            // On failure c holds the index of the first character with no Windows-1252 code, which
            // the message quotes; the line is counted from 1.
            if (!encoderWindows1252(lignes[i], &c))
                erreur = QStringLiteral("ligne %1 du fichier : « %2 » n'existe pas en Windows-1252").arg(i + 1).arg(lignes[i].mid(c, 1));
        }
        if (!erreur.isEmpty()) {
            dire(QStringLiteral("%1 : %2").arg(nom, erreur));
            ++echecs;
            continue;
        }
        QFile sortie(textes.filePath(nom));
        // A failed open or a negative write count is a failure; the file's pictures are then not
        // drawn.
        if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) || sortie.write(texteWindows(lignes)) < 0) {
            dire(QStringLiteral("impossible d'écrire %1").arg(sortie.fileName()));
            ++echecs;
            continue;
        }
        const QSize taille(travail::imageLargeur, travail::imageHauteur);
        for (size_t k = 0; k < q.questions.size(); ++k) {
            if (!q.questions[k].figure)
                continue;
            // The n = 0 file writes under number 1: its third question (k = 2) gives "1-3.jpg",
            // while question 1 of EXO3.txt gives "3-1.jpg".
            const QString image = images.filePath(QStringLiteral("%1-%2.jpg").arg(n == 0 ? 1 : n).arg(k + 1));
            if (!dessinerImageQuestion(*q.questions[k].figure, taille).save(image, "JPG", 86)) {
                dire(QStringLiteral("impossible d'écrire %1").arg(image));
                ++echecs;
            }
        }
        std::printf("%-60s %zu questions\n", qPrintable(nom), q.questions.size());
        // Stored only after the checks and the text file succeeded; a failed picture does not stop
        // it being kept for the comparison below.
        lus[n] = q;
    }
    // The comparison runs only when both files were read and passed; each of the first ten
    // questions must have the same text in both.
    if (lus.count(0) && lus.count(1))
        for (size_t k = 0; k < 10; ++k)
            if (lus[0].questions[k].texte != lus[1].questions[k].texte) {
                dire(QStringLiteral("question %1 : le questionnaire 1 et l'exercice doivent la poser pareil (même image)").arg(k + 1));
                ++echecs;
            }
    // A count of failures, which main adds to its own.
    return echecs;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists so the tool runs with no display, unless the caller
    // chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication is needed before fonts and QPainter text are used on images.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        dire(QStringLiteral("usage : pedavin-cours <dossier des sources> <dossier du cours>"));
        // Exit code 2 for wrong use; 1 for a bad configuration, a bad tree or any failure later.
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    const QDir cours(QString::fromLocal8Bit(argv[2]));

    bool ok = false;
    const QStringList configuration = lire(sources.filePath("configuration.txt"), &ok).split('\n');
    if (!ok || configuration.size() < 15) {
        dire(QStringLiteral("configuration.txt absent ou incomplet (15 lignes attendues)"));
        return 1;
    }
    const QString intitule = configuration[6];
    if (configuration[5] != cours.dirName())
        dire(QStringLiteral("attention : le dossier du cours s'appelle « %1 », la configuration dit « %2 »")
                 .arg(cours.dirName(), configuration[5]));

    const QDir textes(sources.filePath("textes"));
    std::vector<Source> documents;
    // Sorted by name, so lessons of a chapter arrive in key order, C01L01 before C01L02, and the
    // summaries list them that way.
    for (const QString &f : textes.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
        Source s;
        QString erreur;
        // The first bad name stops the run before any folder is created or file written.
        if (!classer(f.chopped(4), s, &erreur)) {
            dire(erreur);
            return 1;
        }
        documents.push_back(s);
    }
    // Ordered by key, so the title summary lists chapters C01, C02, … in order. The pointers stay
    // valid because documents is not changed after this.
    std::map<QString, const Source *> chapitres;
    std::map<QString, std::vector<const Source *>> lecons;
    const Source *titre = nullptr;
    for (const Source &s : documents) {
        // With several title documents the last one in name order is used.
        if (s.niveau == Niveau::Titre)
            titre = &s;
        else if (s.niveau == Niveau::Chapitre)
            chapitres[s.cle] = &s;
        else
            lecons[s.cle.left(3)].push_back(&s);
    }
    if (!titre) {
        dire(QStringLiteral("aucun document titre « T-… »"));
        return 1;
    }
    // Every lesson group needs its chapter document; chapters without lessons are allowed.
    for (const auto &[cle, liste] : lecons)
        if (!chapitres.count(cle)) {
            dire(QStringLiteral("leçons sans chapitre %1").arg(cle));
            return 1;
        }

    // mkpath also creates the parent folder for the two exercises paths and succeeds if a folder
    // already exists.
    for (const char *d : {"textes", "fonds", "anim", "exercices/textes", "exercices/imagexos", "Tests"})
        if (!cours.mkpath(d)) {
            dire(QStringLiteral("impossible de créer %1").arg(cours.filePath(d)));
            return 1;
        }
    // Documents whose source was removed or renamed would stay in the tree.
    QDir sortie(cours.filePath("textes"));
    for (const QString &f : sortie.entryList({"*.pdf"}, QDir::Files))
        sortie.remove(f);

    int echecs = 0;
    for (const Source &s : documents) {
        // ok is reused for each source; an unread source is reported as "illisible" below instead
        // of the parse error.
        const QString texte = lire(textes.filePath(s.nom + ".txt"), &ok);
        QString erreur;
        DocumentCours doc;
        // A parse error leaves erreur set, and then no PDF is written for this source.
        doc.blocs = analyser(texte, &erreur);
        doc.enteteDroite = QStringLiteral("Pedavin");
        doc.piedGauche = intitule;
        if (s.niveau == Niveau::Titre) {
            doc.surtitre = s.texte;
            doc.titre = QStringLiteral("Présentation du cours");
            doc.enteteGauche = intitule;
            // The summary goes after a page break, following the title text's own body.
            doc.blocs.push_back({Bloc::Saut, {}, {}, {}});
            doc.blocs.push_back({Bloc::Titre2, QStringLiteral("Sommaire"), {}, {}});
            for (const auto &[cle, c] : chapitres) {
                doc.blocs.push_back({Bloc::Titre3, c->texte, {}, {}});
                for (const Source *l : lecons[cle])
                    doc.blocs.push_back({Bloc::Puce, ligneSommaire(*l), {}, {}});
                // A chapter with no lessons shows a placeholder line instead of an empty list.
                if (lecons[cle].empty())
                    doc.blocs.push_back({Bloc::Paragraphe, QStringLiteral("*Documents de référence, sans leçon.*"), {}, {}});
            }
            // Evaluations are counted by their prefix: three "Questionnaire N°…" lessons and one
            // "Test N°…" among ten lesson documents gives 6 leçons, 3 questionnaires and 1 test.
            int nLecons = 0, nQuestionnaires = 0, nTests = 0;
            for (const Source &d : documents) {
                if (d.niveau != Niveau::Lecon)
                    continue;
                if (d.texte.startsWith(QStringLiteral("Questionnaire N°")))
                    ++nQuestionnaires;
                else if (d.texte.startsWith(QStringLiteral("Test N°")))
                    ++nTests;
                else
                    ++nLecons;
            }
            const QString contenu = QStringLiteral("%1 chapitres, %2 leçons, %3 questionnaires et %4 tests")
                                        .arg(chapitres.size()).arg(nLecons).arg(nQuestionnaires).arg(nTests);
            const QString noeud = s.texte;
            // Captures copies, so the function still has its strings when ecrirePdf calls it after
            // these locals go out of scope.
            doc.couverture = [intitule, noeud, contenu](QPainter &p, const QRectF &page, double mm) {
                couverture(p, page, mm, intitule, noeud, contenu);
            };
        } else if (s.niveau == Niveau::Chapitre) {
            // "C03" gives mid(1, 2) = "03", so "Chapitre 3"; the heading is the text after " - ".
            doc.surtitre = QStringLiteral("Chapitre %1").arg(numero(s.cle.mid(1, 2)));
            doc.titre = intituleChapitre(s.texte);
            doc.enteteGauche = s.texte;
            if (!lecons[s.cle].empty()) {
                doc.blocs.push_back({Bloc::Titre2, QStringLiteral("Contenu du chapitre"), {}, {}});
                for (const Source *l : lecons[s.cle])
                    doc.blocs.push_back({Bloc::Puce, ligneSommaire(*l), {}, {}});
            }
        } else {
            // at() cannot fail here: the check after classification refused any lesson without its
            // chapter.
            const Source *c = chapitres.at(s.cle.left(3));
            const int ch = numero(s.cle.mid(1, 2));
            // "C02L05" gives "Chapitre 2 – Leçon 5"; an evaluation drops the lesson number.
            doc.surtitre = evaluation(s.texte) ? QStringLiteral("Chapitre %1 – Évaluation").arg(ch)
                                               : QStringLiteral("Chapitre %1 – Leçon %2").arg(ch).arg(numero(s.cle.mid(4, 2)));
            doc.titre = s.texte;
            doc.enteteGauche = c->texte;
        }
        int pages = 0;
        if (erreur.isEmpty())
            pages = ecrirePdf(sortie.filePath(s.nom + ".pdf"), doc, &erreur);
        // Zero pages counts as a failure; the run goes on with the next document.
        if (!ok || pages == 0) {
            dire(QStringLiteral("%1 : %2").arg(s.nom, ok ? erreur : QStringLiteral("illisible")));
            ++echecs;
            continue;
        }
        std::printf("%-60s %d page%s\n", qPrintable(s.nom), pages, pages > 1 ? "s" : "");
    }

    // ok is reused, and &= keeps it false once any of the six pictures fails; one message covers
    // them all.
    ok = dessinerSkinPrincipal().save(cours.filePath("fonds/skin7.jpg"), "JPG", 88);
    for (int n = 1; n <= 5; ++n)
        ok &= dessinerFondQuestionnaire(n).save(cours.filePath(QStringLiteral("fonds/QCM%1.jpg").arg(n)), "JPG", 85);
    if (!ok) {
        dire(QStringLiteral("impossible d'écrire les fonds"));
        ++echecs;
    }

    echecs += ecrireExercices(sources, cours);

    // Each README explains what a later step puts in its folder; ecrireTexte turns these line
    // feeds into CR LF.
    const struct { const char *dossier; const char *texte; } lisezMoi[] = {
        {"anim", "Animations des leçons : une par leçon, nommée d'après sa clé (C01L01.avi ou C01L01.swf).\n"
                 "T.swf est l'animation d'accueil du cours.\n"},
        {"exercices/textes", "Textes des questionnaires (EXO1.txt à EXO5.txt, EXO1-20Q.txt)\n"
                             "et documents d'exercice des leçons (clé de la leçon et .odg).\n"},
        {"exercices/imagexos", "Vidéos et images des questions : QCMAVI_<questionnaire><question>.avi\n"
                               "et <questionnaire>-<question>.jpg.\n"},
        {"Tests", "Programme de test externe (Test.exe) et ses fichiers.\n"},
    };
    for (const auto &l : lisezMoi) {
        const QString chemin = cours.filePath(QString::fromLatin1(l.dossier) + "/README.txt");
        if (!ecrireTexte(chemin, QString::fromUtf8(l.texte))) {
            dire(QStringLiteral("impossible d'écrire %1").arg(chemin));
            ++echecs;
        }
    }
    // Any failure counted in any step gives exit code 1, though every step still ran.
    return echecs == 0 ? 0 : 1;
}
