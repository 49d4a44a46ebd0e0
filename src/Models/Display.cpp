#include "Models/Display.h"

#include "Platform/Utf8.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace nelm::Display {
namespace {

const QLocale& catalan() {
    static const QLocale locale(QLocale::Catalan, QLocale::Spain);
    return locale;
}

// What Unicode lets a renderer draw as nothing, but for the joiners, which real names use.
bool isInvisible(char32_t character) {
    static constexpr std::pair<char32_t, char32_t> ranges[]{
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},  {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200B},   {0x200E, 0x200F},  {0x202A, 0x202E}, {0x2060, 0x206F},
        {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},  {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFC},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF}};
    return std::ranges::any_of(
        ranges, [=](const auto& range) { return character >= range.first && character <= range.second; });
}

bool isVariationSelector(char32_t character) {
    return (character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF);
}

constexpr char32_t emojiPresentation = 0xFE0F;
constexpr char32_t keycap = 0x20E3;
constexpr char32_t blackFlag = 0x1F3F4;
constexpr char32_t cancelTag = 0xE007F;

// After an emoji or an ideograph, a variation selector is seen: it chooses the shape. So is the one of a
// keycap, "1️⃣", and of the few emoji that Unicode files as punctuation or letters, "‼️" or "ℹ️".
bool selectsVariant(const QList<uint>& text, qsizetype at) {
    if (!isVariationSelector(text[at]) || at == 0)
        return false;
    const char32_t base = text[at - 1];
    if (QChar::isSymbol(base) || QChar::script(base) == QChar::Script_Han)
        return true;
    if (text[at] != emojiPresentation)
        return false;
    if (std::u32string_view(U"0123456789#*").find(base) != std::u32string_view::npos)
        return at + 1 < text.size() && text[at + 1] == keycap;
    return std::u32string_view(U"\u203C\u2049\u2139\u3030\u303D").find(base) != std::u32string_view::npos;
}

// Where the tags after a black flag end, when with the cancel tag they spell a subdivision's code, as
// England's "gbeng" does: two letters, then one to four letters or digits. Else the flag itself, for any
// other run of tags is text that nobody sees.
qsizetype flagEnd(const QList<uint>& text, qsizetype flag) {
    constexpr qsizetype shortestCode = 3;
    constexpr qsizetype longestCode = 6;
    const auto isTagLetter = [](char32_t character) { return character >= 0xE0061 && character <= 0xE007A; };
    const auto isTagDigit = [](char32_t character) { return character >= 0xE0030 && character <= 0xE0039; };
    qsizetype end = flag + 1;
    for (qsizetype place = 0; end < text.size() && place < longestCode; ++end, ++place)
        if (!isTagLetter(text[end]) && (place < 2 || !isTagDigit(text[end])))
            break;
    const qsizetype length = end - flag - 1;
    return length >= shortestCode && end < text.size() && text[end] == cancelTag ? end + 1 : flag;
}

} // namespace

QString bytes(Bytes count) {
    if (count == 0)
        return "0 B";
    if (count == 1)
        return "1 byte";

    struct Unit {
        const char* label;
        double steps; // per unit, after rounding
    };
    static constexpr std::array<Unit, 5> units{
        {{"bytes", 1}, {"kB", 1}, {"MB", 10}, {"GB", 100}, {"TB", 100}}};
    auto amount = static_cast<double>(count);
    for (const Unit* unit = units.data();; ++unit, amount /= 1000) {
        // Rounding comes first, so that 999,999 bytes read "1 MB" and not "1.000 kB".
        const double rounded = std::round(amount * unit->steps) / unit->steps;
        if (std::abs(rounded) < 1000 || unit == &units.back())
            return catalan().toString(rounded, 'f', QLocale::FloatingPointShortest) + ' ' + unit->label;
    }
}

QString date(Date moment) {
    // A file system can hold dates that no calendar does.
    constexpr double farthestSeconds = 250'000'000'000;
    const double seconds = std::clamp(moment.time_since_epoch().count(), -farthestSeconds, farthestSeconds);
    const auto local = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(seconds)));
    return catalan().toString(local, u"d MMMM', a les 'H:mm");
}

QString path(const Path& url) {
    return Utf8::decode(url.native());
}

QString oneLine(const QString& name) {
    const QList<uint> characters = name.toUcs4();
    QString shown;
    qsizetype flag = 0; // the end of a flag's tags, which are seen
    for (qsizetype at = 0; at < characters.size(); ++at) {
        const char32_t character = characters[at];
        if (character == blackFlag)
            flag = flagEnd(characters, at);
        if (character == '\n' || character == QChar::LineSeparator || character == QChar::ParagraphSeparator)
            shown += u'↵';
        else if (QChar::category(character) == QChar::Other_Control ||
                 (isInvisible(character) && at >= flag && !selectsVariant(characters, at)))
            shown += QChar::ReplacementCharacter;
        else
            shown += QChar::fromUcs4(character);
    }
    return shown;
}

QString oneLine(const Path& url) {
    return oneLine(path(url));
}

} // namespace nelm::Display
