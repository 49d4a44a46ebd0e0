/*
 * Exercises the design system from outside: views are put in a real window, driven with keys and
 * clicks, and checked by their spoken names, focus, geometry and pixels. Shown is the harness for
 * nearly all of it; its find() and press() flush pending updates first, so a test can change a
 * property and look at the result at once. Palette and style are global, so a test that turns the
 * dark appearance on turns it off again at its end. The last tests check drawn text and icons
 * without a window.
 */
#include "DesignSystem/DesignSystem.h"

#include "DemoData/DemoProvider.h"
#include "DesignSystem/Layout/ViewHost.h"
#include "DesignSystem/Style.h"
#include "DesignSystem/Treemap.h"
#include "Models/Display.h"
#include "support/TemporaryFolder.h"

#include <QClipboard>
#include <QComboBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gmock/gmock.h>

#include <numeric>

namespace nelm {
namespace {

using testing::ElementsAre;

// A 400 by 300 window around a view. Several tests count on that size, such as the one that limits
// how many rows a list may build.
class Shown : public ViewHost {
public:
    explicit Shown(const View& view) : ViewHost(view) {
        Style::install();
        resize(400, 300);
        show();
        // Key presses go to whatever has the focus, which needs an active window.
        activateWindow();
        QCoreApplication::processEvents();
    }

    // Looks an element up by the name a screen reader would speak. Hidden elements are skipped, so
    // null means "not on the screen" and not necessarily "destroyed". With duplicate names the
    // first one found wins.
    Element* find(const QString& name) {
        Update::flush();
        for (QWidget* widget : findChildren<QWidget*>())
            if (auto* element = dynamic_cast<Element*>(widget);
                element && element->isVisible() && element->spokenName() == name)
                return element;
        return nullptr;
    }

    // The name of whatever has the focus afterwards.
    QString press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        // Sent to the window and not to a widget, so the key takes the same route through
        // shortcuts and focus as a real one.
        QTest::keyClick(windowHandle(), key, modifiers);
        Update::flush();
        return QAccessible::queryAccessibleInterface(focusWidget())->text(QAccessible::Name);
    }
};

// The numbers from 0 up to, but not including, `count`: 3 gives 0, 1, 2.
std::vector<int> numbersBelow(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// The text calls value() on the optional, which throws when it is empty. So once the message is
// reset, When has to take its content away before the text is evaluated again.
TEST(Binding, UpdatesInPlaceAndNeverReadsStateThatIsGone) {
    QProperty<std::optional<QString>> message{"one"};
    Shown window(
        When([&] { return message.value().has_value(); }, Text([&] { return message.value().value(); })));
    const Element* text = window.find("one");
    ASSERT_TRUE(text);

    message = "two";
    // The same pointer means that the element was updated and not rebuilt.
    EXPECT_EQ(window.find("two"), text);
    message = std::nullopt;
    EXPECT_FALSE(window.find("two"));
}

TEST(Binding, DerivesOncePerChangeAndPassesTheChangeOn) {
    QProperty<int> first{1};
    QProperty<int> second{1};
    int computations = 0;
    // The comma operator counts each evaluation before the sum is returned.
    const Derived<int> sum([&] { return ++computations, first + second; });
    Shown window(Text([&] { return QString::number(sum() * sum()); }));

    first = 2;
    second = 3;
    EXPECT_TRUE(window.find("25"));
    second = 4;
    EXPECT_EQ(sum(), 6);
    EXPECT_TRUE(window.find("36"));
    // Three runs: the first showing, one for `first` and `second` changing together (5 × 5 = 25),
    // and one for the last change (6 × 6 = 36). Reading sum() twice in the text, or directly
    // between changes, must not add another.
    EXPECT_EQ(computations, 3);
}

TEST(Text, ShowsMarkupAsItIsAndNeverWidensItsPage) {
    // Looks like HTML and ends in 255 letters without a space, so it tests both literal display
    // and wrapping inside a word.
    const QString name = "<img src=x>a&b/" + QString(255, 'W');
    Shown window(Column(0, {Row({Text(name).selectable(), Button("Obre", [] {})}),
                            Text("/" + name).lineLimit(1, Qt::ElideMiddle)}));
    Element* text = window.find(name);
    const Element* button = window.find("Obre");

    EXPECT_LT(text->geometry().right(), button->x());
    EXPECT_LT(button->geometry().right(), window.width());
    // The selectable text wraps to several lines, while the other is held to one and elided, which
    // makes it a measure of line height.
    EXPECT_GT(text->height(), 5 * window.find("/" + name)->height());

    // A double click must select the whole text and not one word of it, and the copy must contain
    // neither the line breaks of the layout nor an ellipsis.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, text->mapTo(&window, QPoint(5, 5)));
    window.press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), name);
}

