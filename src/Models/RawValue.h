// The raw texts of an enumeration's cases.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace nelm {

// An enumeration specialises this with the texts of its cases, in their order.
template <typename Enumeration>
inline constexpr std::array<const char*, 0> rawValues{};

template <typename Enumeration>
QString rawValue(Enumeration value) {
    return QString::fromUtf8(rawValues<Enumeration>.at(static_cast<std::size_t>(value)));
}

template <typename Enumeration>
constexpr auto allCases() {
    std::array<Enumeration, rawValues<Enumeration>.size()> cases{};
    for (std::size_t index = 0; index < cases.size(); ++index)
        cases[index] = static_cast<Enumeration>(index);
    return cases;
}

template <typename Enumeration>
std::optional<Enumeration> fromRawValue(const QString& text) {
    for (const Enumeration value : allCases<Enumeration>())
        if (rawValue(value) == text)
            return value;
    return std::nullopt;
}

} // namespace nelm
