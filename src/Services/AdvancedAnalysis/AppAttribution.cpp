/*
 * Turns the outcome of a signature check into one translated line: the team, a local or
 * unidentified signer, or, after a standard exception, an unverified signature.
 */
#include "Services/AdvancedAnalysis/AppAttribution.h"

#include "Models/Localized.h"
#include "Platform/CodeSignature/CodeSignature.h"

namespace nelm::AppAttribution {

QString signer(const Path& url, const std::stop_token& stop) {
    try {
        const auto team = CodeSignature::verify(url, stop);
        return team ? tr("Equip de signatura: %1").arg(*team) : tr("Signatura local o equip no identificat");
    } catch (const std::exception&) {
        return tr("Signatura no verificada");
    }
}

} // namespace nelm::AppAttribution
