// One choice out of several, as segments or as a pop-up menu.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/View.h"
#include "Models/RawValue.h"

namespace nelm {

template <typename T>
struct Option {
    QString title;
    T value;

    bool operator==(const Option&) const = default;
};

template <typename T>
using Options = std::vector<Option<T>>;

// Every case of an enumeration, titled by its raw text.
template <typename Enumeration>
Options<Enumeration> optionsOf() {
    Options<Enumeration> options;
    for (const Enumeration value : allCases<Enumeration>())
        options.push_back({rawValue(value), value});
    return options;
}

enum class PickerStyle { menu, menuWithoutLabel, segmented };

View IndexPicker(PickerStyle style, const QString& label, const QStringList& titles, Binding<int> index);

template <typename T>
View Picker(PickerStyle style, const QString& label, std::type_identity_t<Binding<T>> selection,
            Options<T> options) {
    QStringList titles;
    for (const Option<T>& option : options)
        titles.append(option.title);
    // A selection that is no longer on offer shows as the first option.
    const auto index = [=] {
        const auto found = std::ranges::find(options, selection.get(), &Option<T>::value);
        return found == options.end() ? 0 : static_cast<int>(found - options.begin());
    };
    return IndexPicker(style, label, titles,
                       {index, [=](int chosen) { selection.set(options[chosen].value); }});
}

// MenuPicker<int>(tr("Període"), range, {{tr("2 minuts"), 60}, {tr("6 minuts"), 180}})
template <typename T>
View MenuPicker(const QString& label, std::type_identity_t<Binding<T>> selection, Options<T> options) {
    return Picker<T>(PickerStyle::menu, label, std::move(selection), std::move(options));
}

template <typename T>
View SegmentedPicker(const QString& label, std::type_identity_t<Binding<T>> selection, Options<T> options) {
    return Picker<T>(PickerStyle::segmented, label, std::move(selection), std::move(options));
}

} // namespace nelm
