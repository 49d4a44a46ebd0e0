// The pieces that every page and sheet is composed of.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Models/Risk.h"
#include "Settings/Preferences.h"

namespace nelm {

// The scrolling body of a section.
View Page(const Preferences& preferences, Views content);
View PageHeader(const QString& eyebrow, Value<QString> title, const QString& subtitle);
View Card(int padding, View content);
View SectionTitle(const QString& title, const std::optional<QString>& subtitle = std::nullopt);
View InfoNote(Value<QString> text, const QString& symbol);
// An "info.circle" note, while there is a message.
View MessageNote(Value<std::optional<QString>> message);
View DetailLine(const QString& title, Value<QString> value);
// The header of a demonstration sheet.
View ModalHeader(const QString& title, Value<QString> subtitle);
View RiskBadge(Risk risk);
View DemoBadge();
View EmptyState(const QString& title, const QString& symbol,
                const std::optional<QString>& description = std::nullopt);

} // namespace nelm
