/*
 * Loads Qt's French catalogue from the system's Qt translations folder and installs it once, so
 * the toolkit's standard dialogues show French text.
 */
#include "plateforme/Traductions.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

bool installerTraductionsQt()
{
    // Kept across calls: after one successful install, later calls return true at once; a failed
    // load leaves it null, so the next call tries again.
    static QTranslator* qt = nullptr;
    if (qt)
        return true;
    auto traducteur = std::make_unique<QTranslator>();
    // qtbase holds the widgets' and dialogues' texts, the print dialogue's
    // included.
    if (!traducteur->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // The translator leaves the unique_ptr only after a successful load; on failure it is freed on
    // return.
    qt = traducteur.release();
    QCoreApplication::installTranslator(qt);
    return true;
}
