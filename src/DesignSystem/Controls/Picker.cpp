/*
 * Shows a list of titles as a pop-up menu or as a row of segments, both working on a binding to an
 * index. The menu wraps a QComboBox in a Field: an observer carries the index into it, and the
 * activated signal carries the user's choice back. The segments hold no selection of their own;
 * each compares its position with the binding. IndexPicker picks between the two and adds the
 * visible label.
 */
#include "DesignSystem/Controls/Picker.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Controls/Button.h"
#include "DesignSystem/Controls/Field.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Stack.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace nelm {
namespace {

class PopUp : public QComboBox {
public:
    static constexpr int textInset = 8;
    static constexpr int arrowRoom = 21;

    PopUp() {
        setFocusPolicy(Qt::StrongFocus);
        // The default delegate draws menu items, in which "&" marks a shortcut.
        setItemDelegate(new QStyledItemDelegate(this));
        // The open list receives the keys, not the combo box, so Escape has to be caught there.
        view()->installEventFilter(this);
    }

private:
    // Escape closes the list alone. Qt would pass it on to the window, which closes too.
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt asks with a ShortcutOverride before it sends the KeyPress. Accepting the first keeps
        // a shortcut from taking Escape; the second then closes the list.
        const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!isKey || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        if (event->type() == QEvent::KeyPress)
            hidePopup();
        event->accept();
        return true;
    }

    // The wheel scrolls the page; it never changes a choice in passing.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    void paintEvent(QPaintEvent*) override {
        constexpr int arrowSide = 10;
        QPainter painter(this);
        painter.setOpacity(isEnabled() ? 1 : 0.45);
        painter.setPen(Palette::ink.resolved());
        // In a menu 200 wide the text may run from 8 to 179 and the arrow from 182 to 192. A
        // longer title loses its middle, so that its start and end stay legible.
        const QRect room = rect().adjusted(textInset, 0, -arrowRoom, 0);
        painter.drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(currentText(), Qt::ElideMiddle, room.width()));
        painter.drawImage(
            QRect(width() - textInset - arrowSide, (height() - arrowSide) / 2, arrowSide, arrowSide),
            symbolImage("chevron.down", qRound(arrowSide * devicePixelRatioF()), Palette::accent.resolved()));
    }
};

View popUp(const QString& label, const QStringList& titles, const Binding<int>& index) {
    return View([=](const Context& context) {
        constexpr int widest = 320;
        const QFontMetrics metrics(Font::body.resolved());
        auto* menu = new PopUp;
        int width = 0;
        for (const QString& title : titles) {
            menu->addItem(title);
            menu->setItemData(menu->count() - 1, QSize(0, 26), Qt::SizeHintRole);
            width =
                std::max(width, metrics.horizontalAdvance(title) + PopUp::textInset + PopUp::arrowRoom + 2);
        }
        // The widest title sets the width. One of 120 gives 120 + 8 + 21 + 2 = 151 and the extent
        // {151, 151, 320}. One of 400 is capped and gives {160, 320, 320}, and paintEvent() elides
        // it.
        width = std::min(width, widest);
        auto* field = new Field(context, menu, {std::min(width, widest / 2), width, widest});
        menu->setAccessibleName(label);
        menu->setAccessibleDescription(label);
        // Setting the index from code doesn't emit activated, which Qt keeps for the user's
        // choices, so the two directions can't set each other off.
        observe(field, index.get, [menu](int current) { menu->setCurrentIndex(current); });
        QObject::connect(menu, &QComboBox::activated, field,
                         [index](int chosen) { Element::perform([&] { index.set(chosen); }); });
        return field;
    });
}

View segments(const QString& label, const QStringList& titles, const Binding<int>& index) {
    Views buttons;
    for (int position = 0; position < titles.size(); ++position) {
        // Evaluated at each call, so the text colour, the background and the accessible state all
        // answer from the binding. The position is copied, which gives each segment its own.
        const auto chosen = [=] { return index.get() == position; };
        const View face = Text(titles[position], Font(12).medium(),
                               [=] { return chosen() ? Palette::white : Palette::ink; })
                              .lineLimit(1)
                              .padding(10, 5)
                              .fillWidth(Align::center)
                              .background([=] { return chosen() ? Palette::plum : Palette::clear; }, 4);
        buttons.push_back(
            StyledButton({.padding = {2, 2, 2, 2}, .radius = 6}, face, [=] { index.set(position); })
                .accessibilityRole(QAccessible::RadioButton)
                .accessibilityChecked(chosen));
    }
    return Row(0, buttons)
        .background(Palette::wash, 6)
        .accessibilityRole(QAccessible::Grouping)
        .accessibilityLabel(label);
}

} // namespace

View IndexPicker(PickerStyle style, const QString& label, const QStringList& titles, Binding<int> index) {
    // Both menu styles take popUp. The label goes to the control in each case as its accessible
    // name, which is why the visible text below is hidden from accessibility: it would be
    // announced twice.
    const View control = (style == PickerStyle::segmented ? segments : popUp)(label, titles, index);
    return style == PickerStyle::menuWithoutLabel
               ? control
               : Row(10, {Text(label).fixedSize().accessibilityHidden(), control});
}

} // namespace nelm
