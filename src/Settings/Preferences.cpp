/*
 * Loads the stored preferences at construction and answers from memory afterwards. The setters of
 * stored preferences update the property first and then write the store under the key that the
 * constructor reads. The store is held by reference, so it must outlive this object.
 */
#include "Settings/Preferences.h"

namespace nelm {
namespace {

// Saved values are found by these keys; after a renaming, the user's earlier choice would no
// longer be read.
constexpr auto appearanceKey = "appearance";
constexpr auto startSectionKey = "startSection";
constexpr auto preselectLowRiskKey = "preselectLowRisk";
constexpr auto compactCardsKey = "compactCards";

// Text that matches no case of the enumeration gives the fallback instead of an error.
template <typename Enumeration>
Enumeration storedCase(const QJsonValue& stored, Enumeration fallback) {
    return fromRawValue<Enumeration>(stored.toString()).value_or(fallback);
}

// Any number but zero is true, and so are the texts "yes" and "true".
bool lenientBoolean(const QJsonValue& stored) {
    // The conversions give false, zero or empty text for a value of another type, so each test
    // answers only for its own. The text "2" is true through toInt(), while "0.5" is no integer
    // and reads as false.
    const QString text = stored.toString().toLower();
    return stored.toBool() || stored.toDouble() != 0 || text == "yes" || text == "true" || text.toInt() != 0;
}

} // namespace

Preferences::Preferences(SettingsStore& defaults)
    : defaults_(defaults), appearance_(storedCase(defaults.value(appearanceKey), Appearance::system)),
      startSection_(storedCase(defaults.value(startSectionKey), Section::home)),
      preselectLowRisk_(defaults.boolean(preselectLowRiskKey).value_or(true)),
      compactCards_(lenientBoolean(defaults.value(compactCardsKey))) {}

void Preferences::setAppearance(Appearance appearance) {
    appearance_ = appearance;
    defaults_.set(appearanceKey, rawValue(appearance));
}

void Preferences::setStartSection(Section section) {
    startSection_ = section;
    defaults_.set(startSectionKey, rawValue(section));
}

void Preferences::setPreselectLowRisk(bool preselect) {
    preselectLowRisk_ = preselect;
    defaults_.set(preselectLowRiskKey, preselect);
}

void Preferences::setCompactCards(bool compact) {
    compactCards_ = compact;
    defaults_.set(compactCardsKey, compact);
}

void Preferences::setCategoryExcluded(const QString& category, bool excluded) {
    // The set is changed as a copy and assigned whole, so the property sees a single change, and
    // none if the category was already in the wanted state.
    QSet<QString> categories = excludedCategories_;
    if (excluded)
        categories.insert(category);
    else
        categories.remove(category);
    excludedCategories_ = categories;
}

} // namespace nelm
