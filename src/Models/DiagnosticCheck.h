// What is known about one of the system's protections.
#pragma once

#include <QString>

namespace nelm {

struct DiagnosticCheck {
    QString id;
    QString title;
    QString state; // compared with "Activat" and "Desactivat", so it is never translated
    QString detail;
    QString settings; // a link to the place where the protection is configured

    bool operator==(const DiagnosticCheck&) const = default;
};

} // namespace nelm
