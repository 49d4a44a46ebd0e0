// The desktop's colour scheme and animation setting, followed live through its portal.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QProperty>

namespace nelm {

// A QObject, because a D-Bus signal can only reach a named slot.
class SystemAppearance : public QObject {
    Q_OBJECT

public:
    // Make it before the application sets a palette: the platform's holds until the portal says otherwise.
    explicit SystemAppearance(QDBusConnection bus = QDBusConnection::sessionBus());

    // Both are observable.
    bool isDark() const { return isDark_; }
    bool reducedMotion() const { return reducedMotion_; }

private Q_SLOTS:
    void apply(const QString& group, const QString& key, const QDBusVariant& setting);

private:
    void applyColorScheme(uint scheme);

    bool darkByDefault_;
    QProperty<bool> isDark_;
    QProperty<bool> reducedMotion_{false};
};

} // namespace nelm
