/*
 * Lays out the main window: a sidebar with the sections, a top bar, and the content of either the
 * demonstration or the live mode. Rows and buttons write to the navigation, and titles, highlights
 * and content follow its selection. The mode is held by the live session, and switching it
 * exchanges the whole content.
 */
#include "Views/RootView.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/Layout/SplitView.h"
#include "DesignSystem/NelmMark.h"
#include "Views/DemoViews/DemoScreen.h"
#include "Views/LiveViews/LiveSectionView.h"

namespace nelm {
namespace {

constexpr Extent sidebarWidths{.minimum = 205, .ideal = 215, .maximum = 235};
// Compared with the sidebar's height: at 639 it is compact, at 640 it isn't.
constexpr int compactBelowHeight = 640;

View sectionMarker(const Environment& env, Section section) {
    // Work is shown on the cleanup row alone, whichever section started it. The demonstration has
    // its own session, so the mode decides which one is asked.
    const auto working = [=] {
        const bool busy = env.live.isDemo() ? env.session.phase() == ScanPhase::scanning : env.live.isBusy();
        return section == Section::cleanup && busy;
    };
    // Counts from one, with two digits: a section whose value is 2 gets "03". The headers of
    // LiveStorage and LiveHistory write their numbers out by hand, so reordering the sections
    // affects them too.
    const QString number = QString::asprintf("%02d", static_cast<int>(section) + 1);
    // The spinner takes the number's place. In live mode the home section has no number.
    return When(working, Spinner(12),
                When([=] { return env.live.isDemo() || section != Section::home; },
                     Text(number, Font(9).monospaced(), Palette::secondary).accessibilityHidden()));
}

View sectionRow(const Environment& env, Section section) {
    const auto selected = [=] { return env.navigation.selection() == section; };
    // An unselected row keeps a transparent bar of the same width, so its label doesn't shift when
    // it is selected.
    const View label = Row(12, {
        When(selected, Rectangle(Palette::accent), Rectangle(Palette::clear)).width(2),
        Symbol(symbol(section)).font(Font(14)).width(20),
        Text(rawValue(section), [=] { return selected() ? Font(13).semibold() : Font(13); }).fixedSize(),
        Spacer(4),
        sectionMarker(env, section),
    }).padding(QMargins(0, 0, 14, 0)).height(39)
        .color([=] { return selected() ? Palette::accent : Palette::ink; })
        .background([=] { return selected() ? Palette::wash : Palette::clear; });

    return PlainButton(label, [=] {
        // Choosing a section by hand ends a guided review.
        env.navigation.setGuidedReview(false);
        env.navigation.setSelection(section);
    }).accessibilitySelected(selected);
}

// The mode can't be switched while work is running. The button's title names the mode it leads to,
// not the current one.
View footer(const Environment& env, const Value<bool>& compact, const Action& openSettings) {
    const auto modeTitle = [=] {
        return env.live.isDemo() ? tr("Torna a les dades reals") : tr("Obre la demostració");
    };
    return Column(16, {
        When([=] { return !compact(); }, Group({
            Text(tr("Una mica de cura.\nMés espai per a tu."), Font(11), Palette::secondary).lineSpacing(4),
            Divider(),
        })),
        PlainButton(Label(tr("Configuració"), "gearshape").font(Font(12)).fillWidth().padding(0, 5),
                    openSettings),
        PlainButton(Text(modeTitle, Font(11), Palette::accent),
                    [=] { env.live.setIsDemo(!env.live.isDemo()); })
            .disabled([=] { return env.isBusy(); }),
        Text(tr("nelm 0.3.2 · Desenvolupament"), Font(9).monospaced(), Palette::secondary),
    }).padding(24);
}

// compact is a function of the measured size, evaluated again as the window is resized. A low
// sidebar halves the space above the name, from 28 to 14, and drops the motto, leaving room for
// the section rows.
View sidebar(const Environment& env, const Action& openSettings) {
    return Measured([=](const QProperty<QSize>& size) {
        const auto compact = [&size] { return size.value().height() < compactBelowHeight; };
        return Column(0, {
            Row(9, {
                NelmMark(false).frame(37, 45),
                Text("nelm", Font(32).medium().tracking(-1.5)),
            }).padding([=] { return QMargins(22, compact() ? 14 : 28, 22, 24); }),
            Text(tr("EL TEU MAC, AMB CRITERI"), Font(8).medium().monospaced().tracking(1), Palette::secondary)
                .padding(QMargins(25, 0, 25, 20)),
            Column(3, {
                ForEach(allCases<Section>(), [=](Section section) { return sectionRow(env, section); }),
            }).padding(12, 0),
            Spacer(12),
            footer(env, compact, openSettings),
        });
    }).background(Palette::sidebar);
}

// The way back to the report appears only in live mode and away from home. The right-hand label
// always tells which kind of data is on screen.
View topBar(const Environment& env) {
    return Row(12, {
        When([=] { return !env.live.isDemo() && env.navigation.selection() != Section::home; },
             BorderlessButton(tr("Torna a l’informe"), [=] { env.navigation.setSelection(Section::home); })),
        Text([=] { return rawValue(env.navigation.selection()); }, Font(11).medium(), Palette::secondary),
        Spacer(),
        When([=] { return env.live.isDemo(); },
             DemoBadge(),
             Label(tr("Dades reals · accions amb confirmació"), "lock.shield").color(Palette::accent)),
    }).font(Font(11)).padding(30, 0).height(47).rule(Qt::BottomEdge);
}

} // namespace

// The demonstration gets a new screen for each section from here. The live view is given no
// section: it follows the navigation itself, which lets its state outlast a change of section.
View RootView(const Environment& env, Action openSettings) {
    return SplitView(sidebarWidths, sidebar(env, openSettings), Column(0, {
        topBar(env),
        When([=] { return env.live.isDemo(); },
             With([=] { return env.navigation.selection(); },
                  [=](Section section) { return DemoScreen(env, section); }),
             LiveSectionView(env)),
    }));
}

} // namespace nelm
