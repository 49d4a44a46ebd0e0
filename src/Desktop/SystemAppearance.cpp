#include "Desktop/SystemAppearance.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QPalette>

namespace nelm {
namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto settingsInterface = "org.freedesktop.portal.Settings";

constexpr auto commonGroup = "org.freedesktop.appearance";
constexpr auto gnomeGroup = "org.gnome.desktop.interface";
constexpr auto kdeGroup = "org.kde.kdeglobals.KDE";

constexpr uint prefersDark = 1;
constexpr uint prefersLight = 2;

bool platformPaletteIsDark() {
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// The portal repeats a group for each of its backends, and this desktop's own comes first.
QMap<QString, QVariantMap> firstOfEachGroup(const QDBusArgument& answer) {
    QMap<QString, QVariantMap> groups;
    answer.beginMap();
    while (!answer.atEnd()) {
        QString group;
        QVariantMap settings;
        answer.beginMapEntry();
        answer >> group >> settings;
        answer.endMapEntry();
        if (!groups.contains(group))
            groups.insert(group, settings);
    }
    answer.endMap();
    return groups;
}

} // namespace

SystemAppearance::SystemAppearance(QDBusConnection bus)
    : darkByDefault_(platformPaletteIsDark()), isDark_(darkByDefault_) {
    if (!bus.isConnected())
        return;
    // The slot is looked up by its text, which fails while this type has no registered name.
    qRegisterMetaType<QDBusVariant>();
    // Naming the sender would make Qt wait for the bus to say who owns that name.
    bus.connect({}, portalPath, settingsInterface, "SettingChanged", this,
                SLOT(apply(QString, QString, QDBusVariant)));

    auto request = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "ReadAll");
    request << QStringList{commonGroup, gnomeGroup, kdeGroup};
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(request), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer] {
        answer->deleteLater();
        if (answer->reply().signature() != "a{sa{sv}}")
            return;
        const auto groups = firstOfEachGroup(answer->reply().arguments().constFirst().value<QDBusArgument>());
        for (const auto& [group, settings] : groups.asKeyValueRange())
            for (const auto& [key, value] : settings.asKeyValueRange())
                apply(group, key, QDBusVariant(value));
    });
}

void SystemAppearance::apply(const QString& group, const QString& key, const QDBusVariant& setting) {
    const QVariant value = setting.variant();
    if (group == commonGroup && key == "color-scheme")
        applyColorScheme(value.toUInt());
    else if (group == gnomeGroup && key == "enable-animations")
        reducedMotion_ = !value.toBool();
    else if (group == kdeGroup && key == "AnimationDurationFactor")
        reducedMotion_ = value.toString() == "0";
}

void SystemAppearance::applyColorScheme(uint scheme) {
    // A desktop that has asked for dark goes back to light by stating no preference.
    if (scheme == prefersDark)
        darkByDefault_ = false;
    isDark_ = scheme == prefersDark || (scheme != prefersLight && darkByDefault_);
}

} // namespace nelm
