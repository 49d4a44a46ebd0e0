// What a view inherits from the views around it.
#pragma once

#include "DesignSystem/Binding/Value.h"
#include "DesignSystem/Font.h"
#include "DesignSystem/Palette.h"

namespace nelm {

class Element;

// Across a column, or along a row's height.
enum class Align { leading, center, trailing, top = leading, bottom = trailing, baseline };

// How a stack lays out its children. Conditional and repeated content continues its stack's flow.
struct Flow {
    Qt::Orientation axis = Qt::Vertical;
    Value<int> spacing = 0;
    Align alignment = Align::leading;
};

struct Context {
    Element* parent = nullptr;
    Flow flow;

    Value<Font> font = Font::body;
    Value<Color> color = Palette::ink;
    Align textAlignment = Align::leading;
    int lineLimit = 0; // none
    int lineSpacing = 0;
    Qt::TextElideMode elision = Qt::ElideRight;
    bool selectable = false;
    QString item; // what the buttons inside act on, for assistive technology

    Context inside(Element* element) const {
        Context context = *this;
        context.parent = element;
        return context;
    }
};

} // namespace nelm
