/*
 * Lays out and paints plain text with one QTextLayout per paragraph, and adds selecting and
 * copying where the context asks for it. A new text or font marks the paragraph as unshaped;
 * measuring and painting then call wrap, which breaks the lines for the width at hand and does
 * nothing if they already fit it. The layout holds the lines of the latest width only, so code
 * that depends on a width has to wrap first. SelectableParagraph moves the two ends of the
 * selection, and its base class paints them.
 */
#include "DesignSystem/Controls/Text.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Layout/Box.h"
#include "DesignSystem/Layout/Stack.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>

namespace nelm {
namespace {

// Below this a text gives way only after everything else in its row has.
constexpr int narrowestWrap = 48;

// Qt 6.4 cannot ask a font for its tabular figures, so narrow digits are padded on both sides instead.
QList<QTextLayout::FormatRange> digitPadding(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Half of what a digit lacks to be as wide as a zero, and 0 for other characters or past the
    // end. With a zero 8 wide and a one 5 wide, this is 1.5.
    const auto halfGap = [&](qsizetype index) {
        const bool isDigit = index < text.size() && text[index].isDigit();
        return isDigit ? (metrics.horizontalAdvance('0') - metrics.horizontalAdvance(text[index])) / 2 : 0;
    };
    QList<QTextLayout::FormatRange> ranges;
    for (int index = 0; index < text.size(); ++index) {
        QTextCharFormat format;
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // Letter spacing is added after a character, so each one carries its own right half and
        // the left half of its successor. In "11", with halves of 1.5, the first digit gets 3 and
        // the second 1.5. The font's own spacing is added in because the format replaces it.
        format.setFontLetterSpacing(font.letterSpacing() + halfGap(index) + halfGap(index + 1));
        ranges.append({index, 1, format});
    }
    return ranges;
}

// So that no line ends between a figure and its unit.
QString withUnitsAttached(QString text) {
    // Matches the space in "40 %" and "5 MB", but not in "5 Books", since the B must end its word.
    static const QRegularExpression gap(R"((?<=\d) (?=%|[kMGT]?B\b))");
    return text.replace(gap, QChar(QChar::Nbsp));
}

// Colour, font and text are observed, while alignment, line limit, line spacing and elision are
// taken from the context once, at construction.
class Paragraph : public Element {
public:
    Paragraph(const Context& context, const Value<QString>& text)
        : Element(context.parent), alignment_(context.textAlignment), lineLimit_(context.lineLimit),
          lineSpacing_(context.lineSpacing), elision_(context.elision) {
        semantics.role = QAccessible::StaticText;
        layout_.setCacheEnabled(true);
        observe(this, context.color, [this](Color color) {
            color_ = color;
            update();
        });
        observe(this, context.font, [this](const Font& font) {
            font_ = font;
            changed();
        });
        observe(this, text, [this, verbatim = context.selectable](const QString& current) {
            semantics.text = current;
            // Selectable text keeps its ordinary spaces, so that a copied part holds no no-break
            // spaces that the source did not have.
            shown_ = verbatim ? current : withUnitsAttached(current);
            changed();
        });
    }

    int baseline(int) override { return qRound(QFontMetricsF(font_.resolved()).ascent()); }

protected:
    void paint(QPainter& painter) override {
        // Measuring may have left the lines broken for another width, even the unbounded one.
        wrap(width());
        painter.setPen(color_.resolved());
        // The cursor may lie before the anchor when the selection was dragged backwards. Equal
        // ends give an empty range, which highlights nothing.
        QTextLayout::FormatRange selection{std::min(anchor_, cursor_), std::abs(cursor_ - anchor_)};
        selection.format.setBackground(Palette::accent.opacity(0.3).resolved());
        layout_.draw(&painter, {}, {selection});
    }

    QTextLayout layout_;
    int anchor_ = 0;
    int cursor_ = 0;

private:
    void changed() {
        shaped_ = false;
        // The old positions may lie beyond the end of the new text.
        anchor_ = cursor_ = 0;
        invalidate();
        update();
    }

    Extent measure() override {
        wrap(unbounded);
        double widest = 0;
        for (int index = 0; index < layout_.lineCount(); ++index)
            widest = std::max(widest, layout_.lineAt(index).naturalTextWidth());
        const int ideal = qCeil(widest) + 1;
        return {std::min(ideal, narrowestWrap), ideal, ideal};
    }

    int measureHeight(int width) override {
        wrap(width);
        return height_;
    }

