#include "Models/Display.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(Display, WritesSizesInDecimalUnits) {
    const std::pair<Bytes, const char*> cases[] = {
        {0, "0 B"},
        {999, "999 bytes"},
        {1000, "1 kB"},
        {999'999, "1 MB"},
        {1'540'000, "1,5 MB"},
        {2'254'000'000, "2,25 GB"},
        {5'000'000'000'000'000, "5.000 TB"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(Display::bytes(count), text);
}

TEST(Display, WritesDatesInCatalanWithoutTheYear) {
    const auto local = [](int month) {
        return Date(Seconds(QDateTime(QDate(2024, month, 3), QTime(9, 5)).toSecsSinceEpoch()));
    };
    EXPECT_EQ(Display::date(local(3)), "3 de març, a les 9:05");
    EXPECT_EQ(Display::date(local(4)), "3 d’abril, a les 9:05");
}

} // namespace
} // namespace nelm
