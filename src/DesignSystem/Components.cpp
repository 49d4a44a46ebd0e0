/*
 * Composes the common parts of pages and sheets from stacks, texts and symbols, and chains layout
 * and colour modifiers onto them. No function here keeps state. Text that can change comes in as a
 * Value and is passed on to the view that shows it, while a plain QString is fixed once the view
 * is built.
 */
#include "DesignSystem/Components.h"

#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/ScrollView.h"
#include "DesignSystem/Layout/Stack.h"
#include "Models/Localized.h"

namespace nelm {

View Page(const Preferences& preferences, Views content) {
    // A function rather than a number, so that the preference can be read again after the page is
    // built. It holds a reference, so the preferences must outlive the page.
    const auto spacing = [&preferences] { return preferences.compactCards() ? 18 : 26; };
    return ScrollView(Column(spacing, std::move(content)).maxWidth(1250).padding(30).fillWidth(Align::center))
        .background(Palette::background);
}

View PageHeader(const QString& eyebrow, Value<QString> title, const QString& subtitle) {
    return Column(9, {
                         Text(eyebrow, Font(10).medium().monospaced().tracking(1.4), Palette::accent),
                         Text(std::move(title), Font(30).medium().tracking(-0.8), Palette::ink)
                             .accessibilityRole(QAccessible::Heading),
                         Text(subtitle, Font(13), Palette::secondary),
                     });
}

View Card(int padding, View content) {
    return content.fillWidth().padding(padding).rule(Qt::TopEdge).background(Palette::card);
}

View SectionTitle(const QString& title, const std::optional<QString>& subtitle) {
    // The spacer stands between the two texts and pushes the subtitle to the far edge. Without a
    // subtitle an empty View fills its place in the list.
    return Row(defaultSpacing, Align::baseline,
               {
                   Text(title, Font(17).semibold(), Palette::ink),
                   Spacer(),
                   subtitle ? Text(*subtitle, Font(11), Palette::secondary) : View(),
               });
}

View InfoNote(Value<QString> text, const QString& symbol) {
    return Label(std::move(text), symbol)
        .font(Font(12))
        .color(Palette::secondary)
        .fillWidth()
        .padding(14)
        .background(Palette::wash.opacity(0.6), 4);
}

View MessageNote(Value<std::optional<QString>> message) {
    // The builder gets the text out of its optional, so InfoNote needs no case for a missing
    // message.
    return WhenPresent(std::move(message), [](const QString& text) { return InfoNote(text, "info.circle"); });
}

View DetailLine(const QString& title, Value<QString> value) {
    // The title keeps its size, so a long value has to make do with the width that is left,
    // against the trailing edge.
    return Row(defaultSpacing, Align::top,
               {
                   Text(title).color(Palette::secondary).fixedSize(),
                   Spacer(),
                   Text(std::move(value)).textAlignment(Align::trailing),
               })
        .font(Font(13))
        .padding(0, 5);
}

View ModalHeader(const QString& title, Value<QString> subtitle) {
    return Column(8, {DemoBadge(), Text(title, Font(25).semibold()),
                      Text(std::move(subtitle), Font(13), Palette::secondary)});
}

View RiskBadge(Risk risk) {
    // Both arrays are indexed by the number of the enumerator, so their order must follow that of
    // Risk: the value 1 takes "eye" and Palette::secondary. A fourth risk needs an entry in each,
    // as at() throws for an index past the end.
    constexpr std::array symbols{"checkmark.circle", "eye", "lock"};
    constexpr std::array colors{Palette::green, Palette::secondary, Palette::accent};
    const auto index = static_cast<std::size_t>(risk);
    return Label(rawValue(risk), symbols.at(index))
        .font(Font(10).medium())
        .color(colors.at(index))
        .padding(8, 5)
        .background(Palette::wash, fullyRounded)
        .fixedSize();
}

View DemoBadge() {
    return Label(tr("Dades de demostració"), "circle.dotted")
        .font(Font(11).medium())
        .color(Palette::secondary)
        .padding(10, 6)
        .background(Palette::wash, 3)
        .fixedSize();
}

View EmptyState(const QString& title, const QString& symbol, const std::optional<QString>& description) {
    // As in SectionTitle, an absent description becomes an empty View.
    return Column(10, Align::center,
                  {
                      Symbol(symbol, 32, Palette::secondary),
                      Text(title, Font(17).semibold()),
                      description ? Text(*description, Font(13), Palette::secondary) : View(),
                  })
        .textAlignment(Align::center)
        .fillWidth(Align::center)
        .padding(20, 30);
}

} // namespace nelm
