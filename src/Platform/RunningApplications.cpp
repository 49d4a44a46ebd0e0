#include "Platform/RunningApplications.h"

#include "Platform/DesktopEntries.h"
#include "Platform/Interpreter.h"
#include "Platform/KernelText.h"
#include "Platform/PropertyList.h"
#include "Platform/StoredFile.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <array>
#include <climits>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nelm::RunningApplications {
namespace {

namespace fs = std::filesystem;

constexpr qsizetype maximumInfoBytes = 999'999;
constexpr std::size_t maximumCommandLength = 15; // the kernel cuts a process's name here
constexpr std::uint64_t kernelThreadFlag = 0x0020'0000;

struct Process {
    Path folder;
    Descriptor handle; // of the folder; it never passes to a later process with the same identifier
    std::string command;
    std::chrono::nanoseconds processorTime;
};

std::vector<std::int32_t> numbersIn(const Path& folder) {
    std::vector<std::int32_t> numbers;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::end(entry);
         entry.increment(error))
        if (const auto number = KernelText::number<std::int32_t>(entry->path().filename().native()))
            numbers.push_back(*number);
    std::ranges::sort(numbers);
    return numbers;
}

// Absent for a process that has ended or isn't the owner's, and for the kernel's own threads. The owner
// of its folder is the one whose rights it runs with.
std::optional<Process> processAt(Path folder, uid_t owner) {
    Descriptor handle(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (::fstat(handle.get(), &status) != 0 || status.st_uid != owner)
        return std::nullopt;

    // The name may hold anything, ") " included, so the fields are counted from the last parenthesis.
    enum Field { state = 0, flags = 6, userTicks = 11, systemTicks = 12, threads = 17 };
    const std::string stat = KernelText::read(handle, "stat");
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || open > close)
        return std::nullopt;
    const auto fields = KernelText::split(std::string_view(stat).substr(close + 1));
    if (fields.size() <= threads)
        return std::nullopt;
    const auto number = [&](Field field) { return KernelText::number(fields[field]).value_or(0); };
    if ((fields[state] == "Z" && number(threads) <= 1) || (number(flags) & kernelThreadFlag) != 0)
        return std::nullopt;
    const auto tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / ::sysconf(_SC_CLK_TCK);
    return Process{std::move(folder), std::move(handle), stat.substr(open + 1, close - open - 1),
                   tick * static_cast<std::int64_t>(number(userTicks) + number(systemTicks))};
}

std::optional<Usage> usageOf(const Process& process) {
    const std::string status = KernelText::read(process.handle, "status");
    const auto resident = KernelText::bytesOf(status, "RssAnon:");
    if (!resident)
        return std::nullopt;
    const std::int64_t footprint = *resident + KernelText::bytesOf(status, "VmSwap:").value_or(0);
    return Usage{process.processorTime, static_cast<std::uint64_t>(footprint)};
}

// The kernel marks a file that has gone since with " (deleted)", as an update leaves a program that runs.
Path linkTarget(const Process& process, const char* link) {
    constexpr std::string_view gone = " (deleted)";
    std::array<char, PATH_MAX> target;
    const ssize_t length = ::readlinkat(process.handle.get(), link, target.data(), target.size());
    std::string_view text(target.data(), std::max<ssize_t>(length, 0));
    if (text.ends_with(gone))
        text.remove_suffix(gone.size());
    return text;
}

Path openFileNamed(const Process& process, const Path& name) {
    for (const std::int32_t descriptor : numbersIn(process.folder / "fd"))
        if (Path file = linkTarget(process, ("fd/" + std::to_string(descriptor)).c_str());
            file.filename() == name)
            return file;
    return {};
}

// The file that a name on the command line stands for, by the process's own links alone; empty when
// they don't tell.
Path fileNamed(const Process& process, const Path& name) {
    if (name.is_absolute())
        return name.lexically_normal();
    // A relative name is lost once a script changes folder, but a shell keeps the file open.
    if (Path file = openFileNamed(process, name.filename()); !file.empty())
        return file;
    const Path folder = linkTarget(process, "cwd");
    return folder.empty() ? folder : (folder / name).lexically_normal();
}