TEST(Keyboard, FollowsTheScreenAndStaysInsideAnAlert) {
    QProperty<bool> extra;
    QProperty<bool> asking;
    int confirmed = 0;
    Shown window(Column(0, {
                               Button("first", [&] { extra = true; }),
                               When(extra, Button("later", [&] { asking = true; })),
                               Button("last", [] {}),
                               Alert(asking, {"title", "message", "confirm", [&] { ++confirmed; }}),
                           }));

    // The first button brings a new stop into being, and Tab must find it in screen order, before
    // "last". Opening the alert puts the focus on its cancel button, Tab then circles between the
    // alert's two buttons, and closing it by Return or Escape gives the focus back to "later".
    EXPECT_EQ(window.press(Qt::Key_Tab), "first");
    window.press(Qt::Key_Space);
    EXPECT_EQ(window.press(Qt::Key_Tab), "later");
    EXPECT_EQ(window.press(Qt::Key_Return), "Cancel·la");
    EXPECT_TRUE(asking);
    EXPECT_EQ(window.press(Qt::Key_Tab), "confirm");
    EXPECT_EQ(window.press(Qt::Key_Tab), "Cancel·la");
    EXPECT_EQ(window.press(Qt::Key_Return), "later");
    EXPECT_FALSE(asking);
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.press(Qt::Key_Escape), "later");
    EXPECT_FALSE(asking);
    EXPECT_EQ(confirmed, 0);
}

// A list of texts alone has no control to scroll it to, so its bar is a stop of its own, and a named one.
TEST(Keyboard, EntersASheetAtItsFirstControlAndScrollsOnlyWhatHasNoControl) {
    QProperty<bool> reviewing;
    QProperty<bool> accepted;
    Views lines;
    for (const int line : numbersBelow(30))
        lines.push_back(Text(QString("line %1").arg(line)));
    Shown window(
        Column(0, {
                      Button("open", [&] { reviewing = true; }),
                      ScrollView(Column(0, {Button("on the page", [] {}), Text("tall").height(900)})),
                      Sheet("review", reviewing, 300,
                            Column(0,
                                   {
                                       ScrollView(100, Column(0, lines)),
                                       Toggle("accept", accepted),
                                       Button("send", [] {}),
                                   })),
                  }));
    const QStringList stops = {"open", "on the page", "open"};
    for (const QString& stop : stops)
        EXPECT_EQ(window.press(Qt::Key_Tab), stop) << "the page's bar is no stop";

    // The sheet opens at the toggle, the first control in it, although the scrolled texts come
    // before. Return switches the toggle and leaves the focus there.
    EXPECT_EQ(window.press(Qt::Key_Space), "accept");
    EXPECT_EQ(window.press(Qt::Key_Return), "accept");
    EXPECT_TRUE(accepted);
    // Going backwards from the toggle reaches the scroll bar, which takes its spoken name from the
    // sheet.
    const QString bar = window.press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(bar, "review");
    ASSERT_TRUE(qobject_cast<QScrollBar*>(window.focusWidget()));
    // What the keys now scroll is framed, as a control that has the focus is.
    const QWidget* list = window.focusWidget()->parentWidget();
    // Grabs the list with 4 pixels more on each side, so the leftmost column of the image lies
    // where the focus frame is drawn.
    const QRect frame(list->mapTo(list->window(), QPoint(-4, -4)), list->size() + QSize(8, 8));
    const QImage around = list->window()->grab(frame).toImage();
    EXPECT_EQ(around.pixelColor(0, around.height() / 2), Palette::accent.resolved());
    window.press(Qt::Key_PageDown);
    EXPECT_GT(static_cast<QScrollBar*>(window.focusWidget())->value(), 0);
    EXPECT_EQ(window.press(Qt::Key_Escape), "open");
}

