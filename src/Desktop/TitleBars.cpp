#include "Desktop/TitleBars.h"

#include <QGuiApplication>
#include <QWindow>

namespace nelm::TitleBars {

void recolor() {
    if (!QGuiApplication::platformName().startsWith("wayland"))
        return;
    // A title bar reads the palette only when it is made, and a window that regains its frame gets a new one.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // No margins: the frame is the compositor's, which Qt would give up for good along with the flag.
        if (window->frameMargins().isNull())
            continue;
        const Qt::WindowFlags flags = window->flags();
        window->setFlags(flags | Qt::FramelessWindowHint);
        window->setFlags(flags);
    }
}

} // namespace nelm::TitleBars
