// pedavin-texte COURSE_FOLDER INDEX_FILE
// Reads the text of every page of the course's documents (its "textes"
// folder) and saves the text index at INDEX_FILE. Documents unchanged since
// the index already there are taken from it rather than read again. Ends
// with 0 once the index is saved, 1 when it could not be, 2 on wrong
// arguments. The main window starts it in the background (ProgrammesFond).
#include "catalogue/CheminCours.h"
#include "catalogue/IndexTexte.h"
#include "plateforme/Fichiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPdfDocument>
#include <QPdfSelection>
#include <cstdio>

namespace {
DocumentTexte lire(const QString& dossier, const EmpreinteDocument& e)
{
    DocumentTexte d;
    d.empreinte = e;
    QPdfDocument pdf;
    if (pdf.load(dossier + QLatin1Char('/') + e.nom) != QPdfDocument::Error::None)
        return d;
    d.lu = true;
    for (int p = 0; p < pdf.pageCount(); ++p)
        d.pages.append(normaliserTexteExtrait(pdf.getAllText(p).text()));
    return d;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: pedavin-texte COURSE_FOLDER INDEX_FILE\n");
        return 2;
    }
    const QString racine = QDir::cleanPath(args[1]);
    const QString fichier = args[2];

    QHash<QString, DocumentTexte> anciens;
    if (auto ancien = lireFichierIndexTexte(fichier); ancien && ancien->racineCours == racine)
        for (DocumentTexte& d : ancien->documents)
            anciens.insert(d.empreinte.nom, std::move(d));

    IndexTexte index;
    index.racineCours = racine;
    const QString dossier = cheminCours(racine + QStringLiteral("/textes"));
    for (const EmpreinteDocument& e : empreinteCours(racine)) {
        auto it = anciens.find(e.nom);
        if (it != anciens.end() && it->empreinte == e)
            index.documents.push_back(std::move(*it));
        else
            index.documents.push_back(lire(dossier, e));
    }

    QDir().mkpath(QFileInfo(fichier).absolutePath());
    const ResultatEnregistrement r = EcritureAtomique().remplacer(fichier, ecrireIndexTexte(index));
    if (!r) {
        std::fprintf(stderr, "pedavin-texte: %s\n", qPrintable(r.erreur));
        return 1;
    }
    return 0;
}
