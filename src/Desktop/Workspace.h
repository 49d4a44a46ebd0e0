// Hands things over to the desktop's own programs, without a shell and without waiting for them.
#pragma once

#include "Platform/Path.h"

#include <QDBusConnection>
#include <QString>

namespace nelm::Workspace {

// Selects the item in the file manager, else opens the folder that holds it.
void reveal(const Path& url, const QDBusConnection& bus = QDBusConnection::sessionBus());

// Shows a trashed item in the file manager's own Trash, which can restore it. Without one, reveals it.
void revealInTrash(const Path& url, const QDBusConnection& bus = QDBusConnection::sessionBus());

// Opens the pane that the address stands for, else the settings application. Ignores what is no address.
void openSettings(const QString& address);

void openActivityMonitor();

// False when that browser is not installed.
bool openBrowser(const QString& bundleID);

} // namespace nelm::Workspace
