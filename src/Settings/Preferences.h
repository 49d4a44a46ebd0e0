// The user's display preferences and the options of the demonstration's scan.
#pragma once

#include "Models/Appearance.h"
#include "Models/Section.h"
#include "Platform/SettingsStore.h"

#include <QProperty>
#include <QSet>

namespace nelm {

class Preferences {
public:
    // Reads the store once and writes nothing. A value that it cannot use reads as the default.
    explicit Preferences(SettingsStore& defaults);

    Appearance appearance() const { return appearance_; }
    void setAppearance(Appearance appearance);

    Section startSection() const { return startSection_; }
    void setStartSection(Section section);

    bool preselectLowRisk() const { return preselectLowRisk_; }
    void setPreselectLowRisk(bool preselect);

    bool compactCards() const { return compactCards_; }
    void setCompactCards(bool compact);

    // Never stored: every launch starts with all the demonstration's categories on.
    QSet<QString> excludedCategories() const { return excludedCategories_; }
    void setExcludedCategories(const QSet<QString>& categories) { excludedCategories_ = categories; }
    void setCategoryExcluded(const QString& category, bool excluded);

private:
    SettingsStore& defaults_;
    QProperty<Appearance> appearance_;
    QProperty<Section> startSection_;
    QProperty<bool> preselectLowRisk_;
    QProperty<bool> compactCards_;
    QProperty<QSet<QString>> excludedCategories_;
};

} // namespace nelm
