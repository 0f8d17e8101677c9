#include "plateforme/Courrier.h"

#include <QProcess>
#include <QStandardPaths>

ResultatCourrier CourrierXdg::envoyer(const MessageCourrier& m)
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programme.isEmpty())
        return {false, QStringLiteral("aucun programme de messagerie n'est installé (xdg-email absent)")};
    QStringList arguments{QStringLiteral("--utf8")};
    if (!m.sujet.isEmpty())
        arguments << QStringLiteral("--subject") << m.sujet;
    if (!m.corps.isEmpty())
        arguments << QStringLiteral("--body") << m.corps;
    if (!m.pieceJointe.isEmpty())
        arguments << QStringLiteral("--attach") << m.pieceJointe;
    arguments << m.destinataire;
    if (!QProcess::startDetached(programme, arguments))
        return {false, QStringLiteral("le programme de messagerie n'a pas pu être lancé")};
    return {true, QString()};
}
