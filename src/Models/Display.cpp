#include "Models/Display.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace nelm::Display {
namespace {

const QLocale& catalan() {
    static const QLocale locale(QLocale::Catalan, QLocale::Spain);
    return locale;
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
    return QString::fromStdString(url.native());
}

QString oneLine(QString name) {
    for (QChar& character : name) {
        if (character == '\n' || character == QChar::LineSeparator)
            character = u'↵';
        else if (character.category() == QChar::Other_Control)
            character = QChar::ReplacementCharacter;
    }
    return name;
}

QString oneLine(const Path& url) {
    return oneLine(path(url));
}

} // namespace nelm::Display
