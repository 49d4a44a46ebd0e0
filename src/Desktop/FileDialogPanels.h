// The real panels: the desktop's file dialog where it can do what is asked, else Qt's.
#pragma once

#include "Desktop/Panels.h"

namespace nelm {

class FileDialogPanels : public Panels {
public:
    std::optional<Path> open(const OpenOptions& options) override;
    std::optional<Path> save(const SaveOptions& options) override;
};

} // namespace nelm
