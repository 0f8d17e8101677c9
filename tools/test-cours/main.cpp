// Test.exe, the sample course's test program: reads the test number and the
// subject title Pedavin leaves in the temporary folder, asks the test's
// questions, and writes the score out of 20 to "Notest.ini" when the learner
// finishes. Closing before the end writes nothing.
#include "QuestionsTest.h"

#include "app/EtatSession.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <array>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The test window. montrer shows the question at courante_. A click in the answer group records
// the choice and enables the button. avancer either shows the next question or, after the last
// one, marks the answers, writes Notest.ini and switches to a final screen whose button closes the
// window.
class FenetreTest : public QWidget
{
public:
    explicit FenetreTest(const DemandeTest& demande)
        : numero_(demande.numero), questions_(questionsDuTest(demande.numero)), choix_(questions_.size(), -1)
    {
        setWindowTitle(QStringLiteral("Test N°%1 – %2").arg(numero_).arg(demande.titre));
        setFixedSize(640, 420);
        setStyleSheet(QStringLiteral("QWidget { background: #f4f1e8; color: #1e2a3a; }"
                                     "QPushButton { background: #2f5d8a; color: white; padding: 6px 18px;"
                                     " border-radius: 4px; font-weight: bold; }"
                                     "QPushButton:disabled { background: #a8b4c0; }"
                                     "QRadioButton { padding: 6px; }"));
        auto* mise = new QVBoxLayout(this);
        mise->setContentsMargins(28, 22, 28, 22);
        auto* entete = new QLabel(QStringLiteral("Test N°%1").arg(numero_), this);
        entete->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: #8a2f2f;"));
        auto* sujet = new QLabel(demande.titre, this);
        sujet->setStyleSheet(QStringLiteral("font-size: 15px; font-style: italic; color: #55606e;"));
        compteur_ = new QLabel(this);
        compteur_->setStyleSheet(QStringLiteral("font-size: 13px; color: #55606e; margin-top: 12px;"));
        enonce_ = new QLabel(this);
        enonce_->setWordWrap(true);
        // Room for three lines, so the answers keep their places.
        enonce_->setFixedHeight(78);
        enonce_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        enonce_->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold; margin: 6px 0 10px 0;"));
        mise->addWidget(entete);
        mise->addWidget(sujet);
        mise->addWidget(compteur_);
        mise->addWidget(enonce_);
        // Button ids 0 to 2 are the answer indexes, on the same scale as QuestionTest::bonne, so
        // the clicked id can be stored directly as the choice.
        groupe_ = new QButtonGroup(this);
        for (int j = 0; j < 3; ++j) {
            auto* r = new QRadioButton(this);
            r->setStyleSheet(QStringLiteral("font-size: 15px;"));
            groupe_->addButton(r, j);
            mise->addWidget(r);
            reponses_[size_t(j)] = r;
        }
        mise->addStretch();
        auto* bas = new QHBoxLayout;
        bas->addStretch();
        suivant_ = new QPushButton(this);
        suivant_->setDefault(true);
        bas->addWidget(suivant_);
        mise->addLayout(bas);

        connect(groupe_, &QButtonGroup::idClicked, this, [this](int id) {
            // After the last question, courante_ equals the question count, so this guard keeps a
            // late click from writing past the end of choix_.
            if (courante_ < questions_.size())
                choix_[courante_] = id;
            suivant_->setEnabled(true);
        });
        connect(suivant_, &QPushButton::clicked, this, &FenetreTest::avancer);
        montrer();
    }

private:
    // Expects courante_ to index an existing question; both sets from questionsDuTest hold five.
    void montrer()
    {
        const QuestionTest& q = questions_[courante_];
        compteur_->setText(QStringLiteral("Question %1 sur %2").arg(courante_ + 1).arg(questions_.size()));
        enonce_->setText(q.enonce);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // turned off while the three buttons are cleared and turned back on afterwards.
        groupe_->setExclusive(false);
        for (int j = 0; j < 3; ++j) {
            reponses_[size_t(j)]->setChecked(false);
            // value(j) gives an empty text when a question has fewer than three answers.
            reponses_[size_t(j)]->setText(QStringLiteral("%1. %2").arg(QChar('A' + j)).arg(q.reponses.value(j)));
        }
        groupe_->setExclusive(true);
        suivant_->setText(courante_ + 1 < questions_.size() ? QStringLiteral("Valider") : QStringLiteral("Terminer le test"));
        // The button stays disabled until an answer is clicked, so each question gets a choice
        // before the window moves on.
        suivant_->setEnabled(false);
        reponses_[0]->setFocus();
    }

    void avancer()
    {
        // Once the result is shown, the same button only closes the window.
        if (termine_) {
            close();
            return;
        }
        // courante_ is advanced before the comparison, so on the last question it reaches the
        // count and marking follows.
        if (++courante_ < questions_.size()) {
            montrer();
            return;
        }
        const int note = noteSur20(questions_, choix_);
        QSaveFile f(dossierTemporaire() + QStringLiteral("Notest.ini"));
        // Short-circuit order: nothing is written if open fails, and commit runs only after a
        // successful write. QSaveFile replaces the target only on commit, so a failed run leaves
        // any earlier Notest.ini as it was.
        const bool ecrit = f.open(QIODevice::WriteOnly) && f.write(contenuNotest(note)) >= 0 && f.commit();
        // The window is marked finished even when writing failed, so the next click closes it; in
        // that case the message names the file.
        termine_ = true;
        for (auto* r : reponses_)
            r->hide();
        compteur_->setText(QStringLiteral("Test terminé."));
        enonce_->setText(ecrit ? QStringLiteral("Votre note : %1/20.\n\nRevenez dans Pedavin et fermez la fenêtre "
                                                "de lancement du test : votre note s'inscrira dans le tableau des "
                                                "résultats.")
                                     .arg(note)
                               : QStringLiteral("Votre note (%1/20) n'a pas pu être transmise à Pedavin : le fichier "
                                                "%2 ne peut pas être écrit.")
                                     .arg(note)
                                     .arg(f.fileName()));
        suivant_->setText(QStringLiteral("Fermer"));
        suivant_->setEnabled(true);
        suivant_->setFocus();
    }

    int numero_;
    std::vector<QuestionTest> questions_;
    std::vector<int> choix_;
    size_t courante_ = 0;
    bool termine_ = false;
    QLabel* compteur_ = nullptr;
    QLabel* enonce_ = nullptr;
    QButtonGroup* groupe_ = nullptr;
    std::array<QRadioButton*, 3> reponses_{};
    QPushButton* suivant_ = nullptr;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The request is read before the window is built, because the constructor takes the test
    // number and title from it.
    FenetreTest fenetre(lireDemande(dossierTemporaire()));
    // Centres the window on the primary screen when there is one; otherwise the window keeps its
    // default place.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        fenetre.move(ecran->geometry().center() - fenetre.rect().center());
    fenetre.show();
    fenetre.raise();
    fenetre.activateWindow();
    return app.exec();
}
