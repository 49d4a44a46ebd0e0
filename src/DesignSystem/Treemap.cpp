#include "DesignSystem/Treemap.h"

#include "DesignSystem/Controls/Button.h"
#include "DesignSystem/Controls/Symbol.h"
#include "DesignSystem/Controls/Text.h"
#include "DesignSystem/Layout/Dynamic.h"
#include "DesignSystem/Layout/Stack.h"
#include "Models/Display.h"

#include <QFontMetricsF>

namespace nelm {
namespace {

constexpr double tileInset = 2.5;
constexpr std::size_t tileColors = 5;

// The size shrinks, down to two thirds, before it is cut.
Font sizeFont(const QString& size, double room) {
    int points = 12;
    while (points > 8 && QFontMetricsF(Font(points).resolved()).horizontalAdvance(size) + points / 2.0 > room)
        --points;
    return Font(points).monospacedDigits();
}

View tileButton(const Treemap::Tile& tile, const Action& action) {
    const StorageNode& node = *tile.node;
    const double width = tile.rect.width();
    const double height = tile.rect.height();
    const int padding = width > 140 ? 18 : 10;
    const QString size = Display::bytes(node.bytes);
    const Color ink = tile.index % tileColors == 0 ? Palette::white : Palette::graphite;

    const View label = Column(
        7, {
               When(height > 85, Group({Symbol(symbol(node)).font(Font(19)), Spacer()})),
               When(width > 60,
                    Text(node.name, Font(width > 170 ? 16 : 12).semibold()).lineLimit(height > 135 ? 2 : 1)),
               Text(size, sizeFont(size, width - 2 * (tileInset + padding))).lineLimit(1),
               When(height > 135 && width > 120, Text(node.kind, Font(10)).lineLimit(1).opacity(0.85)),
           });
    // A low tile gives up its vertical padding, and a sliver its label, rather than show half a line.
    const int frameHeight = std::max(qRound(height - 2 * tileInset), 0);
    const int vertical = height > 135  ? padding
                         : height > 85 ? std::clamp((frameHeight - 76) / 2, 0, padding)
                                       : 0;
    const View line = Row(defaultSpacing,
                          {
                              When(width > 120, Text(node.name, Font(12).semibold())),
                              Text(size, sizeFont(size, width - 2 * (tileInset + padding))).fixedSize(),
                          })
                          .lineLimit(1);
    const View face = When(width > 44 && height > 20, height > 46 ? label : line);
    return StyledButton({.fill = Palette::colors.at(tile.index % tileColors), .focus = ink, .radius = 2},
                        face.color(ink).fillWidth().padding(padding, vertical).height(frameHeight), action)
        .accessibilityLabel(node.name + ", " + size + ", " + node.kind)
        .help(node.name + " · " + size);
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
        if (std::exchange(tiledAt_, size()) == size())
            return;
        for (Element* button : std::exchange(buttons_, {}))
            button->retire();
        for (const Treemap::Tile& tile : Treemap::tiles(nodes_, rect())) {
            const QRectF inner = tile.rect.adjusted(tileInset, tileInset, -tileInset, -tileInset);
            const QRect frame(QPoint(qRound(inner.left()), qRound(inner.top())),
                              QPoint(qRound(inner.right()) - 1, qRound(inner.bottom()) - 1));
            buttons_.push_back(
                tileButton(tile, [this, node = tile.node] { action_(*node); }).build(context_));
            buttons_.back()->place({frame.topLeft(), frame.size().expandedTo({0, 0})});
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
    return node.isFolder() ? "folder" : node.kind == "Sense accés" ? "lock" : "doc";
}

Treemap::Treemap(Nodes nodes, std::function<void(const StorageNode&)> action)
    : View([nodes = std::move(nodes), action = std::move(action)](const Context& context) {
          return new Mosaic(context, nodes, action);
      }) {}

Treemap::Nodes Treemap::all(const std::vector<StorageNode>& nodes) {
    Nodes pointers;
    for (const StorageNode& node : nodes)
        pointers.push_back(&node);
    return pointers;
}

std::vector<Treemap::Tile> Treemap::tiles(std::span<const StorageNode* const> nodes, const QRectF& rect,
                                          std::size_t firstIndex) {
    if (nodes.size() == 1)
        return {{nodes.front(), rect, firstIndex}};
    double total = 0;
    for (const StorageNode* node : nodes)
        total += static_cast<double>(node->bytes);
    if (total <= 0)
        return {};

    std::size_t split = 0;
    double first = 0;
    double running = 0;
    for (std::size_t count = 1; count < nodes.size(); ++count) {
        running += static_cast<double>(nodes[count - 1]->bytes);
        if (split == 0 || std::abs(running - total / 2) < std::abs(first - total / 2)) {
            split = count;
            first = running;
        }
    }

    QRectF head = rect;
    QRectF tail = rect;
    if (rect.width() > rect.height() * 1.4) {
        head.setWidth(rect.width() * first / total);
        tail.setLeft(head.right());
    } else {
        head.setHeight(rect.height() * first / total);
        tail.setTop(head.bottom());
    }
    auto result = tiles(nodes.first(split), head, firstIndex);
    std::ranges::copy(tiles(nodes.subspan(split), tail, firstIndex + split), std::back_inserter(result));
    return result;
}

} // namespace nelm
