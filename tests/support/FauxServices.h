#pragma once
// Fakes of every OS service, installed together by one fixture for a test's
// lifetime.
#include "FausseImpression.h"
#include "FauxModal.h"
#include "plateforme/Services.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <cerrno>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

struct FauxSon : SortieSon
{
    int peripheriques = 1;
    QStringList joues;     // files given to the simple call
    QStringList commandes; // "close", "open <file>", "play"
    int nombrePeripheriques() override { return peripheriques; }
    void jouerAsynchrone(const QString& f) override { joues << f; }
    void commandeMCI(const QString& c, const QString& f) override
    {
        commandes << (f.isEmpty() ? c : c + QLatin1Char(' ') + f);
    }
};

struct FauxLanceur : Lanceur
{
    struct Demarrage
    {
        QString programme;
        QStringList arguments;
        QString dossier;
    };
    std::vector<Demarrage> demarres;
    QStringList ouverts;
    QMap<QString, QString> programmes; // what trouverProgramme finds, by name
    bool reussite = true;
    bool demarrer(const QString& p, const QStringList& a, const QString& d) override
    {
        demarres.push_back({p, a, d});
        return reussite;
    }
    bool ouvrirDocument(const QString& f) override
    {
        ouverts << f;
        return reussite;
    }
    QString trouverProgramme(const QString& nom) override { return programmes.value(nom); }
};

struct FauxMelangeur : Melangeur
{
    bool disponible = true;
    std::vector<uint32_t> volumes;
    bool ouvrir() override { return disponible; }
    bool reglerVolume(uint32_t v) override
    {
        volumes.push_back(v);
        return disponible;
    }
};

struct FausseInstance : InstanceUnique
{
    bool autre = false;
    bool autreInstance() override { return autre; }
};

struct FauxVolumes : ListeVolumes
{
    QStringList liste;
    mutable int listages = 0;
    QStringList volumes() const override
    {
        ++listages;
        return liste;
    }
};

struct FausseHorloge : Horloge
{
    QDateTime t{QDate(2009, 6, 15), QTime(14, 5, 32)};
    QDateTime maintenant() const override { return t; }
};

// The real atomic save on a disk that can fail: with a limit set, the device
// takes that many bytes in all and then fails as a full disk does.
struct FauxDisque : EcritureAtomique
{
    qint64 limiteOctets = -1; // -1: never fails
    qint64 ecrits = 0;
    QStringList remplaces;    // paths of the saves that succeeded

    ResultatEnregistrement remplacer(const QString& chemin, const QByteArray& contenu) override
    {
        ecrits = 0;
        ResultatEnregistrement r = EcritureAtomique::remplacer(chemin, contenu);
        if (r)
            remplaces << chemin;
        return r;
    }
    ResultatEnregistrement ecrireBrouillon(const QString& chemin, const QByteArray& contenu) override
    {
        ecrits = 0;
        return EcritureAtomique::ecrireBrouillon(chemin, contenu);
    }

protected:
    qint64 ecrire(QFileDevice& f, const char* d, qint64 n) override
    {
        if (limiteOctets >= 0 && ecrits + n > limiteOctets) {
            const qint64 possible = limiteOctets - ecrits;
            if (possible > 0) {
                ecrits += f.write(d, possible);
                return possible;
            }
            errno = ENOSPC;
            return -1;
        }
        const qint64 w = f.write(d, n);
        ecrits += w;
        return w;
    }
};

struct FauxCourrier : Courrier
{
    std::vector<MessageCourrier> envoyes;
    ResultatCourrier reponse{true, QString()};
    bool joint = true; // the mail program takes attachments
    bool joindrePossible() override { return joint; }
    ResultatCourrier envoyer(const MessageCourrier& m) override
    {
        envoyes.push_back(m);
        return reponse;
    }
};

// File dialogues answered from a queue, as a learner would pick; an empty
// queue answers as a cancel.
struct FauxDialogues : DialoguesFichiers
{
    std::deque<QString> prochains;
    QStringList titres;
    QString fichierAOuvrir(QWidget*, const QString& titre, const QString&, const QString&) override
    {
        return suivant(titre);
    }
    QString fichierAEnregistrer(QWidget*, const QString& titre, const QString&, const QString&) override
    {
        return suivant(titre);
    }

private:
    QString suivant(const QString& titre)
    {
        titres << titre;
        if (prochains.empty())
            return QString();
        QString f = prochains.front();
        prochains.pop_front();
        return f;
    }
};

