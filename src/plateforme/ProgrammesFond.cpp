/*
 * Starts background programs as tracked QProcess objects whose child lowers its own priorities
 * before exec. A started process stays in enCours_ until its finished signal removes it and
 * reports success through fin. arreterTout kills, waits for and deletes whatever is left, both at
 * aboutToQuit and in the destructor.
 */
#include "plateforme/ProgrammesFond.h"

#include <QCoreApplication>
#include <QProcess>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Runs in the child between fork and exec: only system calls.
void prioriteMinimale()
{
    sched_param p{};
    p.sched_priority = 0;
    sched_setscheduler(0, SCHED_IDLE, &p);
    setpriority(PRIO_PROCESS, 0, 19);
#ifdef SYS_ioprio_set
    // The arguments follow ioprio_set: the target is this process (0), with the idle class shifted
    // into the top bits of the priority value.
    constexpr int ioprioWhoProcess = 1, ioprioClassIdle = 3, ioprioClassShift = 13;
    syscall(SYS_ioprio_set, ioprioWhoProcess, 0, ioprioClassIdle << ioprioClassShift);
#endif
}
} // namespace

ProgrammesFondLinux::ProgrammesFondLinux()
{
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { arreterTout(); });
}

ProgrammesFondLinux::~ProgrammesFondLinux() { arreterTout(); }

void ProgrammesFondLinux::arreterTout()
{
    for (QProcess* p : enCours_) {
        // Disconnecting first keeps the finished handler from running during kill or
        // waitForFinished and changing enCours_ while it is being walked.
        QObject::disconnect(p, nullptr, nullptr, nullptr);
        p->kill();
        p->waitForFinished(1000);
        delete p;
    }
    enCours_.clear();
}

bool ProgrammesFondLinux::demarrer(const QString& programme, const QStringList& arguments,
                                   std::function<void(bool)> fin)
{
    auto* p = new QProcess;
    p->setProgram(programme);
    p->setArguments(arguments);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setChildProcessModifier(prioriteMinimale);
    p->start();
    // A program that has not started within five seconds is deleted and reported as not started;
    // fin is dropped with it.
    if (!p->waitForStarted(5000)) {
        delete p;
        return false;
    }
    enCours_.push_back(p);
    QObject::connect(p, &QProcess::finished, p, [this, p, fin](int code, QProcess::ExitStatus statut) {
        std::erase(enCours_, p);
        p->deleteLater();
        if (fin)
            fin(statut == QProcess::NormalExit && code == 0);
    });
    return true;
}
