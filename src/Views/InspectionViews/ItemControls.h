// Small pieces that every list of real files is made of.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View ApplicationIcon(const Path& bundle, int side);

// Selects the item in the file manager, without checking that it is still there.
View RevealButton(const QString& title, const Path& url);

// Asks for the user's Library, saying what for. Null when the user declines.
SharedFolder askForLibrary(const Environment& env, const QString& message);

// How the folder that holds the item is scanned for a review.
AnalysisKind reviewKind(const RealItem& item);
// Scans that folder afresh and goes to the section that lists it.
void reviewFolder(const Environment& env, const RealItem& item);

} // namespace nelm
