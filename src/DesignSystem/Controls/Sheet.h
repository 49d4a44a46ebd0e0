// Sheets and alerts. Each takes no room where it is placed, and covers its window while it is shown.
#pragma once

#include "DesignSystem/Binding/Binding.h"
#include "DesignSystem/Layout/View.h"

namespace nelm {

// Escape sets `isPresented` to false. The content is built afresh each time, and scrolls in a short window.
View Sheet(const QString& name, Binding<bool> isPresented, int width, View content);

struct AlertContent {
    QString title;
    Value<QString> message;
    QString confirmTitle;
    Action confirm;
};

// "Cancel·la" and one confirming button, which never has the focus at first. Either closes the alert.
View Alert(Binding<bool> isPresented, AlertContent content);

} // namespace nelm
