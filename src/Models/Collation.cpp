#include "Models/Collation.h"

#include <QCollator>

namespace nelm::Collation {
namespace {

QCollator standardCollator() {
    // In the C locale a collator ignores numeric mode and puts accented letters last.
    const QLocale locale = QLocale().collation();
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::Catalan, QLocale::Spain) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

QString composed(const QString& text) {
    // Below the first combining accent there is nothing to compose, and a search asks for every item.
    const bool isPlain = std::ranges::all_of(text, [](QChar letter) { return letter.unicode() < 0x300; });
    return isPlain ? text : text.normalized(QString::NormalizationForm_C);
}

} // namespace

bool precedes(const QString& first, const QString& second) {
    // A collator is costly to make and cannot be shared between threads.
    thread_local const QCollator collator = standardCollator();
    return collator.compare(first, second) < 0;
}

bool contains(const QString& text, const QString& search) {
    return search.isEmpty() || composed(text).contains(composed(search), Qt::CaseInsensitive);
}

} // namespace nelm::Collation
