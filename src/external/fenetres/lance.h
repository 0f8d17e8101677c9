#pragma once
#include <QDialog>
#include <QPixmap>
#include <array>

class QLabel;
class ZoneCliquable;

// The program is not open: a full-screen explanation of how to start it,
// with two ways out. Also said when this desktop does not let the course
// reach other programs' windows.
class lance : public QDialog
{
    Q_OBJECT
public:
    // bureauInaccessible: the windows of other programs cannot be reached
    // (a Wayland session without X).
    explicit lance(bool bureauInaccessible = false, QWidget* parent = nullptr);
    ~lance() override;

    QWidget* Picture1 = nullptr;
    QLabel* Label1 = nullptr;               // the program's name, in red
    std::array<QLabel*, 4> Label3{};         // 0, 2, 3: the instructions
    ZoneCliquable* CmdAnnuler = nullptr;     // "OK": close and minimise the course
    ZoneCliquable* CmdRechercher = nullptr;  // close and go back to the course

    void Form_Load();
    void CmdAnnuler_Click();
    void CmdRechercher_Click();

    // Which way out the learner took.
    bool reduire() const { return reduire_; }

private:
    bool bureauInaccessible_;
    bool reduire_ = false;
};
