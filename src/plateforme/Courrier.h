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
    // Opens a new message in the mail program without waiting for it; the
    // address is passed as one argument, never through a shell.
    virtual ResultatCourrier envoyer(const MessageCourrier& message) = 0;
};

// xdg-email, started with an argument list.
class CourrierXdg : public Courrier
{
public:
    ResultatCourrier envoyer(const MessageCourrier& message) override;
};
