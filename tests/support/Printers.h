// Makes Qt's texts readable in a failed assertion.
#pragma once

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* output) {
    *output << '"' << text.toStdString() << '"';
}
