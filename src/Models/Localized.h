// Interface texts are written in Catalan and are their own translation keys.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace nelm {

inline QString tr(const char* text) {
    return QCoreApplication::translate("nelm", text);
}

} // namespace nelm
