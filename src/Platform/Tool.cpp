/*
 * Starts a tool directly through QProcess, then alternates short waits with reading its output
 * until it exits, its time runs out or a stop is requested. The child leads a process group of its
 * own, through which an early end also reaches its descendants. An outcome may carry a non-zero
 * status; textOf narrows it to successful, readable text.
 */
#include "Platform/Tool.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

#include <unistd.h>

namespace nelm {
namespace {

constexpr int pollMilliseconds = 30;
constexpr int terminationGraceMilliseconds = 200;

QProcessEnvironment environmentOf(const Tool& tool) {
    // Starts out empty, so the caller's variables get through only when listed, and a listed one
    // that is unset stays absent.
    QProcessEnvironment environment;
    environment.insert("LC_ALL", "C");
    environment.insert("LANG", "C");
    environment.insert("PATH", "/usr/bin:/bin:/usr/sbin:/sbin");
    for (const std::string& name : tool.inheritedVariables)
        if (qEnvironmentVariableIsSet(name.c_str()))
            environment.insert(QString::fromStdString(name), qEnvironmentVariable(name.c_str()));
    return environment;
}

bool start(QProcess& process, const Tool& tool) {
    QStringList arguments;
    for (const std::string& argument : tool.arguments)
        arguments.append(QString::fromStdString(argument));
    process.setProcessEnvironment(environmentOf(tool));
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own, so that what it starts can be ended with it.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(QString::fromStdString(tool.executable.native()), arguments);
    return process.waitForStarted();
}

// The excess is read and dropped: a tool would otherwise block on a full pipe until its time ran out.
void drain(QProcess& process, QByteArray& output) {
    // With 16,000 bytes held and 1,000 arriving, 384 are kept; at the limit, nothing more is.
    output += process.readAllStandardOutput().left(Tool::maximumOutputBytes - output.size());
}

void end(QProcess& process) {
    // The child's pid doubles as its group id, and the minus sign below addresses the whole group.
    // Read before any wait, because QProcess reports 0 once the child has finished.
    const auto group = static_cast<pid_t>(process.processId());
    ::kill(-group, SIGTERM);
    if (process.waitForFinished(terminationGraceMilliseconds))
        return;
    ::kill(-group, SIGKILL);
    process.waitForFinished();
}

} // namespace

std::optional<Tool::Outcome> runTool(const Tool& tool, std::stop_token stop) {
    QProcess process;
    if (stop.stop_requested() || !tool.executable.is_absolute() || !start(process, tool))
        return std::nullopt;

    const QDeadlineTimer deadline(tool.timeLimit);
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired() || stop.stop_requested()) {
            end(process);
            return std::nullopt;
        }
        // Returns early on exit, so this interval only bounds how late a stop or the deadline is
        // noticed.
        process.waitForFinished(pollMilliseconds);
        drain(process, output);
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return Tool::Outcome{process.exitCode(), output};
}

std::optional<QString> textOf(const std::optional<Tool::Outcome>& outcome) {
    if (!outcome || outcome->status != 0 || outcome->output.isEmpty() || !outcome->output.isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(outcome->output).trimmed();
}

} // namespace nelm