// A list to review is read item by item, as a desktop's lists are, and Tab passes it in one step.
TEST(Keyboard, ReadsAListBoxItemByItemAndLeavesItWithTab) {
    QProperty<bool> reviewing;
    QProperty<bool> accepted;
    Views items;
    for (const int item : numbersBelow(12))
        items.push_back(ListItem(Column(0, {Text(QString("/files/%1").arg(item)), Text("5 bytes")})));
    Shown window(Column(
        0, {
               Button("open", [&] { reviewing = true; }),
               Sheet("review", reviewing, 300,
                     Column(0,
                            {
                                ScrollView(100, ListBox(Column(12, items)).accessibilityLabel("paths")),
                                Toggle("accept", accepted),
                                Button("send", [] {}),
                            })),
           }));
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.press(Qt::Key_Space), "accept") << "the sheet still opens at what acts";

    // Presses a key and returns the name of the item it led to, checking on the way that the focus
    // is on a list item and that no part of it is scrolled out of view.
    const auto read = [&window](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        const QString name = window.press(key, modifiers);
        QWidget* item = window.focusWidget();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(item)->role(), QAccessible::ListItem)
            << name.toStdString();
        EXPECT_EQ(item->visibleRegion(), QRegion(item->rect())) << name.toStdString() << " is in view";
        return name;
    };
    EXPECT_EQ(read(Qt::Key_Tab, Qt::ShiftModifier), "/files/0, 5 bytes");
    QWidget* list = window.focusWidget()->parentWidget()->parentWidget();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->role(), QAccessible::List);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), "paths");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->childCount(), 12);
    // Down moves from item 0 to 11 in eleven presses; the twelfth must stay at 11 instead of
    // wrapping round, hence the minimum.
    for (const int item : numbersBelow(12))
        EXPECT_EQ(read(Qt::Key_Down), QString("/files/%1, 5 bytes").arg(std::min(item + 1, 11)));
    EXPECT_EQ(read(Qt::Key_Home), "/files/0, 5 bytes");
    EXPECT_EQ(read(Qt::Key_End), "/files/11, 5 bytes");
    EXPECT_EQ(read(Qt::Key_Up), "/files/10, 5 bytes");

    // What the keys now move through is framed, as for a list that only scrolls.
    const QWidget* scroller = Scroller::around(*window.focusWidget());
    const QRect frame(scroller->mapTo(&window, QPoint(-4, -4)), scroller->size() + QSize(8, 8));
    const QImage around = window.grab(frame).toImage();
    EXPECT_EQ(around.pixelColor(0, around.height() / 2), Palette::accent.resolved());

    EXPECT_EQ(window.press(Qt::Key_Tab), "accept") << "one step leaves the list";
    // The list remembers its current item, so coming back lands on 10 and not on the first or
    // last.
    EXPECT_EQ(window.press(Qt::Key_Tab, Qt::ShiftModifier), "/files/10, 5 bytes")
        << "and returns where it was";
    EXPECT_EQ(window.press(Qt::Key_Escape), "open");
    EXPECT_FALSE(reviewing);
}

// A button above a list of three, each of which removes itself.
struct Removable {
    QProperty<std::vector<int>> numbers{numbersBelow(3)};

    View body() {
        const auto row = [this](int number) {
            return Button(QString::number(number), [this, number] {
                // Edits a copy and assigns it, because the list rebuilds when the property is set.
                // The button being pressed thereby removes itself during its own action.
                std::vector<int> rest = numbers;
                std::erase(rest, number);
                numbers = rest;
            });
        };
        const auto listed = [this] { return numbers.value(); };
        return Column(0,
                      {Button("first", [] {}), Button("above", [] {}), ScrollView(LazyList(4, listed, row))});
    }
};

// The focus starts on "1" of 0, 1, 2. Removing it moves the focus to "2", which took its place;
// removing "2", the last, falls back to "0"; and with the list empty it goes to "above", the
// nearest control before it.
TEST(Keyboard, GoesToWhatTookTheFocusedControlsPlaceOrToItsNeighbour) {
    Shown window(Stateful<Removable>());
    for (int step = 0; step < 3; ++step)
        window.press(Qt::Key_Tab);
    ASSERT_EQ(window.press(Qt::Key_Tab), "1");

    EXPECT_EQ(window.press(Qt::Key_Space), "2");
    // The final argument marks the event as an automatic repeat. A key held down must not go on to
    // press the button that has just received the focus.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, {}, " ", true);
    QCoreApplication::sendEvent(window.focusWidget(), &held);
    EXPECT_TRUE(window.find("2"));
    EXPECT_EQ(window.press(Qt::Key_Space), "0");
    EXPECT_EQ(window.press(Qt::Key_Space), "above");
}

