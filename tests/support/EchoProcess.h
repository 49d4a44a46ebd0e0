// A real process that runs for as long as this object lives.
#pragma once

#include "support/TemporaryFolder.h"

#include <QProcess>

#include <stdexcept>

namespace nelm {

class EchoProcess {
public:
    // The program must copy its input to its output; its first answer proves that it is up.
    explicit EchoProcess(const Path& program, const QStringList& arguments = {}, const Path& folder = {}) {
        process_.setWorkingDirectory(QString::fromStdString(folder));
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
