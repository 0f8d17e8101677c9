/*
 * Checks the lock-file single instance. The first holder sees no other instance, a second object
 * on the same lock sees the first, and once the first is gone a new one sees none again. A lock
 * file naming a process that no longer exists is taken over.
 */
#include "plateforme/Instance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(SingleInstance, TheSecondHolderSeesTheFirstUntilItEnds)
{
    QTemporaryDir dossier;
    const QString verrou = dossier.filePath(QStringLiteral("pedavin.lock"));
    // Kept in a unique_ptr so the first instance can be destroyed mid-test with reset().
    auto premier = std::make_unique<InstanceUniqueFichier>(verrou);
    EXPECT_FALSE(premier->autreInstance());
    EXPECT_FALSE(premier->autreInstance()) << "asking again does not change the answer";
    {
        InstanceUniqueFichier second(verrou);
        EXPECT_TRUE(second.autreInstance());
    }
    premier.reset();
    InstanceUniqueFichier troisieme(verrou);
    EXPECT_FALSE(troisieme.autreInstance());
}

TEST(SingleInstance, ALockLeftByADeadProcessIsTakenOver)
{
    QTemporaryDir dossier;
    const QString verrou = dossier.filePath(QStringLiteral("pedavin.lock"));
    // What a crashed instance leaves: a lock file naming a process that is gone.
    QFile f(verrou);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The lock holds a pid, a name and this machine's host name, so only the pid 999999 marks it
    // as left by a dead process.
    f.write("999999\npedavin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    InstanceUniqueFichier instance(verrou);
    EXPECT_FALSE(instance.autreInstance());
}
