#include "plateforme/Courrier.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

bool programmeJoint(const QString& entreeBureau)
{
    // Thunderbird (and its Debian name) is given the file by xdg-email
    // itself; Evolution, KMail and Claws Mail read "attach=" in the link.
    const QString nom = entreeBureau.toLower();
    for (const char* programme : {"thunderbird", "icedove", "evolution", "kmail", "claws-mail"})
        if (nom.contains(QLatin1String(programme)))
            return true;
    return false;
}

bool CourrierXdg::joindrePossible()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
        return false;
    // A $MAILER command takes the link as it likes: it is not relied on.
    if (!qEnvironmentVariableIsEmpty("MAILER"))
        return programmeJoint(qEnvironmentVariable("MAILER"));
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess requete;
    requete.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!requete.waitForFinished(3000)) {
        requete.kill();
        requete.waitForFinished(500);
        return false;
    }
    return programmeJoint(QString::fromLocal8Bit(requete.readAllStandardOutput()).trimmed());
}

ResultatCourrier CourrierXdg::envoyer(const MessageCourrier& m)
{
    const QString programme = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programme.isEmpty())
        return {false, QStringLiteral("aucun programme de messagerie n'est installé (xdg-email absent)")};
    QStringList arguments{QStringLiteral("--utf8")};
    if (!m.sujet.isEmpty())
        arguments << QStringLiteral("--subject") << m.sujet;
    if (!m.corps.isEmpty()) {
        // xdg-email ends each line with CR LF itself.
        QString corps = m.corps;
        corps.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        arguments << QStringLiteral("--body") << corps;
    }
    if (!m.pieceJointe.isEmpty())
        arguments << QStringLiteral("--attach") << m.pieceJointe;
    if (!m.destinataire.isEmpty())
        arguments << m.destinataire;
    if (!QProcess::startDetached(programme, arguments))
        return {false, QStringLiteral("le programme de messagerie n'a pas pu être lancé")};
    return {true, QString()};
}
