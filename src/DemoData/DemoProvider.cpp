/*
 * Builds a fixed set of sample data in memory. No method reads the disk or the clock, so each call
 * returns the same values. The disk tree takes its application leaves from applications(), and
 * applications() fills in its components through a helper. Candidate sizes, disk categories and
 * history totals are written out again by hand, so a changed size has to be carried to the other
 * methods that state it.
 */
#include "DemoData/DemoProvider.h"

#include <array>

namespace nelm {
namespace {

// Decimal, like gb, so that 3'200 * mb and 800 * mb make exactly 4 * gb.
constexpr Bytes mb = 1'000'000;

// Splits an application into its bundle and five shares of its data. The shares are 5, 25, 20, 40
// and 10 percent, so together they make dataBytes: 6 GB gives 300 MB, 1.5 GB, 1.2 GB, 2.4 GB and
// 600 MB. Personal and shared data are protected for every application, the bundle only if the
// application is. An application without data still gets all six entries, five of them with zero
// bytes.
std::vector<Candidate> componentsOf(const DemoApplication& application) {
    const QString& id = application.id;
    const Bytes data = application.dataBytes;
    return {
        {id + ".bundle", "Aplicació principal", "Demo/Aplicacions/" + application.name, application.bytes, 1,
         "Paquet", "Paquet de l’aplicació de mostra.",
         application.protected_ ? Risk::protected_ : Risk::review},
        {id + ".preferences", "Preferències", "Demo/Preferències/" + id, data / 20, 2, "Preferències",
         "Conté ajustos que pots voler conservar.", Risk::review},
        {id + ".cache", "Memòries cau", "Demo/Cache/" + id, data / 4, 12, "Memòria cau",
         "El nom de la carpeta no en garanteix la seguretat.", Risk::review},
        {id + ".support", "Fitxers de suport", "Demo/Suport/" + id, data / 5, 8, "Suport",
         "Dependències de l’aplicació: requereixen revisió.", Risk::review},
        {id + ".personal", "Dades personals", "Demo/Documents/" + id, 2 * data / 5, 7, "Personal",
         "Excloses de la desinstal·lació de demostració.", Risk::protected_},
        {id + ".shared", "Recursos compartits", "Demo/Compartit/" + id, data / 10, 4, "Compartit",
         "Poden ser necessaris per a altres aplicacions. Exclosos.", Risk::protected_},
    };
}

// Remnants are left out because they have no bundle to show on the disk. The other five make 38 +
// 22 + 12 + 8 + 4 = 84 GB, the figure diskCategories() gives for apps. Only the bundle counts
// here; dataBytes doesn't enter the tree.
std::vector<StorageNode> installedNodes(const std::vector<DemoApplication>& applications) {
    std::vector<StorageNode> nodes;
    for (const DemoApplication& application : applications)
        if (!application.remnant)
            nodes.push_back({application.id.toStdString(), application.name + ".app", application.bytes,
                             "Aplicació", application.installedDaysAgo});
    return nodes;
}

// A folder's size is worked out from its children, so a changed leaf carries through to every
// folder above it.
StorageNode folder(const char* id, const char* name, const char* kind, std::vector<StorageNode> children) {
    // Taken while the children are still here: the next line moves them into the node.
    const Bytes bytes = totalBytes(children);
    return {id, name, bytes, kind, 0, std::move(children)};
}

} // namespace

// The ids and sizes repeat leaves of storage(): archive is 24 GB in both. Only the temporary files
// and the logs have Risk::low, which makes 4 GB of the 38 GB listed; the rest is left for the user
// to review.
std::vector<Candidate> DemoProvider::candidates() const {
    return {
        {"temp", "Temporals de sessions finalitzades", "Demo/Altres/Temporals", 3'200 * mb, 124,
         "Fitxers temporals",
         "Regla de mostra: sessió finalitzada, fitxers sense ús i cap dada personal. En un motor real caldria verificar tots tres criteris.",
         Risk::low},
        {"logs", "Registres de diagnòstic antics", "Demo/Altres/Registres", 800 * mb, 36, "Fitxers temporals",
         "Regla de mostra: registres de més de 30 dies, tancats i fora de qualsevol diagnòstic actiu.",
         Risk::low},
        {"archive", "Projecte arxivat.zip", "Demo/Documents/Projecte arxivat.zip", 24 * gb, 1,
         "Fitxers grans",
         "Ocupa força espai. Pot contenir treball personal: només tu pots decidir si el necessites.",
         Risk::review},
        {"downloads", "Recursos de disseny.dmg", "Demo/Documents/Recursos de disseny.dmg", 8 * gb, 1,
         "Fitxers grans", "Descàrrega de fa 240 dies. L’antiguitat no implica que sigui prescindible.",
         Risk::review},
        {"cache", "Memòria cau de Llenç", "Demo/Altres/Llenç/Cache", 2 * gb, 48, "Aplicacions",
         "Podria contenir previsualitzacions o recursos fora de línia. Es manté desmarcada i requereix revisió.",
         Risk::review},
    };
}

// Whole gigabytes that have to agree with the folders of storage(): photos is 68 + 32 + 8 + 8 =
// 116. The first five categories make 384, and the free 128 brings the disk to 512.
std::vector<DiskCategory> DemoProvider::diskCategories() const {
    return {
        {"photos", "Fotos i vídeos", 116}, {"apps", "Aplicacions", 84},       {"documents", "Documents", 62},
        {"other", "Altres dades", 96},     {"unknown", "No classificat", 26}, {"free", "Espai lliure", 128},
    };
}

// Free space has no node, so the root comes to 384 GB and not to 512. The two 8 GB archives of
// records share the last field, which no other node here sets.
StorageNode DemoProvider::storage() const {
    // clang-format off
    return folder("disk", "Disc de demostració", "Carpeta", {
        folder("photos", "Fotos i vídeos", "Multimèdia", {
            {"film", "Estiu al mar.mov", 68 * gb, "Vídeo", 42},
            {"library", "Biblioteca de fotos", 32 * gb, "Fototeca", 2},
            folder("photoarchive", "Arxiu familiar", "Carpeta", {
                {"copy1", "Records originals.zip", 8 * gb, "Arxiu", 410, {}, "records"},
                {"copy2", "Records còpia.zip", 8 * gb, "Arxiu", 390, {}, "records"},
            }),
        }),
        folder("apps", "Aplicacions", "Aplicacions", installedNodes(applications())),
        folder("documents", "Documents", "Documents", {
            {"archive", "Projecte arxivat.zip", 24 * gb, "Arxiu", 380},
            folder("work", "Projectes", "Carpeta", {
                {"book", "Llibre.pdf", 10 * gb, "PDF", 30},
                {"design", "Maquetes.design", 8 * gb, "Disseny", 14},
            }),
            folder("personal", "Documents personals", "Carpeta", {
                {"papers", "Arxiu documental.zip", 12 * gb, "Arxiu", 760},
            }),
            {"downloads", "Recursos de disseny.dmg", 8 * gb, "Imatge de disc", 240},
        }),
        folder("other", "Altres dades", "Altres", {
            {"temp", "Temporals", 3'200 * mb, "Temporal", 8},
            {"logs", "Registres", 800 * mb, "Registres", 60},
            {"cache", "Memòria cau de Llenç", 2 * gb, "Memòria cau", 1},
            {"support", "Suport i altres dades", 90 * gb, "Dades d’aplicacions", 1},
        }),
        {"unknown", "No classificat", 26 * gb, "Sense accés", 0},
    });
    // clang-format on
}

// The flags are set by hand and don't follow from the number before them: orbit has 420 and is
// marked unused, system has 600 and is not.
std::vector<DemoApplication> DemoProvider::applications() const {
    // The three flags: unused, protected, remnant.
    std::vector<DemoApplication> applications{
        {"taller", "Taller", "Taller Studio", "hammer", 38 * gb, 6 * gb, 45, false, false, false},
        {"llenc", "Llenç", "Llenç Creatiu", "paintpalette", 22 * gb, 4 * gb, 280, true, false, false},
        {"ona", "Ona", "Ona Audio", "waveform", 12 * gb, 3 * gb, 18, false, false, false},
        {"orbit", "Òrbita", "Òrbita Labs", "sparkle", 8 * gb, 1 * gb, 420, true, false, false},
        {"system", "Visor del sistema", "Sistema de mostra", "macwindow", 4 * gb, 0, 600, false, true, false},
        {"remnant", "Estudi antic · restes", "Origen per confirmar", "questionmark.app", 0, 2 * gb, 540,
         false, false, true},
    };
    // By reference, or the components would end up in a copy. componentsOf() reads the id, the
    // name, the sizes and the protected flag, so the list has to be complete by now.
    for (DemoApplication& application : applications)
        application.components = componentsOf(application);
    return applications;
}

// One point for each processor reading, numbered from minute 0 to 23.
std::vector<PerformancePoint> DemoProvider::performance() const {
    constexpr std::array<double, 24> processor{12, 15, 14, 18, 22, 19, 16, 17, 28, 35, 32, 24,
                                               18, 16, 20, 23, 21, 17, 15, 18, 22, 26, 20, 18};
    // Shorter than the processor readings on purpose of the index below, which starts it again
    // every six minutes.
    constexpr std::array<double, 6> disk{6, 9, 5, 12, 8, 4};
    std::vector<PerformancePoint> points;
    points.reserve(processor.size());
    // Minute 13 gives processor 16, then 46 + 13 % 5 = 49, then disk 13 % 6 = 1, which is 9. The
    // middle value therefore stays between 46 and 50.
    for (int minute = 0; minute < std::ssize(processor); ++minute)
        points.push_back({minute, processor.at(minute), 46.0 + minute % 5, disk.at(minute % disk.size())});
    return points;
}

// The first two use ids from applications(); sync and window have no application there. Memory is
// finished text with a decimal comma, so it can't be added up or sorted as a number.
std::vector<DemoProcess> DemoProvider::processes() const {
    // The two flags: background, login.
    return {
        {"taller", "Taller", 7.2, "1,8 GB", false, false},
        {"ona", "Ona", 4.1, "820 MB", false, true},
        {"sync", "Sincronització de mostra", 2.4, "240 MB", true, true},
        {"window", "Compositor de mostra", 1.8, "410 MB", true, false},
    };
}

// The closing flag goes with the status text: true for the two that read as active, false for the
// two that were not verified.
std::vector<Protection> DemoProvider::protections() const {
    return {
        {"filevault", "FileVault", "lock.doc", "Activat · exemple",
         "El xifratge del disc ajuda a protegir les dades. nelm no ha consultat l’estat del teu Mac.", true},
        {"gatekeeper", "Gatekeeper", "checkmark.shield", "Activat · exemple",
         "macOS verifica l’origen de les aplicacions. Aquest és un estat fictici.", true},
        {"updates", "Actualitzacions de macOS", "arrow.triangle.2.circlepath", "Sense verificar",
         "En aquesta fase no es consulta la versió ni la disponibilitat d’actualitzacions.", false},
        {"firewall", "Firewall", "network.badge.shield.half.filled", "Sense verificar",
         "Cal consultar els ajustos natius per conèixer l’estat real. nelm no modifica cap protecció.",
         false},
    };
}

std::vector<HistoryEntry> DemoProvider::history() const {
    using std::chrono::days;
    // Newest first, with fixed ids and with dates counted back from referenceDate, so repeated
    // calls return equal entries. The first entry repeats the low-risk candidates, 124 + 36 = 160
    // items and 4 GB; the 5 in the second is the number of candidates.
    return {
        {QUuid("00000000-0000-0000-0000-000000000001"), referenceDate - days(1), "Revisió de temporals", 160,
         4 * gb, "Exemple d’una revisió de temporals i registres. Espai estimat; espai real recuperat: 0 B.",
         "Simulació completada", "Cap error simulat"},
        {QUuid("00000000-0000-0000-0000-000000000002"), referenceDate - days(2), "Anàlisi de demostració", 5,
         0, "Exemple d’anàlisi amb cinc grups de candidats. No s’ha llegit cap fitxer.",
         "Simulació completada", "Cap error simulat"},
        {QUuid("00000000-0000-0000-0000-000000000003"), referenceDate - days(4), "Revisió d’aplicacions", 1,
         0, "Exemple de revisió cancel·lada. Cap aplicació modificada.", "Cancel·lada",
         "Cap element processat"},
    };
}

} // namespace nelm
