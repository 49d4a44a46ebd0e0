/*
 * Divides a rectangle among storage nodes and builds a button for each part. The Treemap view
 * creates a Mosaic element, which calls Treemap::tiles whenever its size changes and turns the
 * tiles that have room into buttons through tileButton and tileLabel. The nodes are held as plain
 * pointers throughout, down to the closure that each button runs when it is pressed.
 */
#include "DesignSystem/Treemap.h"

#include "DesignSystem/Controls/Button.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/Stack.h"
#include "Models/Display.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtMath>

namespace nelm {
namespace {

constexpr double tileInset = 2.5;
constexpr std::size_t tileColors = 5;

// With every digit as wide as a nought, and a little to spare.
int widthOf(QString text, const Font& font) {
    static const QRegularExpression digit(R"(\d)");
    return qCeil(QFontMetricsF(font.resolved()).horizontalAdvance(text.replace(digit, "0"))) + 2;
}

// At the largest size, from its own down to `smallest`, at which the text is whole.
std::optional<Font> fitted(const Font& font, int smallest, const QString& text, int room) {
    // Tries one point size after another: from 12 down to 8 that is five attempts, and the first
    // that fits wins. Nothing is returned if even the smallest is too wide.
    for (int points = font.size(); points >= smallest; --points)
        if (widthOf(text, font.sized(points)) <= room)
            return font.sized(points);
    return std::nullopt;
}

// Rather than cut a text, a low tile gives up its second line and its vertical padding, and a narrow one its
// side padding and then some of its type size. A sliver with no room for the whole size has no label.
View tileLabel(const StorageNode& node, double width, double height) {
    const QString size = Display::bytes(node.bytes);
    const QString name = Display::oneLine(node.name);
    const int inner = static_cast<int>(width - 2 * tileInset);
    const bool isNarrow = width <= 140;
    const int padding = isNarrow ? 10 : 18;
    const int leastPadding = isNarrow ? 3 : padding;
    const int room = inner - 2 * leastPadding;
    // Centres the content as far as the limits allow. In a tile 100 wide, inner is 95, so content
    // of 80 gets 7 on each side; content of 40 would get 27 but is held to 10. In a wide tile both
    // limits are 18, so the padding is constant.
    const auto paddingBeside = [&](int content) {
        return std::clamp((inner - content) / 2, leastPadding, padding);
    };
    const auto sizeFont = fitted(Font(12).monospacedDigits(), 8, size, room);
    if (!sizeFont || height <= 20)
        return {};
    const View sizeText = Text(size, *sizeFont);
    int widest = widthOf(size, *sizeFont);
    // A low and narrow tile shows the size alone; a low but wider one sets the name beside it, cut
    // to the room that the size and the spacing leave.
    if (height <= 48 && width <= 120)
        return sizeText.padding(paddingBeside(widest), 0);
    if (height <= 48) {
        const Font font = Font(12).semibold();
        const int nameWidth = std::min(widthOf(name, font), room - defaultSpacing - widest);
        const View nameText = Text(name, font).lineLimit(1).width(nameWidth, Align::leading);
        return Row({nameText, sizeText}).padding(paddingBeside(nameWidth + defaultSpacing + widest), 0);
    }

    const bool hasSymbol = height > 85;
    const bool hasName = width > 60;
    const bool hasKind = height > 135 && width > 120;
    Font nameFont = Font(width > 170 ? 16 : 12).semibold();
    const int nameLine = nameFont.size() * 5 / 4;
    // The height left once the symbol, one line of the name, the size and the kind have their
    // share. A tile 150 wide and 130 high has a symbol but no kind: 125 - 27 - 15 - 22 leaves 61.
    const int spare =
        static_cast<int>(height - 2 * tileInset) - (hasSymbol ? 27 : 0) - nameLine - 22 - (hasKind ? 20 : 0);
    const int vertical = hasSymbol ? std::clamp(spare / 2, 0, padding) : 0;
    // A second line is allowed only if it fits after the padding, counted as at least 5 on each
    // side. With 61 to spare and a padding of 18, 25 remain for a line of 15, so the name gets
    // two.
    const bool twoLines = spare - 2 * std::max(vertical, 5) >= nameLine;
    if (hasName && isNarrow) {
        // Over two lines the name can break at its spaces, so only its longest word has to fit; on
        // one line the whole name must. If 9 points are still too wide, the font keeps its size
        // and the line limit applies.
        const QString unbroken = twoLines ? std::ranges::max(name.split(' '), {}, &QString::size) : name;
        nameFont = fitted(nameFont, 9, unbroken, room).value_or(nameFont);
        widest = std::max(widest, widthOf(unbroken, nameFont));
    }
    // clang-format off
    return Column(7, {
        When(hasSymbol, Column(0, {Symbol(symbol(node)).font(Font(19)), Spacer()})),
        When(hasName, Text(name, nameFont).lineLimit(twoLines ? 2 : 1)),
        sizeText,
        When(hasKind, Text(node.kind, Font(10)).opacity(0.85)),
    }).lineLimit(1).padding(paddingBeside(widest), vertical);
    // clang-format on
}

View tileButton(const Treemap::Tile& tile, int height, const Action& action) {
    const StorageNode& node = *tile.node;
    const QString size = Display::bytes(node.bytes);
    const QString name = Display::oneLine(node.name);
    // The first of the tile colours is dark and the other four are light, hence the two inks. Both
    // fill and ink are fixed, so their contrast is the same in either appearance.
    const Color ink = tile.index % tileColors == 0 ? Palette::white : Palette::graphite;
    const ButtonStyle style{.fill = Palette::colors.at(tile.index % tileColors), .focus = ink, .radius = 2};
    const View label =
        tileLabel(node, tile.rect.width(), tile.rect.height()).color(ink).fillWidth().height(height);
    return StyledButton(style, label, action)
        .accessibilityLabel(name + ", " + size + ", " + node.kind)
        .help(name + " · " + size);
}

class Mosaic : public Element {
public:
    Mosaic(const Context& context, Treemap::Nodes nodes, std::function<void(const StorageNode&)> action)
        : Element(context.parent), context_(context.inside(this)), nodes_(std::move(nodes)),
          action_(std::move(action)) {}

private:
    Extent measure() override { return {.maximum = unbounded, .fillsHeight = true}; }
    int measureHeight(int) override { return 0; }