// After a mouse click has removed its button, Space must not act on a neighbour the user never
// chose. The place is still remembered, so Tab continues with "2".
TEST(Keyboard, ActsOnNothingAfterAClickButGoesOnFromThere) {
    Shown window(Stateful<Removable>());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.find("1")->mapTo(&window, QPoint(5, 5)));
    ASSERT_FALSE(window.find("1"));

    EXPECT_EQ(window.press(Qt::Key_Space), "");
    EXPECT_EQ(window.press(Qt::Key_Tab), "2");
}

TEST(Keyboard, KeepsItsPlaceAtADisabledControlAndUnderAnAlertWhichItNeverAnswers) {
    QProperty<bool> spent;
    QProperty<bool> asking;
    int confirmed = 0;
    Shown window(Column(0, {
                               Button("first", [] {}),
                               Button("once", [&] { spent = true; }).disabled(spent),
                               When(asking, View(), Button("ask", [&] { asking = true; })),
                               Alert(asking, {"title", "message", "confirm", [&] { ++confirmed; }}),
                           }));
    window.press(Qt::Key_Tab);
    window.press(Qt::Key_Tab);
    EXPECT_EQ(window.press(Qt::Key_Return), "");
    EXPECT_EQ(window.press(Qt::Key_Tab), "ask");

    // Return opens the alert and, on its cancel button, closes it again. However often the key
    // repeats, it must not reach the confirming button.
    for (int repeat = 0; repeat < 3; ++repeat)
        window.press(Qt::Key_Return);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(window.press(Qt::Key_Escape), "ask");
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). Channels are made linear before they are weighted, and the lighter colour is put on top,
// so the order of the arguments doesn't matter.
double contrast(const QColor& one, const QColor& other) {
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TEST(Alert, ConfirmsWhatTakesSomethingAwayInItsOwnReadableColour) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        for (const bool destructive : {false, true}) {
            QProperty<bool> asking{true};
            Shown window(Alert(asking, {"title", "message", "confirm", [] {}, destructive}));
            // Set after the window was built, so the alert also has to follow a change of
            // appearance.
            Palette::setDark(dark);
            const auto fillOf = [&](const QString& name) {
                Element* button = window.find(name);
                // Four pixels in from the left, at mid-height, is the button's fill, clear of its
                // label.
                return button->grab().toImage().pixelColor(4, button->height() / 2);
            };
            const QColor fill = fillOf("confirm");
            EXPECT_EQ(fill, (destructive ? Palette::danger : Palette::plum).resolved());
            // WCAG asks for at least 4.5 between normal text and its background.
            EXPECT_GE(contrast(fill, Palette::white.resolved()), 4.5);
            EXPECT_EQ(fillOf("Cancel·la"), Palette::wash.resolved());
        }
    }
    Palette::setDark(false);
}

// A keyboard user must see which item is current: its mark stands out from the band it lies on and from the
// page around it as a focus indicator must, and the items beside it bear none.
TEST(ListBox, MarksItsCurrentItemClearlyInEitherAppearance) {
    Views items;
    for (const int item : numbersBelow(6)) {
        items.push_back(ListItem(Column(4, {Text(QString("/files/%1").arg(item)), Text("5 bytes")})));
        // Dividers lie between the items, as in a real list, and must be neither stops for Down
        // nor mistaken for a mark.
        items.push_back(Divider());
    }
    Shown window(ScrollView(200, ListBox(Column(12, items))));
    window.press(Qt::Key_Tab);
    ASSERT_EQ(window.press(Qt::Key_Down), "/files/1, 5 bytes");
    const QWidget* current = window.focusWidget();
    const QWidget* next = window.find("/files/2, 5 bytes");
    const QWidget* list = current->parentWidget()->parentWidget();

    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        Palette::setDark(dark);
        const QImage image = window.grab(QRect(list->mapTo(&window, QPoint()), list->size())).toImage();
        const int x = image.width() - 8; // clear of the texts
        // What stands out most from the page just outside each of an item's edges, and the page there.
        const auto marks = [&](const QWidget& item) {
            // At both edges the page colour is read 8 pixels outside, and the six rows from the
            // edge outwards are searched for what differs most from it. For a top edge at 40 the
            // page is at 32 and the search covers 40 down to 35. If nothing stands out, the page
            // itself is returned, with a ratio of 1.
            const int top = item.mapTo(list, QPoint()).y();
            std::vector<std::pair<QColor, QColor>> found;
            for (const auto& [edge, outwards] : {std::pair(top, -1), std::pair(top + item.height() - 1, 1)}) {
                const QColor page = image.pixelColor(x, edge + 8 * outwards);
                QColor strongest = page;
                for (int y = edge; y != edge + 6 * outwards; y += outwards)
                    if (contrast(image.pixelColor(x, y), page) > contrast(strongest, page))
                        strongest = image.pixelColor(x, y);
                found.emplace_back(strongest, page);
            }
            return found;
        };
        const QColor band = image.pixelColor(x, current->mapTo(list, QPoint()).y() + current->height() / 2);
        for (const auto& [mark, page] : marks(*current)) {
            // WCAG asks for at least 3 for a focus indicator, here against both neighbours of the
            // mark: the page outside and the item's band inside.
            EXPECT_GE(contrast(mark, page), 3)
                << mark.name().toStdString() << " on " << page.name().toStdString();
            EXPECT_GE(contrast(mark, band), 3)
                << mark.name().toStdString() << " on " << band.name().toStdString();
        }
        for (const auto& [mark, page] : marks(*next))
            EXPECT_LT(contrast(mark, page), 3) << "the next item is left as it was";
    }
    Palette::setDark(false);
}

