// Small pieces that every list of real files is made of.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

#include <numeric>

namespace nelm {

View ApplicationIcon(const Path& bundle, int side);

// Selects the item in the file manager, without checking that it is still there.
View RevealButton(const QString& title, const Path& url);

// How the folder that holds the item is scanned for a review.
AnalysisKind reviewKind(const RealItem& item);
// Scans that folder afresh and goes to the section that lists it.
void reviewFolder(const Environment& env, const RealItem& item);

// The addresses of a list's first entries: rows that are cheap to compare. The list must outlive them.
template <typename T>
std::vector<const T*> addressesOf(const std::vector<T>& list, std::size_t limit) {
    std::vector<const T*> addresses(std::min(limit, list.size()));
    std::iota(addresses.begin(), addresses.end(), list.data());
    return addresses;
}

template <typename T>
std::vector<T> firstOf(const std::vector<T>& list, std::size_t limit) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(limit, list.size()))};
}

} // namespace nelm
