#pragma once
// Handing a message with an attachment to the user's mail program.
#include <QString>

struct MessageCourrier
{
    QString destinataire;
    QString sujet;
    QString corps;
    QString pieceJointe; // full path of the attached file
};

struct ResultatCourrier
{
    bool transmis = false;
    QString erreur; // in French, when not handed over
};

class Courrier
{
public:
    virtual ~Courrier() = default;
    // Whether the user's mail program takes an attached file. When it does
    // not, a message still opens, without the attachment, and the caller
    // tells the user to attach the file by hand.
    virtual bool joindrePossible() = 0;
    // Opens a new message in the mail program without waiting for it; the
    // address is passed as one argument, never through a shell.
    virtual ResultatCourrier envoyer(const MessageCourrier& message) = 0;
};

// xdg-email, started with an argument list. It attaches a file only for
// some mail programs; the others get a message without it.
class CourrierXdg : public Courrier
{
public:
    bool joindrePossible() override;
    ResultatCourrier envoyer(const MessageCourrier& message) override;
};

// Whether the mail program of this desktop entry ("thunderbird.desktop",
// "org.kde.kmail2.desktop") takes the attachment of a mailto link.
bool programmeJoint(const QString& entreeBureau);
