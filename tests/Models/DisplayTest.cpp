/*
 * Pins down, as exact strings, how Display writes byte counts, dates and names for the reader.
 * Sizes and dates are compared with the Catalan text that they must give. Names go through oneLine
 * twice over: one table holds those whose hidden characters must be replaced, the other those that
 * must come back unchanged.
 */
#include "Models/Display.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(Display, WritesSizesInDecimalUnits) {
    // The unit is chosen after rounding, so 999'999 gives "1 MB" and not "1.000 kB". Decimals
    // depend on the unit: 1'540'000 keeps one, "1,5 MB", and 2'254'000'000 keeps two, "2,25 GB".
    // TB is still used at thousands of them.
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
    // Built from local time, so that 9:05 is expected whatever time zone the test runs in.
    const auto local = [](int month) {
        return Date(Seconds(QDateTime(QDate(2024, month, 3), QTime(9, 5)).toSecsSinceEpoch()));
    };
    // "de" is shortened before a month that begins with a vowel, hence "d’abril".
    EXPECT_EQ(Display::date(local(3)), "3 de març, a les 9:05");
    EXPECT_EQ(Display::date(local(4)), "3 d’abril, a les 9:05");
}

TEST(Display, MarksWhatWouldMakeANameReadAsAnother) {
    // Each hidden character gets a mark of its own, so four in a row give four. Line breaks,
    // U+2028 and U+2029 included, become "↵" instead, while a tab is marked like the rest.
    const std::pair<Path, const char*> cases[] = {
        {"factura\u202Efdp\u202C.odt", "factura�fdp�.odt"},
        {"a\u2067b\u2069\u200F\u061C", "a�b���"},
        {"te\u200Bsi\u00AD\u2060\u3164\U000E0041.txt", "te�si����.txt"},
        {"\uFEFFtesi\uFE0F", "�tesi�"},
        {"a\nb\u2028c\u2029d\te", "a↵b↵c↵d�e"},
        // Selectors and tags that make no emoji.
        {"1\uFE0F cançons", "1� cançons"},
        {"a\uFE0F\u20E3 #\uFE0E\u20E3", "a�⃣ #�⃣"},
        {"\U0001F3F4\U000E0067\U000E0062 \U0001F3F4\U000E007F", "\U0001F3F4�� \U0001F3F4�"},
        {"x\U000E0067\U000E0062\U000E007F", "x���"},
        {"\U0001F3F4\U000E0073\U000E0063\U000E0074\U000E007F\U000E0041",
         "\U0001F3F4\U000E0073\U000E0063\U000E0074\U000E007F�"},
        // Tags after a black flag that are no subdivision's code: ".exe", too short, too long, a capital,
        // a digit among the first two.
        {"report\U0001F3F4\U000E002E\U000E0065\U000E0078\U000E0065\U000E007F.pdf",
         "report\U0001F3F4�����.pdf"},
        {"\U0001F3F4\U000E0067\U000E0062\U000E007F", "\U0001F3F4���"},
        {"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E006C\U000E0061\U000E007F",
         "\U0001F3F4��������"},
        {"\U0001F3F4\U000E0067\U000E0042\U000E0065\U000E007F", "\U0001F3F4����"},
        {"\U0001F3F4\U000E0067\U000E0031\U000E0065\U000E007F", "\U0001F3F4����"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(Display::oneLine(name), text);
    // The same joiners, selectors and tags stay where they belong to the writing or form an emoji.
    // Flag codes of three to five characters pass, with digits allowed after the first two, as in
    // "cn11".
    for (const char* name : {"نامه\u200Cها \u0600١٢", "שָׁלוֹם.txt", "👩\u200D💻 ❤\uFE0F", "葛\U000E0100",
                             "o\u0300", "1\uFE0F\u20E3 cançons #\uFE0F\u20E3*\uFE0F\u20E3", "‼\uFE0F ℹ\uFE0F",
                             "\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F.mp3",
                             "\U0001F3F4\U000E0063\U000E006E\U000E0031\U000E0031\U000E007F"})
        EXPECT_EQ(Display::oneLine(Path(name)), name);
}

} // namespace
} // namespace nelm
