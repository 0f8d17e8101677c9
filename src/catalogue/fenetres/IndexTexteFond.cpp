/*
 * Drives the index through its states. demarrer marks it EnPreparation and reads the index file on
 * a worker thread. lu then runs on the object's thread and either installs the pages (Pret) or,
 * the first time only, starts the extractor through programmesFond and reads again once it
 * succeeds. A second stale read, a failed or unstartable extractor, or no programmesFond service
 * ends in Indisponible, and finir emits the matching signal.
 */
#include "catalogue/fenetres/IndexTexteFond.h"

#include "catalogue/IndexTexte.h"
#include "plateforme/Services.h"

#include <QPointer>
#include <QThread>

// Shared by shared_ptr between the worker, which fills it, and lu, which reads it only after the
// thread has finished.
struct IndexTexteFond::Lecture
{
    bool aJour = false;
    TexteDocuments textes;
    QStringList documents;
};

IndexTexteFond::IndexTexteFond(QObject* parent) : QObject(parent) {}

IndexTexteFond::~IndexTexteFond()
{
    if (fil_) {
        fil_->wait();
        delete fil_;
    }
}

void IndexTexteFond::demarrer(const QString& racineCours, const QString& fichierIndex, const QString& extracteur)
{
    // A call made while preparing is ignored; in any other state the reading starts over.
    if (etat_ == Etat::EnPreparation)
        return;
    racine_ = racineCours;
    fichier_ = fichierIndex;
    extracteur_ = extracteur;
    etat_ = Etat::EnPreparation;
    lire(false);
}

void IndexTexteFond::lire(bool apresExtraction)
{
    auto l = std::make_shared<Lecture>();
    const QString racine = racine_, fichier = fichier_;
    fil_ = QThread::create([l, racine, fichier] {
        const auto documents = empreinteCours(racine);
        // The read with true as its second argument must already be up to date before the full
        // file is read.
        const auto entete = lireFichierIndexTexte(fichier, true);
        if (!entete || !entete->aJour(racine, documents))
            return;
        const auto index = lireFichierIndexTexte(fichier);
        if (!index || !index->aJour(racine, documents))
            return;
        for (size_t d = 0; d < index->documents.size(); ++d) {
            l->documents.append(index->documents[d].empreinte.nom);
            const QStringList& pages = index->documents[d].pages;
            for (int p = 0; p < pages.size(); ++p)
                l->textes.ajouterPage(int(d), p + 1, pages[p]);
        }
        l->aJour = true;
    });
    // finished is emitted from the worker, so the lambda is queued and lu runs on this object's
    // thread.
    connect(fil_, &QThread::finished, this, [this, l, apresExtraction] { lu(l, apresExtraction); });
    fil_->start(QThread::LowPriority);
}

void IndexTexteFond::lu(const std::shared_ptr<Lecture>& l, bool apresExtraction)
{
    // Waiting makes sure the thread has fully ended before its object is deleted.
    fil_->wait();
    delete fil_;
    fil_ = nullptr;
    if (l->aJour) {
        textes_ = std::move(l->textes);
        documents_ = std::move(l->documents);
        finir(Etat::Pret);
        return;
    }
    // Built once per start: an index still stale after the extractor ran
    // (the course changed meanwhile, or it failed) is given up.
    auto* programmes = services().programmesFond.get();
    if (apresExtraction || !programmes) {
        finir(Etat::Indisponible);
        return;
    }
    // The extractor can end after this object is gone; the QPointer then turns the callback into a
    // no-op.
    QPointer<IndexTexteFond> moi(this);
    const bool demarre = programmes->demarrer(extracteur_, {racine_, fichier_}, [moi](bool reussi) {
        if (!moi)
            return;
        if (reussi)
            moi->lire(true);
        else
            moi->finir(Etat::Indisponible);
    });
    if (!demarre)
        finir(Etat::Indisponible);
}

void IndexTexteFond::finir(Etat etat)
{
    etat_ = etat;
    if (etat == Etat::Pret)
        emit pret();
    else
        emit indisponible();
}
