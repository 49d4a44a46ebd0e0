// Sheets and alerts. Each takes no room where it is placed, and covers its window while it is shown.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/Dynamic.h"

namespace nelm {

// Escape sets `isPresented` to false. The content is built afresh each time, and scrolls in a short window.
// Its first control takes the focus, which goes back where it was when the sheet closes.
View Sheet(const QString& name, Binding<bool> isPresented, int width, View content);

// A sheet named `name(record)` over `content(record, dismiss)`, while the optional or pointer holds a record.
template <typename Holder, typename Name, typename Content>
View RecordSheet(QProperty<Holder>& selected, Name name, int width, Content content) {
    const Action dismiss = [&selected] { selected = Holder(); };
    return WhenPresent([&selected] { return selected.value(); },
                       [=](const auto& record) {
                           return Sheet(std::invoke(name, record), {true, [dismiss](bool) { dismiss(); }},
                                        width, content(record, dismiss));
                       });
}

struct AlertContent {
    QString title;
    Value<QString> message;
    QString confirmTitle;
    Action confirm;
    bool destructive = false; // the confirmation takes something away
};

// "Cancel·la" and one confirming button. "Cancel·la" has the focus at first; either closes the alert.
View Alert(Binding<bool> isPresented, AlertContent content);

} // namespace nelm
