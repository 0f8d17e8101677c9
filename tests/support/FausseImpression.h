#pragma once
// A printing service that prints nothing: it records the jobs asked for and
// answers the printer set-up dialogue as the test decides.
#include "plateforme/Impression.h"

#include <QPdfDocument>
#include <QStringList>
#include <vector>

struct TacheImpression
{
    QString imprimante;
    QString titre;
    QList<int> pages;
};

struct TacheTexte
{
    QString imprimante;
    QString titre;
    QString texte;
    double taille = 0;
};

struct FausseImpression : Impression
{
    QString imprimante = QStringLiteral("Laser-Atelier"); // "" = the system has no printer
    bool accepte = true;                                 // jobs are taken when a printer exists
    QString choixDialogue;                               // printer picked in the dialogue; "" = cancel
    QStringList titresDialogue;
    std::vector<TacheImpression> taches;
    QString port = QStringLiteral("USB001");
    std::vector<TacheTexte> textes;

    QString imprimanteCourante() override { return imprimante; }
    bool choisirImprimante(QWidget*, const QString& titre) override
    {
        titresDialogue << titre;
        if (choixDialogue.isEmpty())
            return false;
        imprimante = choixDialogue;
        return true;
    }
    bool imprimerPages(QPdfDocument&, const QString& nom, const QString& titre, const QList<int>& pages) override
    {
        taches.push_back({nom, titre, pages});
        return accepte && !nom.isEmpty();
    }

    QString portImprimante(const QString&) override { return port; }
    bool imprimerTexte(const QString& texte, const QString& nom, const QString& titre, double taille) override
    {
        textes.push_back({nom, titre, texte, taille});
        return accepte && !nom.isEmpty();
    }
};
