#pragma once
// Programs of our own run in the background while the learner works (the
// text index of the course's documents): at the lowest priority, so that
// they only use time the windows leave, each in its own process, so that
// nothing they do holds the windows' libraries.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ProgrammesFond
{
public:
    virtual ~ProgrammesFond() = default;
    // Starts the program with these arguments (never through a shell); fin
    // is called later on the windows' thread with whether it ended with
    // code 0. False, and fin never called, when it could not be started.
    virtual bool demarrer(const QString& programme, const QStringList& arguments,
                          std::function<void(bool reussi)> fin) = 0;
};

class QProcess;

// Idle scheduling class, lowest nice value and idle disk priority; the
// programs still running when the application quits are stopped.
class ProgrammesFondLinux : public ProgrammesFond
{
public:
    ProgrammesFondLinux();
    ~ProgrammesFondLinux() override;
    bool demarrer(const QString& programme, const QStringList& arguments,
                  std::function<void(bool reussi)> fin) override;

private:
    void arreterTout();
    std::vector<QProcess*> enCours_;
};
