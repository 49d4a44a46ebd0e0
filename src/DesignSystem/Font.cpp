#include "DesignSystem/Font.h"

#include <QStringList>

namespace nelm {

QFont Font::resolved() const {
    QFont font(QStringList{monospaced_ ? "JetBrains Mono" : "Inter"});
    font.setStyleHint(monospaced_ ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(size_);
    font.setWeight(weight_);
    // Full hinting would round every advance, which spaces small sizes unevenly.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (tracking_ != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking_);
    return font;
}

} // namespace nelm