// What the kernel says a process runs. None of the files is touched: a volume that has stalled would
// keep the caller waiting for good.
struct Program {
    Path executable; // empty when the kernel doesn't tell
    Path script;     // of an interpreter or the dynamic loader; empty when it runs none

    const Path& file() const { return script.empty() ? executable : script; }
};

// A file that a program merely has among its arguments, as an editor does, is not its script.
Program programOf(const Process& process) {
    Program program{linkTarget(process, "exe"), {}};
    const std::string name = program.executable.filename();
    const bool interprets = isInterpreter(name) || isDynamicLoader(name) || isInterpreter(process.command);
    // Started through its "#!" line, a script gives the process its own name.
    if (name.empty() || (!interprets && name.substr(0, maximumCommandLength) == process.command))
        return program;

    const std::string commandLine = KernelText::read(process.handle, "cmdline");
    const auto arguments = KernelText::split(commandLine, '\0');
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const Path argument = arguments[index];
        const bool namesProcess =
            argument.filename().native().substr(0, maximumCommandLength) == process.command;
        if (arguments[index].starts_with('-') || takesValue(arguments[index - 1]) ||
            (!interprets && !namesProcess))
            continue;
        program.script = fileNamed(process, argument);
        break;
    }
    // What is read through a descriptor or from the kernel, as by `bash <(…)`, is no file of its own.
    if (const std::string& script = program.script.native();
        script.starts_with("/dev/") || script.starts_with("/proc/"))
        program.script.clear();
    return program;
}

// Outermost first: a helper inside an application keeps both of them running.
std::vector<Path> bundlesAround(std::initializer_list<Path> files) {
    constexpr std::string_view ending = ".app/";
    std::vector<Path> bundles;
    for (const Path& file : files) {
        const std::string& text = file.native();
        for (auto dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1))
            if (::strncasecmp(&text[dot], ending.data(), ending.size()) == 0)
                bundles.emplace_back(text.substr(0, dot + ending.size() - 1));
    }
    return bundles;
}

std::optional<QString> applicationNameOf(const Program& program, const Process& process,
                                         const DesktopEntries& entries) {
    if (const auto bundles = bundlesAround({program.script, program.executable}); !bundles.empty())
        return Utf8::decode(bundles.front().stem().native());
    if (auto name = entries.nameOf(program.file().filename()))
        return name;
    return entries.nameOf(process.command);
}

QString identifierOf(const Path& bundle) {
    const auto info = StoredFile::read(bundle / "Contents/Info.plist", maximumInfoBytes);
    const auto list = info ? PropertyList::parse(*info) : std::nullopt;
    return list ? list->toMap().value("CFBundleIdentifier").toString() : QString();
}

} // namespace

std::vector<Application> list(const DesktopEntries& entries, const Path& proc) {
    const uid_t user = ::getuid();
    std::vector<Application> applications;
    for (const std::int32_t pid : numbersIn(proc)) {
        const auto process = processAt(proc / std::to_string(pid), user);
        if (!process)
            continue;
        const Program program = programOf(*process);
        const auto name = applicationNameOf(program, *process, entries);
        // The kernel's own name for a process is cut short.
        const std::string runs = program.file().filename();
        applications.push_back({pid, name.value_or(Utf8::decode(runs.empty() ? process->command : runs)),
                                name.has_value(), usageOf(*process)});
    }
    return applications;
}

std::set<QString> bundleIDs() {
    const Path proc = "/proc";
    const uid_t user = ::getuid();
    std::set<Path> bundles;
    for (const std::int32_t pid : numbersIn(proc)) {
        const auto process = processAt(proc / std::to_string(pid), user);
        if (!process)
            continue;
        const Program program = programOf(*process);
        for (const Path& bundle : bundlesAround({program.script, program.executable}))
            bundles.insert(bundle);
    }

    std::set<QString> identifiers;
    for (const Path& bundle : bundles)
        if (const QString identifier = identifierOf(bundle); !identifier.isEmpty())
            identifiers.insert(identifier);
    return identifiers;
}

} // namespace nelm::RunningApplications
