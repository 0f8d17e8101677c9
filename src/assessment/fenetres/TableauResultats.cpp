/*
 * Builds the main window's results board on its picture box and routes assessment launches.
 * lancer_Q and lancerFinZoom turn the session state into Lancement records, and ouvrir sets the
 * state's number before opening the matching modal window (EXO1, TRAVAIL or Form7). Those windows
 * report back through apresQuestionnaire, apresExercice, apresTest or apresAnnulation. Each of
 * these reads the scores and done flags from etat(), refreshes the Label10 values, recomputes the
 * average and renames the lesson-tree node. The public seams tirerDecalage and fabriqueVideo get
 * their defaults in the constructor and can be reassigned before a window opens.
 */
#include "assessment/fenetres/TableauResultats.h"

#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/EchangeTest.h"
#include "assessment/Lancement.h"
#include "assessment/Notation.h"
#include "assessment/fenetres/EXO1.h"
#include "assessment/fenetres/ElementsEpreuves.h"
#include "assessment/fenetres/Form7.h"
#include "assessment/fenetres/PASSWordIN.h"
#include "assessment/fenetres/TRAVAIL.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "media/fenetres/lecteurs/LecteurAVI.h"
#include "plateforme/Horloge.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>

namespace {
constexpr int blanc = 0xFFFFFF, rouge = 0x0000FF, vert = 0x00FF00;
} // namespace

TableauResultats::TableauResultats(QWidget* image, VuePrincipale vue, QObject* parent)
    : QObject(parent), image_(image), vue_(std::move(vue))
{
    // Each heading sits at its own left edge on the shared headings row, and only index 2, the
    // average heading, is bold and red. Any Label24 slot that no entry of tableau::titres fills
    // stays null.
    for (const auto& t : tableau::titres) {
        const bool moy = t.index == 2;
        QLabel* l = etiquetteEpreuve(image, {t.gauche, form1::hautTitres, 0, 0}, policeArial(8.25, moy),
                                     moy ? rouge : blanc);
        l->setText(QString::fromLatin1(t.texte));
        l->adjustSize();
        Label24[size_t(t.index)] = l;
    }
    // Slot 5 is the average: larger, red, placed in the tableau::moyenne box and visible from the
    // start. The other nine are green, sit on the values row and stay hidden until montrerNote
    // shows a score. All ten start as "00".
    for (int i = 0; i < 10; ++i) {
        QLabel* l;
        if (i == 5) {
            l = etiquetteEpreuve(image, tableau::moyenne, policeArial(12, true), rouge);
            l->setWordWrap(false);
        } else {
            l = etiquetteEpreuve(image, {tableau::valeurs[size_t(i)], form1::hautValeurs, 0, 0},
                                 policeArial(9.75, true), vert);
            l->hide();
        }
        l->setAlignment(Qt::AlignCenter);
        l->setText(QStringLiteral("00"));
        // The average keeps the size of its tableau::moyenne box, so its centred text stays inside
        // that box. The others shrink to fit their text.
        if (i != 5)
            l->adjustSize();
        Label10[size_t(i)] = l;
    }

    auto* raz = new ZoneCliquable(image, 20);
    placer(raz, form1::razResultats);
    raz->setToolTip(QStringLiteral("RàZ des résultats aux épreuves"));
    raz->setCursor(pointeurMain());
    // Pressing draws the border and plays a click, and releasing removes the border. Only a
    // completed click runs Label20_Click.
    connect(raz, &ZoneCliquable::appuye, this, [raz](int, Qt::MouseButton) {
        raz->setBordure(true);
        jouerClic();
    });
    connect(raz, &ZoneCliquable::relache, this, [raz](int, Qt::MouseButton) { raz->setBordure(false); });
    connect(raz, &ZoneCliquable::clic, this, [this](int) { Label20_Click(); });
    Label20 = raz;

    // The generator is seeded from the clock's milliseconds, and generateDouble lies in [0, 1), so
    // the result is always 1..10. For example, 0.37 gives int(4.7) = 4.
    tirerDecalage = [] {
        QRandomGenerator g(quint32(horloge().maintenant().toMSecsSinceEpoch()));
        return int16_t(int(g.generateDouble() * 10 + 1));
    };
    // Each call creates a new LecteurAVI.
    fabriqueVideo = [] { return new LecteurAVI; };
}

