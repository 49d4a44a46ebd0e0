// One quantity over time, as a line with the area below it filled.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/View.h"

namespace nelm {

struct ChartPoint {
    double x = 0;
    std::optional<double> y; // a gap without it

    bool operator==(const ChartPoint&) const = default;
};

struct ChartData {
    std::vector<ChartPoint> points; // by rising x
    double stride = 1;              // the x axis is labelled at each multiple
    std::optional<double> maximum;  // of the y axis, which starts at 0; fitted to the points without it
    QString unit;                   // the y axis's title

    bool operator==(const ChartData&) const = default;
};

// The x of the point under the pointer, which gets a rule and an annotation.
struct ChartSelection {
    Binding<std::optional<double>> x;
    std::function<QString(double y)> annotation;
};

struct ChartOptions {
    enum class Fill { flat, gradient };

    std::function<QString(double x)> label;
    Fill fill = Fill::flat;
    double lineWidth = 2;
    std::optional<ChartSelection> selection;
};

// Fills the frame it is given. New data is drawn in place.
View Chart(Value<ChartData> data, ChartOptions options);

} // namespace nelm
