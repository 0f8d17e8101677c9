#pragma once
// The results board of the main window (the nine scores and their average,
// the reset button) and the launching of the assessments: the main window
// creates one and calls it; the assessment windows it opens report their
// results back through it.
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class ArbreLecons;
class ComposantVideo;
class QLabel;
class QWidget;
class ZoneCliquable;
struct Lancement;

// What the assessments use of the main window.
struct VuePrincipale
{
    ArbreLecons* arbre = nullptr;      // the lesson tree
    QLabel* sujet = nullptr;           // Label2: the course subject
    QLabel* sujetAffiche = nullptr;    // Label5: the subject in large type, the tests' title
    QLabel* intitule = nullptr;        // Label7: the course heading
    std::function<void()> toutStopper; // "Tout stopper"
    std::function<void()> ajouteretape; // the journal recorder, reading the main window
};

class TableauResultats : public QObject
{
    Q_OBJECT
public:
    // The board's labels go on the main window's picture box.
    TableauResultats(QWidget* image, VuePrincipale vue, QObject* parent = nullptr);

    // Headings; index 8 is the main window's learner line, not the board's.
    std::array<QLabel*, 12> Label24{};
    // Values: k - 1 for questionnaire k, 5 the average, k + 5 for test k.
    std::array<QLabel*, 10> Label10{};
    ZoneCliquable* Label20 = nullptr; // "RàZ des résultats aux épreuves"

    const VuePrincipale& principale() const { return vue_; }

    // Launches the assessment the selected node names (titreLecon), after
    // stopping the cues and the lesson video.
    void lancer_Q();
    // The end of the video at this path shown full screen: the
    // questionnaires whose trigger it is.
    void lancerFinZoom(const QString& cheminVideo);
    // The reset button: the cancellation window, or a notice when no
    // assessment is done.
    void Label20_Click();
    // Removes a "Notest.ini" left in the temporary folder, if any.
    static void effacerNotest();

    // The main window's lesson video stopped and put back to its first frame.
    void arreterVideoPrincipale();

    // Results updates when a window finishes.
    void apresQuestionnaire(int n);
    void apresExercice();
    void apresTest(int n);
    // After cancelling the ticked assessments (index 0..8 = assessment 1..9).
    void apresAnnulation(const std::array<bool, 9>& annulees);
    // The results line of the journal (kind 5).
    void enregistrerResultats();

    // Board index of assessment k (1..9).
    static int indexTableau(int k) { return k <= 5 ? k - 1 : k; }

    // Seams: the questionnaire's rotation (drawn from the clock) and the
    // question video player.
    std::function<int16_t()> tirerDecalage;
    std::function<ComposantVideo*()> fabriqueVideo;

private:
    void ouvrir(const Lancement& l);
    void afficherMoyenne();
    void montrerNote(int k);
    // The node with exactly this text gets the ending.
    void completerNoeud(const QString& texte, const QString& fin);

    QWidget* image_;
    VuePrincipale vue_;
};
