#pragma once
// The text index of the course's documents, made ready while the learner
// works: the index file is checked and read on a thread of its own (plain
// data, no PDF library), and when it is missing or stale the extractor
// program rebuilds it in the background at the lowest priority. Nothing here
// runs before the main window is shown, and nothing waits for it.
#include "catalogue/RechercheTexte.h"

#include <QObject>
#include <QStringList>
#include <memory>

class QThread;

class IndexTexteFond : public QObject
{
    Q_OBJECT
public:
    enum class Etat { Arrete, EnPreparation, Pret, Indisponible };

    explicit IndexTexteFond(QObject* parent = nullptr);
    // Waits for the reading thread, if any (it only reads a file).
    ~IndexTexteFond() override;

    // Makes the index of the course ready from its file, running the
    // extractor program once when the file is missing or stale.
    void demarrer(const QString& racineCours, const QString& fichierIndex, const QString& extracteur);

    Etat etat() const { return etat_; }
    // Searchable once Pret; document numbers index documents().
    const TexteDocuments& textes() const { return textes_; }
    const QStringList& documents() const { return documents_; }

signals:
    void pret();
    void indisponible();

private:
    struct Lecture;
    void lire(bool apresExtraction);
    void lu(const std::shared_ptr<Lecture>& l, bool apresExtraction);
    void finir(Etat etat);

    Etat etat_ = Etat::Arrete;
    QString racine_, fichier_, extracteur_;
    QThread* fil_ = nullptr;
    TexteDocuments textes_;
    QStringList documents_;
};
