/*
 * Renders a chart in a real window and judges it by its pixels, counting the separate pieces of
 * line from left to right.
 */
#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/Layout/ViewHost.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace nelm {
namespace {

class ShownChart : public testing::Test {
protected:
    ShownChart() {
        host_.resize(400, 200);
        host_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }

    void show(const std::vector<std::optional<double>>& readings) {
        ChartData data;
        // The position becomes x, and an absent reading still takes one: 5, none, 6 lie at 0, 1
        // and 2.
        for (const auto& reading : readings)
            data.points.push_back({static_cast<double>(data.points.size()), reading});
        data_ = data;
    }

    // How many separate stretches of line lie across the chart.
    int stretches() {
        Update::flush();
        QApplication::processEvents();
        const QImage image = host_.grab().toImage();
        int count = 0;
        bool inside = false;
        for (int x = 0; x < image.width(); ++x) {
            bool drawn = false;
            for (int y = 0; y < image.height(); ++y)
                drawn |= image.pixelColor(x, y) == Palette::accent.resolved();
            // Counts a column with line only when the one before had none.
            count += drawn && !inside;
            inside = drawn;
        }
        return count;
    }

    // Declared before the host, whose chart observes it, and so destroyed after it.
    QProperty<ChartData> data_;
    ViewHost host_{Chart(data_, {.label = [](double x) { return QString::number(x); }, .lineWidth = 4})};
};

TEST_F(ShownChart, AbsentReadingsLeaveGapsAsTheDataChanges) {
    EXPECT_EQ(stretches(), 0);
    show({5, 6, std::nullopt, 700, std::nullopt, 5, 6});
    // The single reading between two gaps must show as well: 5 and 6, then 700, then 5 and 6
    // again.
    EXPECT_EQ(stretches(), 3);
    show({5, 6, 7});
    EXPECT_EQ(stretches(), 1);
    show({std::nullopt});
    EXPECT_EQ(stretches(), 0);
}

TEST_F(ShownChart, TheLineFollowsTheAppearance) {
    show({5, 6, 7});
    ASSERT_EQ(stretches(), 1);
    Palette::setDark(!Palette::isDark());
    EXPECT_EQ(stretches(), 1);
    // The appearance is global, so it is put back for later tests.
    Palette::setDark(!Palette::isDark());
}

} // namespace
} // namespace nelm