void TableauResultats::arreterVideoPrincipale()
{
    // Nothing happens when fenetres().animation holds no window.
    if (ZoneAnimation* a = fenetres().animation.data()) {
        a->AVI->setCommand(ComposantVideo::Arreter);
        a->AVI->setPosition(0);
    }
}

void TableauResultats::lancer_Q()
{
    // The sound is closed first when a sound service exists. A Rien result from lancementDuTitre
    // then opens nothing.
    if (auto* son = services().son.get())
        son->commandeMCI(QStringLiteral("close"), QString());
    arreterVideoPrincipale();
    ouvrir(lancementDuTitre(etat(), etat().titreLecon));
}

void TableauResultats::lancerFinZoom(const QString& cheminVideo)
{
    // Each launch the video triggers goes through ouvrir in the order lancementsFinZoom returns
    // them.
    for (const Lancement& l : lancementsFinZoom(etat(), cheminVideo))
        ouvrir(l);
}

void TableauResultats::ouvrir(const Lancement& l)
{
    auto& e = etat();
    QWidget* parent = image_ ? image_->window() : nullptr;
    // The number goes into etat() before the window is built, because the windows load from it in
    // their constructors. An exercise always runs as questionnaire 1. Rien and Refus return before
    // the cursor changes. The other cases show the hourglass while the window is built, and the
    // default cursor comes back once executerModal returns.
    switch (l.genre) {
    case Lancement::Rien:
        return;
    case Lancement::Refus:
        if (vue_.toutStopper)
            vue_.toutStopper();
        // The callback stops everything only when the main window supplied one.
        afficherMessage(2, l.texteRefus, 1, QStringLiteral(" Questionnaire"));
        return;
    case Lancement::Exercice: {
        e.numeroQuestionnaire = 1;
        pointeurSablier();
        EXO1 fenetre(*this, parent);
        executerModal(fenetre);
        break;
    }
    case Lancement::Questionnaire: {
        e.numeroQuestionnaire = int16_t(l.numero);
        pointeurSablier();
        TRAVAIL fenetre(*this, parent);
        executerModal(fenetre);
        break;
    }
    case Lancement::Test: {
        e.numeroTest = int16_t(l.numero);
        pointeurSablier();
        Form7 fenetre(*this, parent);
        executerModal(fenetre);
        break;
    }
    }
    pointeurDefaut();
}

void TableauResultats::Label20_Click()
{
    const auto& f = etat().epreuveFaite;
    bool une = false;
    // Only assessments 1..9 count, and a flag must equal exactly 1.
    for (int k = 1; k <= 9; ++k)
        une = une || f[size_t(k)] == 1;
    if (!une) {
        afficherMessage(0, QStringLiteral("Aucune épreuve n'a été réalisée !"), 1, QStringLiteral(" Annulation"));
        return;
    }
    PASSWordIN fenetre(*this, image_ ? image_->window() : nullptr);
    executerModal(fenetre);
}

void TableauResultats::effacerNotest()
{
    const QString notest = cheminNotestIni(dossierTemporaire());
    // A missing Notest.ini, or a folder of that name, is left alone.
    if (QFileInfo(notest).isFile())
        QFile::remove(notest);
}

void TableauResultats::montrerNote(int k)
{
    // indexTableau skips the average slot: k = 3 uses Label10[2], and k = 7 uses Label10[7].
    QLabel* l = Label10[size_t(indexTableau(k))];
    l->setText(QString::number(etat().TableauNotes.note(k)));
    l->adjustSize();
    l->show();
}

