// A real process that runs for as long as this object lives.
#pragma once

#include "support/TemporaryFolder.h"

#include <QProcess>

#include <optional>
#include <stdexcept>

#include <grp.h>
#include <unistd.h>

namespace nelm {

class EchoProcess {
public:
    // The program must copy its input to its output; its first answer proves that it is up. Under root it
    // may run as another account.
    explicit EchoProcess(const Path& program, const QStringList& arguments = {}, const Path& folder = {},
                         std::optional<uid_t> account = std::nullopt) {
        process_.setWorkingDirectory(QString::fromStdString(folder));
        if (account)
            process_.setChildProcessModifier([account = *account] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(account) != 0 || ::setuid(account) != 0)
                    ::_exit(127);
            });
        process_.start(QString::fromStdString(program), arguments);
        process_.write("ready\n");
        if (!process_.waitForReadyRead())
            throw std::runtime_error("no answer from " + program.native());
    }
    ~EchoProcess() {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

    qint64 pid() const { return process_.processId(); }

private:
    QProcess process_;
};

} // namespace nelm