    void wrap(int width) {
        if (shaped_ && width == wrappedAt_)
            return;
        QString text = shown_;
        // QTextLayout takes its text as one paragraph, in which a line separator forces a break.
        // With a limit of one line there must be no break, so a space stands in.
        text.replace('\n', lineLimit_ == 1 ? QChar(' ') : QChar(QChar::LineSeparator));
        breakLines(text, width);
        if (lineLimit_ > 0 && layout_.lineCount() > lineLimit_) {
            // Everything from the last permitted line on is joined and elided as one line. With a
            // limit of 2 and five lines, the first stays as it is and lines two to five become one
            // line with an ellipsis.
            const int last = layout_.lineAt(lineLimit_ - 1).textStart();
            const QString rest = text.mid(last).replace(QChar::LineSeparator, ' ');
            QString head = text.left(last);
            // The forced break keeps the elided part on its own line; without it, its first words
            // could move up into the line before.
            if (!head.isEmpty() && !head.endsWith(QChar::LineSeparator))
                head += QChar::LineSeparator;
            breakLines(head + QFontMetricsF(layout_.font()).elidedText(rest, elision_, width - 1), width);
        }
        wrappedAt_ = width;
    }

    void breakLines(const QString& text, int width) {
        // A new width alone only breaks the lines again. The flag is tested as well as the text,
        // because a new font needs new shaping even when the text is the same.
        if (!std::exchange(shaped_, true) || text != layout_.text()) {
            // Left to right whatever a file's name begins with: the alignment is the page's.
            QTextOption option;
            option.setTextDirection(Qt::LeftToRight);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            option.setUseDesignMetrics(true);
            layout_.setTextOption(option);
            layout_.setFont(font_.resolved());
            layout_.setText(text);
            layout_.setFormats(font_.hasMonospacedDigits() ? digitPadding(text, layout_.font())
                                                           : QList<QTextLayout::FormatRange>());
        }
        int y = 0;
        layout_.beginLayout();
        for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
            line.setLineWidth(width);
            const int room = width - qCeil(line.naturalTextWidth());
            line.setPosition({static_cast<double>(alignedOffset(alignment_, room)), static_cast<double>(y)});
            y += qCeil(line.ascent() + line.descent()) + lineSpacing_;
        }
        layout_.endLayout();
        // The last line has no spacing below it: three lines of 16 with a spacing of 4 bring y to
        // 60, and the height is 56.
        height_ = y - lineSpacing_;
    }

    Align alignment_;
    int lineLimit_;
    int lineSpacing_;
    Qt::TextElideMode elision_;
    QString shown_;
    Font font_;
    Color color_;
    bool shaped_ = false;
    int wrappedAt_ = 0;
    int height_ = 0;
};

class SelectableParagraph : public Paragraph {
public:
    SelectableParagraph(const Context& context, const Value<QString>& text) : Paragraph(context, text) {
        setFocusPolicy(Qt::ClickFocus);
        setCursor(Qt::IBeamCursor);
    }

private:
    int length() const { return static_cast<int>(layout_.text().size()); }

    // A point above the text falls in the first line, one in the gap between two lines in the
    // lower line, and one below the text at its very end.
    int positionAt(QPoint point) const {
        for (int index = 0; index < layout_.lineCount(); ++index)
            if (const QTextLine line = layout_.lineAt(index); point.y() <= line.rect().bottom())
                return line.xToCursor(point.x());
        return length();
    }

    void select(int anchor, int cursor) {
        anchor_ = anchor;
        cursor_ = cursor;
        update();
    }

    // All of an elided text is the whole text, not what is left of it on screen.
    QString selectedText() const {
        const int count = std::abs(cursor_ - anchor_);
        return count == length() ? semantics.text
                                 : layout_.text()
                                       .mid(std::min(anchor_, cursor_), count)
                                       .replace(QChar::LineSeparator, '\n');
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Both ends start at the same place, which drops the earlier selection; a later move
        // shifts only the cursor.
        select(positionAt(event->pos()), positionAt(event->pos()));
    }
    void mouseMoveEvent(QMouseEvent* event) override { select(anchor_, positionAt(event->pos())); }
    void mouseDoubleClickEvent(QMouseEvent*) override { select(0, length()); }
    void focusOutEvent(QFocusEvent*) override { select(0, 0); }
    // Copying with nothing selected is passed on like any other key, so the clipboard keeps what
    // it had.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::SelectAll))
            select(0, length());
        else if (event->matches(QKeySequence::Copy) && anchor_ != cursor_)
            QGuiApplication::clipboard()->setText(selectedText());
        else
            event->ignore();
    }
};

} // namespace

View Text(Value<QString> text) {
    return View([text = std::move(text)](const Context& context) {
        return context.selectable ? new SelectableParagraph(context, text) : new Paragraph(context, text);
    });
}

View Text(Value<QString> text, Value<Font> font) {
    return Text(std::move(text)).font(std::move(font));
}

View Text(Value<QString> text, Value<Font> font, Value<Color> color) {
    return Text(std::move(text), std::move(font)).color(std::move(color));
}

View Label(Value<QString> text, Value<QString> symbol) {
    return Row(7, Align::baseline, {Symbol(std::move(symbol)), Text(std::move(text))});
}

} // namespace nelm
