#pragma once
// Sending the journal file by e-mail through the user's mail program. The
// recipient typed is kept in the trainer file for the next time.
#include <QDialog>
#include <array>

class Form1;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ZoneCliquable;

class mail : public QDialog
{
    Q_OBJECT
public:
    explicit mail(Form1& principal, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;       // the recipient
    QPlainTextEdit* Text2 = nullptr;  // the message as shown
    // 0 the journal file, 1 place/group/class, 2 first name, 3 name, 4 the subject.
    std::array<QLabel*, 5> Label1{};
    std::array<QLabel*, 7> Label2{};  // captions
    ZoneCliquable* Command1 = nullptr; // send
    ZoneCliquable* Command2 = nullptr; // close
    // When the mail program cannot attach the file: what to do, and the
    // button that opens the journal's folder.
    QLabel* Label3 = nullptr;
    QPushButton* Command3 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Form_Load();
    void avertir(const QString& texte);
};
