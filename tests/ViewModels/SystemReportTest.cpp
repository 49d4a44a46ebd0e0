/*
 * Feeds a report hand-made snapshots, protections, resources and disk figures and checks what it
 * derives from them: proposals, favourable points, recommendations and the HTML page. Each report
 * is built from one complete input, so nothing is scanned, and only the date and the system
 * version come from the machine.
 */
#include "ViewModels/SystemReport.h"

#include "Models/Display.h"
#include "Platform/SystemVersion.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

using testing::ElementsAre;

constexpr Bytes gigabyte = 1'000'000'000;

SharedSnapshot snapshotOf(const Path& root, std::vector<RealItem> items, bool complete = true) {
    return std::make_shared<const AnalysisSnapshot>(
        AnalysisSnapshot{.root = root, .items = std::move(items), .complete = complete});
}

TEST(SystemReport, ProposesInOrderAndConsidersEachPathOnce) {
    const RealItem application{.url = "/a/A.app", .bytes = gigabyte, .isApplication = true};
    const RealItem blocked{
        .url = "/a/B.app", .bytes = gigabyte, .isApplication = true, .blockedReason = "no"};
    const RealItem blockedFile{.url = "/a/film", .bytes = gigabyte, .blockedReason = "no"};
    const RealItem small{.url = "/a/song", .bytes = gigabyte - 1};
    // Each kind has one item that qualifies, with near misses beside it. Free space of 99 in 1000
    // is 9.9 %, just under a tenth. The song is one byte below a gigabyte, and the blocked items
    // are passed over. B.app returns unblocked in the second folder, yet its path was already
    // dealt with in the first, so it yields nothing.
    const SystemReport report(
        {.snapshots = {snapshotOf("/a", {blockedFile, application, blocked, small}),
                       snapshotOf("/b", {blockedFile, {.url = blocked.url, .bytes = gigabyte}})},
         .protections = {{"on", "On", "Activat"},
                         {"off", "Off", "Desactivat", "", "link"},
                         {"x", "X", "No verificat"}},
         .resources = ResourceSample{.pressure = "Crítica"},
         .total = 1000,
         .free = 99,
         .duplicateResults = {{"/a", {.groups = {{"ff", {small, small}}}}}}});

    QStringList lines;
    for (const AnalysisProposal& proposal : report.proposals())
        lines += QString("%1 %2 %3").arg(proposal.id, proposal.category()).arg(proposal.bytes());
    // The copies count both files of the pair: 2 × 999,999,999 = 1,999,999,998 bytes. Their id
    // joins the folder /a and the group's ff.
    EXPECT_THAT(lines,
                ElementsAre("disk Espai 0", "apps:/a Espai 1000000000", "large:/a Espai 1000000000",
                            "copies:/aff Espai 1999999998", "memory Rendiment 0", "off Proteccions 0"));
    EXPECT_EQ(report.proposals().back().settings, "link");
    // A protection that could not be verified is neither proposed nor praised.
    EXPECT_THAT(report.favorable(), ElementsAre("On: Activat"));
}

TEST(SystemReport, PraisesOnlyWhatWasMeasured) {
    const SystemReport unknown({.resources = ResourceSample{.pressure = "No disponible"}});
    EXPECT_TRUE(unknown.proposals().empty() && unknown.favorable().empty());
    EXPECT_THAT(
        unknown.recommendations(),
        ElementsAre(
            "No s’han detectat propostes de millora amb les dades disponibles. Consulta què s’ha pogut revisar."));

    // 100 of 1000 is exactly a tenth, which no longer counts as low. In the report above, the disk
    // total was left out and the pressure unknown, so neither counted for or against.
    const SystemReport fine({.resources = ResourceSample{.pressure = "Normal"}, .total = 1000, .free = 100});
    EXPECT_TRUE(fine.proposals().empty());
    EXPECT_EQ(fine.favorable().size(), 2);
}

TEST(SystemReport, WritesTheExactPage) {
    const SystemReport report({.date = now(),
                               .areas = {{.title = "<script>&\" %2\u200B", .detail = "&amp; 'b'"}},
                               .snapshots = {snapshotOf("/<script>&\"", {{.url = "/x", .bytes = 12'000}}),
                                             snapshotOf("/%3\n", {}, false)},
                               .protections = {{"firewall", "Firewall", "Activat", "a > b"}},
                               .total = 999});
    // Markup in titles and paths must come out escaped, and the line break and zero-width space as
    // visible signs. The %2 and %3 must survive as they are, though a later QString::arg over the
    // same text could replace them.
    QString page =
        R"(<!doctype html><html lang='ca'><meta charset='utf-8'><title>Informe nelm</title><style>body{max-width:850px;margin:48px auto;padding:24px;font:16px system-ui;background:#f3efe7;color:#292529}h1,h2{color:#67425a}li{margin:12px 0}table{width:100%;border-collapse:collapse}td,th{text-align:left;border-bottom:1px solid #bbb;padding:10px}code{overflow-wrap:anywhere}</style><h1>nelm · Informe del Mac</h1>
<p>DATE · VERSION</p>
<p>Volum d’inici: 0 B disponibles de 999 bytes. L’anàlisi només cobreix les àrees autoritzades; no és un certificat de seguretat.</p><h2>Abast</h2><ul>
<li><b>&lt;script&gt;&amp;&quot; %2�</b>: &amp;amp; 'b'</li>
</ul><h2>Proteccions</h2><ul>
<li>Firewall: Activat. a &gt; b</li>
</ul><h2>Per revisar</h2><ul>
<li>El disc té poc espai lliure. Queda menys del 10 % disponible. Revisa què ocupa espai abans de decidir què conservar.</li>
</ul><h2>Carpetes analitzades</h2><ul>
<li>/&lt;script&gt;&amp;&quot;: 1 elements; 12 kB lògics. Cobertura amb exclusions.</li>
<li>/%3↵: 0 elements; 0 B lògics. Cobertura parcial.</li>
</ul><p>Cap canvi durant l’anàlisi. La mida lògica no és l’espai físic recuperable. Les correccions requereixen revisió i confirmació separades.</p></html>)";
    page.replace("DATE", Display::date(report.date)).replace("VERSION", systemVersion().toHtmlEscaped());
    EXPECT_EQ(report.html(true), page);
    // Without paths, each folder is just called folder. The area's title stays, because the
    // searched text starts with a slash.
    EXPECT_EQ(report.html(false),
              page.replace("/&lt;script&gt;&amp;&quot;", "folder").replace("/%3↵", "folder"));
}

} // namespace
} // namespace nelm
