// One of the desktop's services on a message bus of its own, answering only when the test says so.
#pragma once

#include "support/TemporaryFolder.h"
#include "support/Waiting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>

namespace nelm {

// Starts a private bus daemon with its socket in folder_ and joins it twice: callers use `client`,
// and this object answers on server_. Calls queue up in order of arrival until a test takes one
// with nextCall() and replies through send(). The connection names are fixed, so only one instance
// may live at a time.
class DesktopService : public QDBusVirtualObject {
public:
    DesktopService(const QString& name, const QString& path) {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address",
                                      QString("--address=unix:dir=") + folder_.path().c_str()});
        daemon_.waitForReadyRead();
        const QString address = daemon_.readLine().trimmed();
        client = QDBusConnection::connectToBus(address, "client");
        server_ = QDBusConnection::connectToBus(address, "server");
        if (!server_.registerVirtualObject(path, this) || !server_.registerService(name))
            throw std::runtime_error("no message bus");
    }
    ~DesktopService() override {
        QDBusConnection::disconnectFromBus(client.name());
        QDBusConnection::disconnectFromBus(server_.name());
        daemon_.terminate();
        daemon_.waitForFinished();
    }

    QDBusMessage nextCall() {
        // An invalid message means that no call came in time.
        return waitUntil([&] { return !calls_.isEmpty(); }) ? calls_.takeFirst() : QDBusMessage();
    }
    void send(const QDBusMessage& message) { server_.send(message); }

    QDBusConnection client{QString()};

private:
    QString introspect(const QString&) const override { return {}; }
    // The call is stored on this object's own thread, whichever one delivers it. Returning true
    // marks it as handled, so Qt sends no error reply and the caller waits for send().
    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        QMetaObject::invokeMethod(this, [this, call] { calls_ << call; });
        return true;
    }

    TemporaryFolder folder_;
    QProcess daemon_;
    QDBusConnection server_{QString()};
    QList<QDBusMessage> calls_;
};

} // namespace nelm