void TableauResultats::afficherMoyenne()
{
    auto& e = etat();
    // When moyenne gives no value, MOY and the label keep what they held.
    if (const auto m = moyenne(e.TableauNotes, e.epreuveFaite)) {
        e.TableauNotes.MOY = *m;
        Label10[5]->setText(QString::number(*m));
        Label10[5]->show();
    }
}

void TableauResultats::completerNoeud(const QString& texte, const QString& fin)
{
    if (!vue_.arbre)
        return;
    // Tree items are numbered from 1. A node already given an ending no longer equals the bare
    // title, so it is not extended twice.
    for (int i = 1; i <= vue_.arbre->count(); ++i) {
        NoeudLecon* n = vue_.arbre->item(i);
        if (n->text() == texte)
            n->setText(texte + fin);
    }
}

void TableauResultats::apresQuestionnaire(int n)
{
    const auto& e = etat();
    // Every questionnaire done is redrawn, not only n, then the average and node n's ending.
    for (int k = 1; k <= 5; ++k)
        if (e.epreuveFaite[size_t(k)] == 1)
            montrerNote(k);
    afficherMoyenne();
    completerNoeud(titreQuestionnaire(n), finQuestionnaire(e.TableauNotes.note(n)));
}

void TableauResultats::apresExercice()
{
    const auto& e = etat();
    afficherMoyenne();
    // The average label is shown even when moyenne gives no value, in which case it keeps its
    // previous text.
    Label10[5]->show();
    montrerNote(1);
    completerNoeud(titreQuestionnaire(e.numeroQuestionnaire), finExerciceOuTest(e.TableauNotes.Q1));
}

void TableauResultats::apresTest(int n)
{
    const auto& e = etat();
    // Test k is stored as assessment 5 + k. Test 2, for example, reads note(7) into Label10[7].
    for (int k = 1; k <= 4; ++k)
        if (e.epreuveFaite[size_t(5 + k)] == 1)
            montrerNote(5 + k);
    afficherMoyenne();
    completerNoeud(titreTest(n), finExerciceOuTest(e.TableauNotes.note(5 + n)));
}

void TableauResultats::apresAnnulation(const std::array<bool, 9>& annulees)
{
    const auto& e = etat();
    // Labels of assessments still done are refreshed, and the rest are hidden.
    for (int k = 1; k <= 9; ++k) {
        QLabel* l = Label10[size_t(indexTableau(k))];
        if (e.epreuveFaite[size_t(k)] == 1) {
            l->setText(QString::number(e.TableauNotes.note(k)));
            l->adjustSize();
        } else {
            l->hide();
        }
    }
    // The label is reset first, so it reads "00" when no average remains after the cancellation.
    Label10[5]->setText(QStringLiteral("00"));
    afficherMoyenne();

    if (!vue_.arbre)
        return;
    for (int i = 1; i <= vue_.arbre->count(); ++i) {
        NoeudLecon* n = vue_.arbre->item(i);
        for (int k = 1; k <= 9; ++k) {
            if (!annulees[size_t(k - 1)])
                continue;
            const QString titre = k <= 5 ? titreQuestionnaire(k) : titreTest(k - 5);
            // Matching is on the prefix, ignoring case, because a completed node carries an ending
            // after its title. Cutting the text back to that prefix removes the ending.
            const QString debut = n->text().left(titre.size());
            if (debut.compare(titre, Qt::CaseInsensitive) != 0)
                continue;
            // Back to the look of an assessment not yet taken.
            n->setMarque(0);
            n->retirerSurbrillance();
            n->setGras(true);
            n->setCouleurTexte(0xFF0000);
            n->setTaillePolice(n->taillePolice() * 1.1);
            n->setText(debut);
        }
    }
}

void TableauResultats::enregistrerResultats()
{
    auto& e = etat();
    // The journal recorder reads typeEtape, so 5 is set only for that call and reset afterwards.
    e.typeEtape = 5;
    if (vue_.ajouteretape)
        vue_.ajouteretape();
    e.typeEtape = 0;
}