    // What a tile shows depends on its size, so a new size makes new tiles.
    void arrange() override {
        // The size is recorded and compared in one step. tiledAt_ starts as an invalid QSize, so
        // the first call with a real size always builds the tiles.
        if (std::exchange(tiledAt_, size()) == size())
            return;
        for (Element* button : std::exchange(buttons_, {}))
            button->retire();
        for (const Treemap::Tile& tile : Treemap::tiles(nodes_, rect())) {
            const QRectF inner = tile.rect.adjusted(tileInset, tileInset, -tileInset, -tileInset);
            // Edges are rounded rather than widths, so neighbours keep an even gap. QRect counts
            // its last pixel as inside, hence the - 1: a tile from 0 to 100 covers pixels 3 to 97,
            // and the next one begins at 103.
            const QRect frame(QPoint(qRound(inner.left()), qRound(inner.top())),
                              QPoint(qRound(inner.right()) - 1, qRound(inner.bottom()) - 1));
            // A tile with no room is never drawn, so neither the keyboard nor assistive technology meets it.
            if (frame.isEmpty())
                continue;
            buttons_.push_back(tileButton(tile, frame.height(), [this, node = tile.node] {
                                   action_(*node);
                               }).build(context_));
            buttons_.back()->place(frame);
        }
    }

    Context context_;
    Treemap::Nodes nodes_;
    std::function<void(const StorageNode&)> action_;
    QSize tiledAt_;
    std::vector<Element*> buttons_;
};

} // namespace

QString symbol(const StorageNode& node) {
    // The folder test comes first, so the kind matters only for a node that is not a folder.
    return node.isFolder() ? "folder" : node.kind == "Sense accés" ? "lock" : "doc";
}

Treemap::Treemap(Nodes nodes, std::function<void(const StorageNode&)> action)
    : View([nodes = std::move(nodes), action = std::move(action)](const Context& context) {
          // Copied rather than moved, so that the same view can be built more than once.
          return new Mosaic(context, nodes, action);
      }) {}

std::vector<Treemap::Tile> Treemap::tiles(std::span<const StorageNode* const> nodes, const QRectF& rect,
                                          std::size_t firstIndex) {
    // Ends the recursion. A single node takes the whole rectangle, even if its size is zero.
    if (nodes.size() == 1)
        return {{nodes.front(), rect, firstIndex}};
    double total = 0;
    for (const StorageNode* node : nodes)
        total += static_cast<double>(node->bytes);
    // Covers an empty list as well as several nodes of size zero, which get no tile; it also keeps
    // the divisions below from dividing by zero.
    if (total <= 0)
        return {};

    std::size_t split = 0;
    double first = 0;
    double running = 0;
    // Looks for the cut that brings the first part closest to half the total; on a tie the earlier
    // cut stays. Stopping before the last node leaves both parts non-empty, so the recursion ends.
    // For sizes 50, 30 and 20 the cut falls after the first node.
    for (std::size_t count = 1; count < nodes.size(); ++count) {
        running += static_cast<double>(nodes[count - 1]->bytes);
        if (split == 0 || std::abs(running - total / 2) < std::abs(first - total / 2)) {
            split = count;
            first = running;
        }
    }

    QRectF head = rect;
    QRectF tail = rect;
    // Cuts across the longer side, with a leaning towards stacking. At 200 by 100 the sizes 50, 30
    // and 20 give a left half for the first; the right half, 100 by 100, is stacked into heights
    // of 60 and 40.
    if (rect.width() > rect.height() * 1.4) {
        head.setWidth(rect.width() * first / total);
        tail.setLeft(head.right());
    } else {
        head.setHeight(rect.height() * first / total);
        tail.setTop(head.bottom());
    }
    auto result = tiles(nodes.first(split), head, firstIndex);
    // The index is shifted by the nodes already placed, so each tile keeps its position in the
    // full list, and with it its colour.
    std::ranges::copy(tiles(nodes.subspan(split), tail, firstIndex + split), std::back_inserter(result));
    return result;
}

} // namespace nelm
