#pragma once
// The questionnaire window: one of the course's ten-question questionnaires,
// questions shown in a rotation drawn at load, answers picked by clicking
// their text, marked on request or silently when leaving.
#include "assessment/FichiersEpreuves.h"
#include "assessment/fenetres/ElementsEpreuves.h"

#include <array>

class ComposantVideo;
class ImageEpreuve;
class QLabel;
class TableauResultats;

class TRAVAIL : public FenetreEpreuve
{
    Q_OBJECT
public:
    // Runs the loading for questionnaire etat().numeroQuestionnaire.
    explicit TRAVAIL(TableauResultats& tableau, QWidget* parent = nullptr);
    ~TRAVAIL() override;

    // Controls
    ImageEpreuve* Picture1 = nullptr;           // Picture1(0)
    QLabel* Label1 = nullptr;                   // question text
    std::array<ZoneEpreuve*, 3> Label2{};       // answers A, B, C
    QLabel* Label3 = nullptr;                   // "p/10"
    std::array<ZoneEpreuve*, 21> Label4{};      // 1..10 navigation, 11..20 correction board
    std::array<ZoneEpreuve*, 3> Label5{};       // previous, next, replay the video
    std::array<ZoneEpreuve*, 3> sscommand1{};   // 1 correct, 2 leave
    QLabel* Label6 = nullptr;                   // course line
    QLabel* Label7 = nullptr;                   // "N°n"
    QLabel* N = nullptr;                        // score
    QLabel* Label8 = nullptr;                   // instruction
    ComposantVideo* AVI = nullptr;              // question video

    // The hidden scroll bar's value: the current position 1..10. Setting a
    // different value redraws (HScroll1_Change).
    int HScroll1() const { return position_; }
    void setHScroll1(int valeur);
    // The option selected in group 1..10: 0, 1, 2 (A, B, C) or -1.
    int Option(int groupe) const { return options_[size_t(groupe)]; }

    // Window values
    TexteQuestionnaire lignesQuestionnaire;
    QString fichierAVIQuestions;
    QString fichierImagesQuestions;

    // Handlers
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void HScroll1_Change();
    void Label2_Click(int j);
    void Label4_Click(int i);
    void Label5_Click(int i);
    void Option_Click(int groupe, int j);
    void SSCommand1_Click(int i);
    void sscommand1_MouseDown(int i);

    // Marks the answers into the board, the score label and Qn.
    void corrigerQuestionnaire();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void creerControles();
    void colorerReponses(int rouge);
    int positionJaune() const;
    void jouerPosition(int p);

    TableauResultats& tableau_;
    int n_ = 0;
    int position_ = 1;
    std::array<int, 11> options_{};
    std::array<bool, 21> jaune_{};
    bool premierAffichage_ = false;
};