TEST(Accessibility, DescribesAControlThatWasBuiltUnderASheetBeforeAnybodyListened) {
    QProperty<bool> covered{true};
    QProperty<bool> built;
    Shown window(Column(0, {When(built, Button("late", [] {})), Sheet("sheet", covered, 200, Text("text"))}));
    // Guards the premise: with accessibility already active, the button would not be built
    // unheard.
    ASSERT_FALSE(QAccessible::isActive());
    built = true;
    covered = false;

    const QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.find("late"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "late");
}

TEST(Button, OutlivesItsScreenWhileItsActionWaits) {
    QProperty<bool> shown{true};
    bool survived = false;
    QPointer<Element> button;
    // The action hides the button's own screen and then processes events, as an action that waits
    // for a dialog would. The button must survive until its action returns, though hidden, and be
    // deleted afterwards; QPointer turns null at that point.
    Shown window(When(shown, Button("wait", [&] {
                          shown = false;
                          QCoreApplication::processEvents();
                          survived = button && !button->isVisible();
                      })));
    button = window.find("wait");

    QTest::mouseClick(button, Qt::LeftButton);
    Update::flush();

    EXPECT_TRUE(survived);
    EXPECT_FALSE(button);
}

TEST(LazyList, BuildsOnlyTheRowsInViewAndLetsTheKeyboardReachTheRest) {
    std::vector<int> pressed;
    int built = 0;
    Shown window(ScrollView(LazyList(4, numbersBelow(1000), [&](int number) {
        ++built;
        return Button(QString::number(number), [&, number] { pressed.push_back(number); });
    })));
    // A window 300 pixels high has room for a few of the thousand rows only.
    EXPECT_LT(built, 20);

    // Sixty-one presses: the first reaches row 0, so the last reaches row 60. Rows have to be
    // built and scrolled in ahead of the focus.
    for (int step = 0; step <= 60; ++step)
        window.press(Qt::Key_Tab);
    window.press(Qt::Key_Space);

    EXPECT_THAT(pressed, ElementsAre(60));
    EXPECT_FALSE(window.find("60")->visibleRegion().isEmpty());
    EXPECT_FALSE(window.find("0"));
}

// Groups of unequal height are nested lists, so the outer list has to estimate those it hasn't
// built. Scrolling up replaces estimates with real heights above the view, and what is on the
// screen must not jump when that happens.
TEST(LazyList, HoldsTheViewStillWhileItLearnsHowTallItsRowsAre) {
    constexpr int groups = 60;
    constexpr int rowHeight = 50;
    const auto rowsOf = [](int group) { return group == 0 ? 20 : group % 7 == 0 ? 5 : 2; };
    const View list = LazyList(0, numbersBelow(groups), [&](int group) {
        return LazyList(0, numbersBelow(rowsOf(group)), [group](int row) {
            return Text(QString("%1.%2").arg(group).arg(row)).height(rowHeight);
        });
    });
    Shown window(ScrollView(Column(0, {list, Text("end")})));
    auto* bar = window.findChild<QScrollBar*>();
    int content = 0;
    // One group of 20 rows, eight of 5 and 51 of 2 make 162 rows, or 8100 pixels.
    for (const int group : numbersBelow(groups))
        content += rowsOf(group) * rowHeight;
    // Taking the tall first group as typical would give 60 × 1000 = 60,000 pixels.
    EXPECT_LT(bar->maximum(), content);

    bar->setValue(bar->maximum());
    ASSERT_FALSE(window.find("end")->visibleRegion().isEmpty());
    EXPECT_NEAR(bar->maximum(), content, content / 3.0);

    // Goes back to the top in short steps of 84 and, every fourth turn, one of 280, almost a full
    // page. The last step is cut to what is left, so the loop ends exactly at 0; 200 turns are far
    // more than 8100 pixels need.
    for (int turn = 0; bar->value() > 0; ++turn) {
        ASSERT_LT(turn, 200);
        const int step = std::min(bar->value(), turn % 4 == 0 ? 280 : 84);
        // Follows one widget near the top edge: it must still exist after the step and have moved
        // down by exactly that much, whatever was learnt about the rows above.
        const QPointer<QWidget> seen = window.childAt(2, 5);
        const int before = seen->mapTo(&window, QPoint()).y();
        bar->setValue(bar->value() - step);
        Update::flush();
        ASSERT_TRUE(seen) << turn;
        ASSERT_EQ(seen->mapTo(&window, QPoint()).y(), before + step) << turn;
    }
}

