#include "DesignSystem/MetricCard.h"

#include "DesignSystem/Controls/Progress.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/Stack.h"

namespace nelm {

View MetricCard(const Metric& metric) {
    const auto fraction = metric.fraction;
    return Column(12,
                  {
                      Row({Text(metric.title, Font(11).medium()), Spacer(), Symbol(metric.symbol)})
                          .color(Palette::secondary),
                      Column(4, {Text(metric.value, Font(28).medium()),
                                 Text(metric.detail, Font(10), Palette::secondary)}),
                      When([fraction] { return fraction().has_value(); },
                           ProgressBar([fraction] { return fraction().value_or(0); })
                               .accessibilityLabel(metric.title)
                               .accessibilityValue(metric.value)),
                      Text(metric.note, Font(10), Palette::secondary),
                  })
        .fillWidth()
        .padding(0, 17)
        .rule(Qt::TopEdge | Qt::BottomEdge);
}

} // namespace nelm
