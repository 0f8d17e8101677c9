#pragma once
// The twenty-question exercise: questions picked by number, one answer each
// that cannot be changed, the score counted live.
#include "assessment/fenetres/ElementsEpreuves.h"

#include <array>

class ImageEpreuve;
class QLabel;
class QProgressBar;
class QPushButton;
class TableauResultats;

class EXO1 : public FenetreEpreuve
{
    Q_OBJECT
public:
    explicit EXO1(TableauResultats& tableau, QWidget* parent = nullptr);
    ~EXO1() override;

    // Controls
    ImageEpreuve* Picture1 = nullptr;
    std::array<QPushButton*, 20> Command3D1{}; // numbers 1..20
    QLabel* Label1 = nullptr;                  // question
    std::array<QLabel*, 3> Label2{};           // answers 1, 2, 3
    std::array<ZoneEpreuve*, 3> Command3D3{};  // answer zones
    QLabel* Label3 = nullptr;                  // instruction
    QLabel* Label6 = nullptr;                  // course subject
    QLabel* Panel3D1 = nullptr;                // score
    QProgressBar* PGB = nullptr;
    ZoneEpreuve* Command3D2 = nullptr;         // leave

    // Window values: the number button last clicked, and the answered count.
    int16_t boutonCourant = 0;
    int16_t reponduesNombre = 0;

    // Handlers
    void Form_Load();
    void Form_Unload();
    void Command3D1_Click(int b);
    void Command3D3_Click(int j);
    void Command3D2_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void creerControles();
    void colorerReponses(int couleur);
    // The next (sens 1) or previous (-1) question still to answer.
    void choisirVoisine(int sens);

    TableauResultats& tableau_;
    bool questionMontree_ = false;
};
