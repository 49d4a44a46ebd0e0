/*
 * Plays the desktop portal to see how the dark and reduced motion settings follow it, and how the
 * palette decides when there is no portal. The first test answers the initial request by hand and
 * then sends change signals. Replies and signals arrive through the event loop, so their effects
 * are awaited with waitUntil().
 */
#include "Desktop/SystemAppearance.h"

#include "support/interface/DesktopService.h"

#include <QDBusArgument>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(SystemAppearance, FollowsThePortalWithoutWaitingForIt) {
    constexpr auto path = "/org/freedesktop/portal/desktop";
    DesktopService portal("org.freedesktop.portal.Desktop", path);
    const auto change = [&](const QString& group, const QString& key, const QVariant& value) {
        portal.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                    << group << key << QVariant::fromValue(QDBusVariant(value)));
    };
    const SystemAppearance appearance(portal.client);
    // The binding is evaluated again when isDark() reports a change, so this checks the
    // notification as well as the value.
    const QProperty<bool> dark([&] { return appearance.isDark(); });

    // The last group is the answer of another desktop's backend.
    const std::pair<QString, QVariantMap> groups[]{
        {"org.freedesktop.appearance", {{"color-scheme", 1U}}},
        {"org.gnome.desktop.interface", {{"enable-animations", false}}},
        {"org.freedesktop.appearance", {{"color-scheme", 2U}}},
    };
    // Written entry by entry because one group occurs twice, which a QMap couldn't hold. Dark is
    // expected below, so the first color-scheme, 1, must win over the later 2.
    QDBusArgument settings;
    settings.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QVariantMap>());
    for (const auto& [group, values] : groups) {
        settings.beginMapEntry();
        settings << group << values;
        settings.endMapEntry();
    }
    settings.endMap();
    // The object already exists while its request is still unanswered, so its constructor can't
    // have waited for the reply.
    const QDBusMessage call = portal.nextCall();
    ASSERT_EQ(call.member(), "ReadAll");
    portal.send(call.createReply(QVariant::fromValue(settings)));
    EXPECT_TRUE(waitUntil([&] { return dark.value() && appearance.reducedMotion(); }));

    change("org.freedesktop.appearance", "color-scheme", 0U);
    EXPECT_TRUE(waitUntil([&] { return !dark.value(); }));
    // The factor comes as a string. Being above zero it ends the reduced motion that
    // enable-animations had set to true.
    change("org.kde.kdeglobals.KDE", "AnimationDurationFactor", "0.5");
    EXPECT_TRUE(waitUntil([&] { return !appearance.reducedMotion(); }));
}

TEST(SystemAppearance, WithoutAPortalKeepsThePaletteOfTheStart) {
    const QPalette former = QGuiApplication::palette();
    QGuiApplication::setPalette(QPalette(Qt::black));
    const SystemAppearance startedDark;
    QGuiApplication::setPalette(QPalette(Qt::white));
    const SystemAppearance startedLight;

    EXPECT_TRUE(startedDark.isDark());
    EXPECT_FALSE(startedLight.isDark());
    // The palette belongs to the whole application, so later tests would otherwise inherit the
    // white one.
    QGuiApplication::setPalette(former);
}

} // namespace
} // namespace nelm