// A desktop of known windows; operations are recorded and applied to the
// list (a raised window moves to the top).
struct FauxSystemeFenetres : SystemeFenetres
{
    bool present = true;
    QList<FenetreSysteme> liste; // top first
    QStringList operations;      // "maximiser 3", "placer 3 0,0 1024x768"...

    bool disponible() override { return present; }
    QList<FenetreSysteme> fenetres() override { return liste; }
    void minimiser(quintptr id) override { operations << QStringLiteral("minimiser %1").arg(id); }
    void maximiser(quintptr id) override { operations << QStringLiteral("maximiser %1").arg(id); }
    void lever(quintptr id) override
    {
        operations << QStringLiteral("lever %1").arg(id);
        for (int i = 0; i < liste.size(); ++i)
            if (liste[i].id == id)
                liste.move(i, 0);
    }
    void garderDessus(quintptr id, bool d) override
    {
        operations << QStringLiteral("dessus %1 %2").arg(id).arg(d ? 1 : 0);
    }
    void placer(quintptr id, const QRect& r) override
    {
        operations << QStringLiteral("placer %1 %2,%3 %4x%5").arg(id).arg(r.x()).arg(r.y()).arg(r.width()).arg(
            r.height());
    }
};

// Background programs recorded, not run: the test runs one if it wants its
// output, then ends it with terminer.
struct FauxProgrammesFond : ProgrammesFond
{
    struct Demarrage
    {
        QString programme;
        QStringList arguments;
        std::function<void(bool)> fin;
    };
    std::vector<Demarrage> demarres;
    bool reussite = true;
    bool demarrer(const QString& p, const QStringList& a, std::function<void(bool)> fin) override
    {
        if (!reussite)
            return false;
        demarres.push_back({p, a, std::move(fin)});
        return true;
    }
    // Ends the i-th program started, as having succeeded or not.
    void terminer(size_t i, bool reussi)
    {
        if (i < demarres.size() && demarres[i].fin)
            std::exchange(demarres[i].fin, nullptr)(reussi);
    }
};

// Installs fresh fakes of every service on construction and removes them on
// destruction; the fakes stay reachable through the members.
struct ServicesFactices
{
    FauxSon* son;
    FauxLanceur* lanceur;
    FauxMelangeur* melangeur;
    FausseInstance* instance;
    FauxVolumes* volumes;
    FausseHorloge* horloge;
    ExecuteurScripte* modal;
    FausseImpression* impression;
    FauxDisque* disque;
    FauxCourrier* courrier;
    FauxDialogues* dialogues;
    FauxSystemeFenetres* systemeFenetres;
    FauxProgrammesFond* programmesFond;

    ServicesFactices()
    {
        auto& s = services();
        son = installer<FauxSon>(s.son);
        lanceur = installer<FauxLanceur>(s.lanceur);
        melangeur = installer<FauxMelangeur>(s.melangeur);
        instance = installer<FausseInstance>(s.instance);
        volumes = installer<FauxVolumes>(s.volumes);
        horloge = installer<FausseHorloge>(s.horloge);
        modal = installer<ExecuteurScripte>(s.modal);
        impression = installer<FausseImpression>(s.impression);
        disque = installer<FauxDisque>(s.fichiers);
        courrier = installer<FauxCourrier>(s.courrier);
        dialogues = installer<FauxDialogues>(s.dialogues);
        systemeFenetres = installer<FauxSystemeFenetres>(s.systemeFenetres);
        programmesFond = installer<FauxProgrammesFond>(s.programmesFond);
    }
    ~ServicesFactices() { services() = Services{}; }

private:
    template <typename Faux, typename Interface>
    static Faux* installer(std::unique_ptr<Interface>& place)
    {
        auto f = std::make_unique<Faux>();
        Faux* p = f.get();
        place = std::move(f);
        return p;
    }
};