TEST(Treemap, ANarrowTileGivesUpItsPaddingAndNeverCutsASize) {
    const StorageNode node{.name = "Classificat", .bytes = 888'800'000};
    const QString size = Display::bytes(node.bytes);
    QProperty<int> width;
    for (const int height : {40, 80, 140}) {
        Shown window(Treemap({&node}, [](const StorageNode&) {}).width(width).height(height));
        // A text is whole when it is at least as wide as its ideal extent, the width it needs
        // uncut.
        const auto isWhole = [](Element* text) { return text && text->width() >= text->extent().ideal; };
        // The loop variable is the property that the treemap is bound to, so each round resizes
        // the same window.
        for (width = 40; width < 160; width = width + 3) {
            SCOPED_TRACE(testing::Message() << width.value() << " x " << height);
            // The size may be missing only from a tile narrower than 60, but wherever it is shown
            // it must be whole. The name has to be whole from a width of 80, except in the lowest
            // tile.
            EXPECT_TRUE(window.find(size) ? isWhole(window.find(size)) : width < 60);
            EXPECT_TRUE(width < 80 || height == 40 || isWhole(window.find(node.name)));
        }
    }
}

TEST(Style, AComboBoxOfQtsOwnMarksWhatWouldMakeItsTextReadAsAnother) {
    Style::install();
    const auto drawn = [](const QString& text) {
        QComboBox box;
        box.addItem(text);
        box.resize(300, 30);
        return box.grab().toImage();
    };
    // U+202E reverses the direction of what follows, so the name would read as "facturatdo.pdf"
    // although it ends in ".odt". It must be drawn as a visible replacement character instead.
    EXPECT_EQ(drawn("factura\u202Efdp.odt"), drawn("factura\uFFFDfdp.odt"));
    EXPECT_NE(drawn("factura\u202Efdp.odt"), drawn("facturatdo.pdf"));
}

TEST(Symbol, TheDottedCircleIsEmpty) {
    EXPECT_EQ(symbolImage("circle.dotted", 16, Qt::black).pixelColor(8, 8).alpha(), 0);
}

// Gathers symbol names from the sections, the demonstration data and the source text of the views,
// then draws each. A mistyped name shows up as a null or fully transparent image.
TEST(Symbol, EveryNameInUseHasAnIcon) {
    QStringList names;
    for (const Section section : allCases<Section>())
        names.append(symbol(section));
    for (const DemoApplication& application : DemoProvider().applications())
        names.append(application.symbol);
    for (const Protection& protection : DemoProvider().protections())
        names.append(protection.symbol);
    // In the screens, a literal of dotted lowercase words is a symbol's name, but for these.
    const QRegularExpression literal(
        R"re("(?!nelm"|updates"|firewall"|used"|free"|org\.|com\.)([a-z][a-z0-9]+(\.[a-z0-9]+)*)")re");
    for (const auto& file : std::filesystem::recursive_directory_iterator(Path(NELM_SOURCES) / "Views"))
        if (file.path().extension() == ".cpp")
            for (const auto& match : literal.globalMatch(QString::fromStdString(contentOf(file))))
                names.append(match.captured(1));
    // Shows that the search really read the views; with a wrong folder or pattern the test would
    // otherwise pass on fewer names.
    ASSERT_TRUE(names.contains("gearshape"));

    QImage blank(16, 16, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (const QString& name : names) {
        const QImage image = symbolImage(name, 16, Qt::black);
        EXPECT_TRUE(!image.isNull() && image != blank) << name.toStdString();
    }
}

} // namespace
} // namespace nelm
