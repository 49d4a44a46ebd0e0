/*
 * Lays out the About panel as one centred column of mark, name, version line and tagline; the
 * content is fixed, with no state or actions.
 */
#include "Views/AboutView.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/NelmMark.h"

namespace nelm {

View AboutView() {
    return Column(10, Align::center, {
        NelmMark(true).frame(64, 64),
        Text("nelm", Font(22).semibold()),
        Text(tr("0.3.2 · Desenvolupament"), Font(11), Palette::secondary),
        Text(tr("El teu Mac, amb criteri.\nAnàlisi local i correccions amb confirmació."), Font::callout)
            .lineSpacing(3),
    }).textAlignment(Align::center).fillWidth(Align::center).padding(24);
}

} // namespace nelm
