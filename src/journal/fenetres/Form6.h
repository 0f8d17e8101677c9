#pragma once
// The journal screen: the session's report, the learner's identity, saving
// and reopening journal files, the full-screen view, printing, e-mail, the
// automatic-save option and cancelling the session. Shown modally; the main
// window's reminder and save timer is stopped while it is open.
#include "plateforme/Fichiers.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>

class Form1;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class ZoneCliquable;

class Form6 : public QDialog
{
    Q_OBJECT
public:
    explicit Form6(Form1& principal, QWidget* parent = nullptr);
    ~Form6() override;

    QPlainTextEdit* Text2 = nullptr;       // the report
    std::array<QLineEdit*, 4> Text1{};     // 1 name, 2 first name, 3 place/group/class
    std::array<QLabel*, 10> Label5{};      // scores; 5 the average
    // Hot zones: 0 open, 2 save, 3 return, 4 print, 5 the saved-journal
    // list, 6 full-screen view (1 is not used).
    std::array<ZoneCliquable*, 7> Label1{};
    ZoneCliquable* Label7 = nullptr;       // e-mail
    ZoneCliquable* Label4 = nullptr;       // printer choice
    ZoneCliquable* Label2 = nullptr;       // cancel the session
    ZoneCliquable* Label6 = nullptr;       // clear the saved-journal list
    QCheckBox* Check1 = nullptr;           // automatic save
    QLabel* Label8 = nullptr;              // the file's date, or what went wrong
    QLabel* Label3 = nullptr;              // the file's path
    QListWidget* List1 = nullptr;          // saved journals as shown
    QStringList List2;                     // their full paths, same order

    // Set by lirelerapport: the reading was refused or cancelled.
    int16_t lectureAnnulee = 0;

    void afficherapport();
    ResultatEnregistrement enregistrerapport();
    void lirelerapport();
    void annulerapportencours();
    void continuersession();
    // Fills the list from "rapport.txt"; saves add to it (noterJournalEnregistre).
    void lirelisterapport();

    void Label1_Click(int index);
    void Label1_MouseMove(int index);
    void Label2_Click();
    void Label4_Click();
    void Label6_Click();
    void Label7_Click();
    void Check1_Click();
    void Text1_Change(int index);
    void Text2_Click();
    void List1_Click();
    void List1_DblClick();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

public:
    void done(int resultat) override;

private:
    void Form_Load();
    void Form_Unload();
    void ouvrir();
    void enregistrer();
    void pleinEcran();
    void imprimer();
    // The proposed file name, when the current one is none or a proposed one.
    void proposerNom();
    void afficherDate(const QString& chemin);
    // Reopens the journal at fichierJournal; on a refusal the session and its
    // file stay as they were.
    bool rouvrir(const QString& chemin);

    Form1& principal_;
    bool decharge_ = false;
};
