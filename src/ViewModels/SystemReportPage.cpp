/*
 * Builds the report as one HTML string with its style inline. Fixed markup is appended as it
 * stands, while values from the findings pass through `filled`, which escapes them. The sections
 * follow one another in a list of lines that is joined at the end, and the findings are only read.
 */
#include "ViewModels/SystemReport.h"

#include "Models/Display.h"
#include "Platform/SystemVersion.h"

namespace nelm {
namespace {

constexpr auto head =
    "<!doctype html><html lang='ca'><meta charset='utf-8'><title>Informe nelm</title><style>body{max-width:850px;margin:48px auto;padding:24px;font:16px system-ui;background:#f3efe7;color:#292529}h1,h2{color:#67425a}li{margin:12px 0}table{width:100%;border-collapse:collapse}td,th{text-align:left;border-bottom:1px solid #bbb;padding:10px}code{overflow-wrap:anywhere}</style><h1>nelm · Informe del Mac</h1>";

// The only way for a text to enter the page. One pass, so that a "%1" in a folder's name stays as it is.
template <typename... Texts>
QString filled(const char* markup, const Texts&... texts) {
    // The values land in element content. `toHtmlEscaped` leaves single quotes alone, and this
    // markup uses them around attributes, so a placeholder doesn't belong inside one.
    return QString(markup).arg(Display::oneLine(texts).toHtmlEscaped()...);
}

QString folderLine(const AnalysisSnapshot& snapshot, bool includePaths) {
    return filled("<li>%1: %2 elements; %3 lògics. Cobertura %4.</li>",
                  includePaths ? Display::path(snapshot.root) : rawValue(snapshot.kind),
                  QString::number(snapshot.items.size()), Display::bytes(snapshot.bytes()),
                  QString(snapshot.complete ? "amb exclusions" : "parcial"));
}

} // namespace

QString SystemReport::html(bool includePaths) const {
    QStringList lines{head};
    lines += filled("<p>%1 · %2</p>", Display::date(date), systemVersion());
    lines += filled(
        "<p>Volum d’inici: %1 disponibles de %2. L’anàlisi només cobreix les àrees autoritzades; no és un certificat de seguretat.</p><h2>Abast</h2><ul>",
        Display::bytes(free), Display::bytes(total));
    for (const AnalysisArea& area : areas)
        lines += filled("<li><b>%1</b>: %2</li>", area.title, area.detail);
    // Each heading line first closes the list of the section before it, so moving a section means
    // moving these tags too.
    lines += "</ul><h2>Proteccions</h2><ul>";
    for (const DiagnosticCheck& check : protections)
        lines += filled("<li>%1: %2. %3</li>", check.title, check.state, check.detail);
    lines += "</ul><h2>Per revisar</h2><ul>";
    // There is at least one entry here, since `recommendations` returns a sentence even without
    // proposals.
    for (const QString& sentence : recommendations())
        lines += filled("<li>%1</li>", sentence);
    lines += "</ul><h2>Carpetes analitzades</h2><ul>";
    for (const SharedSnapshot& snapshot : snapshots)
        lines += folderLine(*snapshot, includePaths);
    lines +=
        "</ul><p>Cap canvi durant l’anàlisi. La mida lògica no és l’espai físic recuperable. Les correccions requereixen revisió i confirmació separades.</p></html>";
    return lines.join('\n');
}

} // namespace nelm
