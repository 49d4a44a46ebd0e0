/*
 * Stacks a caption, the value with its detail, a bar that appears only for a known fraction, and a
 * note into one ruled column, handing the metric's values on to the views that show them.
 */
#include "DesignSystem/MetricCard.h"

#include "DesignSystem/Controls/Progress.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/Stack.h"

namespace nelm {

View MetricCard(const Metric& metric) {
    // Copied out of the metric, because the closures below may still run after this call has
    // returned.
    const auto fraction = metric.fraction;
    const View caption = Row({Text(metric.title, Font(11).medium()), Spacer(), Symbol(metric.symbol)});
    const View value = Text(metric.value, Font(28).medium());
    const View detail = Text(metric.detail, Font(10), Palette::secondary);
    // Zero only stands in for a missing fraction, in which case the condition below leaves the bar
    // out.
    const View bar = ProgressBar([fraction] { return fraction().value_or(0); })
                         .accessibilityLabel(metric.title)
                         .accessibilityValue(metric.value);
    const Views lines{
        caption.color(Palette::secondary),
        Column(4, {value, detail}),
        When([fraction] { return fraction().has_value(); }, bar),
        Text(metric.note, Font(10), Palette::secondary),
    };
    return Column(12, lines).fillWidth().padding(0, 17).rule(Qt::TopEdge | Qt::BottomEdge);
}

} // namespace nelm
