// The interface's type: a size in points, a weight and a design.
#pragma once

#include <QFont>

namespace nelm {

// A small value type: a modifier returns a changed copy and leaves its source alone, so calls can
// be chained and the shared constants stay as they are.
class Font {
    // Ahead of its users, or Clang cannot evaluate them at compile time.
    template <typename T>
    constexpr Font with(T Font::*field, T value) const {
        Font changed = *this;
        changed.*field = value;
        return changed;
    }

public:
    constexpr explicit Font(int size = 13) : size_(size) {}

    // Only declared here, since a constant of the class's own type needs the class to be complete;
    // the values follow below it.
    static const Font largeTitle, title2, title3, headline, body, callout, caption;

    constexpr Font sized(int size) const { return with(&Font::size_, size); }
    constexpr Font light() const { return with(&Font::weight_, QFont::Light); }
    constexpr Font medium() const { return with(&Font::weight_, QFont::Medium); }
    constexpr Font semibold() const { return with(&Font::weight_, QFont::DemiBold); }
    constexpr Font monospaced() const { return with(&Font::monospaced_, true); }
    constexpr Font monospacedDigits() const { return with(&Font::monospacedDigits_, true); }
    constexpr Font tracking(double points) const { return with(&Font::tracking_, points); }

    int size() const { return size_; }
    // resolved() does not carry this flag into the QFont. Whoever lays out the text has to ask for
    // it and even out the digits, as Paragraph does.
    bool hasMonospacedDigits() const { return monospacedDigits_; }
    QFont resolved() const;

    bool operator==(const Font&) const = default;

private:
    int size_;
    QFont::Weight weight_ = QFont::Normal;
    bool monospaced_ = false;
    bool monospacedDigits_ = false;
    // Extra space after each character; at 0 the font's own spacing is left untouched.
    double tracking_ = 0;
};

inline constexpr Font Font::largeTitle{26};
inline constexpr Font Font::title2 = Font(17).medium();
inline constexpr Font Font::title3{15};
inline constexpr Font Font::headline = Font(13).semibold();
inline constexpr Font Font::body{13};
inline constexpr Font Font::callout{12};
inline constexpr Font Font::caption{10};

} // namespace nelm
