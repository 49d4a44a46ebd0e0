/*
 * Draws icons in a single colour. A symbol name is looked up in a table of SVG files, rendered at
 * an exact pixel size and tinted. Glyph is the element on screen: observers keep its name, colour
 * and side current, and its paint asks symbolImage for the picture. symbolImage keeps what it has
 * rendered, so the SVG work is done once for a given name, size and colour. FileIcon paints a
 * QIcon directly and turns to a symbol only when the icon is null.
 */
#include "DesignSystem/Controls/Symbol.h"

#include "DesignSystem/Binding/Observer.h"
#include "DesignSystem/Layout/Drawing.h"

#include <QSvgRenderer>

#include <map>

namespace nelm {
namespace {

// The build reads this table to learn which Bootstrap icons to embed.
const std::map<QString, const char*> iconFiles{
    {"app", "app-indicator.svg"}, // the plain square looks like an empty checkbox
    {"app.dashed", "app-indicator.svg"},
    {"arrow.left", "arrow-left.svg"},
    {"arrow.right", "arrow-right.svg"},
    {"arrow.triangle.2.circlepath", "arrow-repeat.svg"},
    {"arrow.up", "arrow-up.svg"},
    {"arrow.up.right", "arrow-up-right.svg"},
    {"arrow.uturn.backward", "arrow-90deg-left.svg"},
    {"checkmark.circle", "check-circle.svg"},
    {"checkmark.circle.fill", "check-circle-fill.svg"},
    {"checkmark.seal", "patch-check.svg"},
    {"checkmark.shield", "shield-check.svg"},
    {"checkmark.square.fill", "check-square-fill.svg"},
    {"chevron.down", "chevron-down.svg"},
    {"chevron.right", "chevron-right.svg"},
    {"circle", "circle.svg"},
    {"circle.dotted", "dash-circle-dotted.svg"},
    {"circle.inset.filled", "record-circle.svg"},
    {"clock", "clock.svg"},
    {"clock.arrow.circlepath", "clock-history.svg"},
    {"cpu", "cpu.svg"},
    {"doc", "file-earmark.svg"},
    {"doc.text", "file-earmark-text.svg"},
    {"doc.text.magnifyingglass", "file-earmark-bar-graph.svg"},
    {"exclamationmark.triangle", "exclamation-triangle.svg"},
    {"eye", "eye.svg"},
    {"eye.slash", "eye-slash.svg"},
    {"film", "film.svg"},
    {"folder", "folder2.svg"},
    {"folder.badge.plus", "folder-plus.svg"},
    {"gearshape", "gear.svg"},
    {"hammer", "hammer.svg"},
    {"hand.raised", "slash-circle.svg"},
    {"info.circle", "info-circle.svg"},
    {"internaldrive", "hdd.svg"},
    {"line.3.horizontal.decrease", "filter.svg"},
    {"line.3.horizontal.decrease.circle", "filter-circle.svg"},
    {"list.bullet", "list-ul.svg"},
    {"lock", "lock.svg"},
    {"lock.doc", "file-earmark-lock.svg"},
    {"lock.shield", "shield-lock.svg"},
    {"macwindow", "window.svg"},
    {"magnifyingglass", "search.svg"},
    {"memorychip", "memory.svg"},
    {"network.badge.shield.half.filled", "shield-shaded.svg"},
    {"paintpalette", "palette.svg"},
    {"pause.circle", "pause-circle.svg"},
    {"questionmark.app", "question-square.svg"},
    {"questionmark.circle", "question-circle.svg"},
    {"sparkle", "stars.svg"},
    {"sparkles", "stars.svg"},
    {"square", "square.svg"},
    {"square.grid.2x2", "grid.svg"},
    {"square.split.2x2", "grid-1x2.svg"},
    {"waveform", "soundwave.svg"},
    {"waveform.path.ecg", "activity.svg"},
};

class Glyph : public Element {
public:
    Glyph(const Context& context, const Value<QString>& name) : Element(context.parent) {
        semantics.hidden = true;
        observe(this, context.font, [this](const Font& font) {
            // The square is a point larger than the font, so 13-point text gets an icon with a
            // side of 14. Only the font decides the size, which is why the colour and the name
            // just ask for a repaint.
            side_ = font.size() + 1;
            invalidate();
        });
        observe(this, context.color, [this](Color color) {
            color_ = color;
            update();
        });
        observe(this, name, [this](const QString& current) {
            name_ = current;
            update();
        });
    }

    // Centres the icon on the capitals beside it.
    int baseline(int) override { return qRound(side_ * 0.85); }

private:
    Extent measure() override { return Extent::fixed(side_); }
    int measureHeight(int) override { return side_; }
    void paint(QPainter& painter) override {
        // The image is made in device pixels and drawn into a logical square, so it stays sharp on
        // a scaled display: a side of 14 at a ratio of 1.5 asks for 21 pixels.
        painter.drawImage(QRect(0, 0, side_, side_),
                          symbolImage(name_, qRound(side_ * devicePixelRatioF()), color_.resolved()));
    }

    QString name_;
    Color color_;
    int side_ = 0;
};

// Gives a null image for a name outside the table. Otherwise the SVG supplies only the shape,
// through its alpha, and the colour is laid over it afterwards.
QImage render(const QString& name, int pixels, const QColor& color) {
    const auto file = iconFiles.find(name);
    if (file == iconFiles.end())
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The set's only dotted circles have a sign in the middle.
    if (name == "circle.dotted")
        painter.setClipRegion(QRegion(image.rect()) - image.rect().marginsRemoved(QMargins() + pixels / 5));
    // For "circle.dotted" the clip is already in force here. At 20 pixels the margins are 4, so
    // the middle 12 by 12 square stays transparent and only the ring is drawn.
    QSvgRenderer(QString(":/symbols/") + file->second).render(&painter);
    // From here on, paint lands only where the icon has already left alpha, and in proportion to
    // it. The fill therefore replaces the icon's own colours but keeps its smooth edges; before
    // the SVG was rendered it would have left nothing.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

} // namespace

QImage symbolImage(const QString& name, int pixels, const QColor& color) {
    // Entries stay for the life of the program. The key holds the alpha as well as the colour, so
    // a translucent tint is kept apart from the solid one.
    static std::map<std::tuple<QString, int, QRgb>, QImage> rendered;
    // One lookup both finds the entry and makes room for it. A name without an icon leaves its
    // null image here, so it is not tried again.
    const auto [entry, isNew] = rendered.try_emplace({name, pixels, color.rgba()});
    if (isNew)
        entry->second = render(name, pixels, color);
    return entry->second;
}

View Symbol(Value<QString> name) {
    return View([name = std::move(name)](const Context& context) { return new Glyph(context, name); });
}

// `size` is a font size, so the icon's side is one more than it.
View Symbol(Value<QString> name, int size, Value<Color> color) {
    return Symbol(std::move(name)).font(Font(size)).color(std::move(color));
}

// The substitute symbol is drawn smaller than the frame around it: a side of 32 gives font size
// 25, hence an icon of 26.
View FileIcon(const QIcon& icon, int side) {
    const View picture =
        Drawing([icon](QPainter& painter, const QRectF& frame) { icon.paint(&painter, frame.toRect()); });
    return (icon.isNull() ? Symbol("app", side * 4 / 5, Palette::accent) : picture).frame(side, side);
}

} // namespace nelm
