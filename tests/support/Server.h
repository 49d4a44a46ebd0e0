// A program that serves until it is told to end, and whose first line says where.
#pragma once

#include "support/Waiting.h"

#include <QProcess>

#include <stdexcept>

namespace nelm {

class Server {
public:
    Server(const QString& program, const QStringList& arguments) {
        process_.start(program, arguments);
        if (waitUntil([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }))
            address_ = process_.readLine().trimmed();
        if (address_.isEmpty())
            throw std::runtime_error(program.toStdString() +
                                     " did not start: " + process_.readAllStandardError().toStdString());
    }
    ~Server() {
        process_.terminate();
        process_.waitForFinished();
    }

    const QByteArray& address() const { return address_; }

private:
    QProcess process_;
    QByteArray address_;
};

} // namespace nelm
