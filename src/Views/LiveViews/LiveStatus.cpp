/*
 * Shows a spinner with a stop button while the session is busy, and its message at any time. Busy
 * but not scanning is taken to mean that items are being sent to the Trash. Both stop buttons call
 * cancel(); only the wording differs.
 */
#include "Views/LiveViews/LiveStatus.h"

#include "DesignSystem/DesignSystem.h"

namespace nelm {

View LiveStatus(LiveSession& live) {
    const auto activity = [&live](const QString& text, const QString& stopTitle) {
        return Row({
            Spinner(14).accessibilityLabel(text),
            Text(text),
            Spacer(),
            Button(stopTitle, [&live] { live.cancel(); }),
        }).font(Font(12));
    };
    return Group({
        When([&live] { return live.isBusy(); },
             When([&live] { return live.isScanning(); },
                  activity(tr("Llegint metadades…"), tr("Cancel·la")),
                  activity(tr("Enviant els elements confirmats a la Paperera…"),
                           tr("Atura després de l’element actual")))),
        MessageNote([&live] { return live.message(); }),
    });
}

} // namespace nelm
