#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class ZoneCliquable;

// The program's own skinned message box. It reads its icon, text, buttons and
// caption from the session record and writes the answer there; it closes only
// through one of its shown buttons, so the answer read afterwards is always
// one of them, never the previous box's. Keyboard: the first button has the
// focus; Left, Right and Tab move it; Enter and Space answer with it; Escape
// answers "Annuler", or "Non" where there is no "Annuler", and does nothing
// in a box showing neither.
class Mesboite : public QDialog
{
    Q_OBJECT
public:
    explicit Mesboite(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // the text
    QLabel* Image1 = nullptr;  // the icon
    // One group of buttons per set; each button's tag is the answer it gives.
    std::array<QWidget*, 4> groupes{};
    std::array<std::vector<ZoneCliquable*>, 4> boutons{};

    void Bouton_Click(ZoneCliquable* bouton);

    // Escape and the window manager's close come here: answered as above.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The buttons of the shown set, left to right.
    const std::vector<ZoneCliquable*>& boutonsAffiches() const;
    ZoneCliquable* boutonAffiche(const QString& reponse) const;
    void Form_Load();
    void Form_Activate();
};

// Shows the box modally; the caller then reads etat().reponseMessage
// ("Ok", "Annuler", "Oui" or "Non").
void afficherMessage(int16_t icone, const QString& texte, int16_t boutons, const QString& titre);
// The same box; returns the answer, which also stays in etat().reponseMessage.
QString demanderMessage(int16_t icone, const QString& texte, int16_t boutons, const QString& titre);
