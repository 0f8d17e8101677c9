#include "plateforme/ProgrammesFond.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {
std::optional<bool> lancer(ProgrammesFondLinux& p, const QString& programme, const QStringList& arguments)
{
    std::optional<bool> fin;
    if (!p.demarrer(programme, arguments, [&](bool reussi) { fin = reussi; }))
        return std::nullopt;
    EXPECT_TRUE(QTest::qWaitFor([&] { return fin.has_value(); }, 10000));
    return fin;
}
} // namespace

// The program runs at the idle scheduling class and the lowest nice value:
// awk reads both from its own process status (fields 19 and 41).
TEST(BackgroundPrograms, RunAtTheLowestPriorityAndReportHowTheyEnded)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/awk")) || !QFile::exists(QStringLiteral("/proc/self/stat")))
        GTEST_SKIP() << "needs awk and /proc";
    ProgrammesFondLinux p;
    EXPECT_EQ(lancer(p, QStringLiteral("/usr/bin/awk"),
                     {QStringLiteral("{ exit !($19 == 19 && $41 == 5) }"), QStringLiteral("/proc/self/stat")}),
              std::optional<bool>(true));
    EXPECT_EQ(lancer(p, QStringLiteral("/usr/bin/awk"), {QStringLiteral("BEGIN { exit 3 }")}), std::optional<bool>(false));
    EXPECT_EQ(lancer(p, QStringLiteral("/nonexistent/program"), {}), std::nullopt) << "not started: no end reported";
}
