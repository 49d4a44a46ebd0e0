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

// Absent for a process that has ended or isn't the owner's, and for the kernel's own threads.
std::optional<Process> processAt(Path folder, std::optional<uid_t> owner = std::nullopt) {
    Descriptor handle(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (::fstat(handle.get(), &status) != 0 || (owner && status.st_uid != *owner))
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

Path linkTarget(const Process& process, const char* link) {
    std::array<char, PATH_MAX> target;
    const ssize_t length = ::readlinkat(process.handle.get(), link, target.data(), target.size());
    return std::string_view(target.data(), std::max<ssize_t>(length, 0));
}

Path openFileNamed(const Process& process, const Path& name) {
    for (const std::int32_t descriptor : numbersIn(process.folder / "fd"))
        if (Path file = linkTarget(process, ("fd/" + std::to_string(descriptor)).c_str());
            file.filename() == name)
            return file;
    return {};
}

// Tells which file a process means by a name on its command line; empty when it means none.
using Locate = Path (*)(const Process&, const Path& name);

// Asks nothing of the disk, where a volume that has stalled would keep it waiting for good.
Path asSpelled(const Process& process, const Path& name) {
    return name.empty() ? name : (linkTarget(process, "cwd") / name).lexically_normal();
}

Path onDisk(const Process& process, const Path& name) {
    std::error_code error;
    if (const Path file = process.folder / "cwd" / name; fs::is_regular_file(file, error))
        return fs::canonical(file, error);
    // A relative name is lost once a script changes folder, but a shell keeps the file open.
    return openFileNamed(process, name.filename());
}

Path executableOf(const Process& process, Locate locate) {
    if (Path executable = linkTarget(process, "exe"); !executable.empty())
        return executable;
    // Another user's link is closed to us, but the command line isn't.
    const std::string commandLine = KernelText::read(process.handle, "cmdline");
    return locate(process, commandLine.substr(0, commandLine.find('\0')));
}

// A file that a program merely has among its arguments, as an editor does, is not its script.
Path scriptOf(const Process& process, const Path& executable, Locate locate) {
    const std::string program = executable.filename();
    const bool interprets = isInterpreter(program) || isInterpreter(process.command);
    // Started through its "#!" line, a script gives the process its own name.
    if (!interprets && program.substr(0, maximumCommandLength) == process.command)
        return {};

    const std::string commandLine = KernelText::read(process.handle, "cmdline");
    const auto arguments = KernelText::split(commandLine, '\0');
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const Path argument = arguments[index];
        const bool namesProcess =
            argument.filename().native().substr(0, maximumCommandLength) == process.command;
        const bool isCode = arguments[index - 1] == "-c";
        if (arguments[index].starts_with('-') || isCode || (!interprets && !namesProcess))
            continue;
        if (Path script = locate(process, argument); !script.empty())
            return script;
    }
    return {};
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

std::optional<QString> applicationNameOf(const Process& process, const DesktopEntries& entries) {
    const Path executable = executableOf(process, asSpelled);
    const Path script = scriptOf(process, executable, asSpelled);
    if (const auto bundles = bundlesAround({script, executable}); !bundles.empty())
        return Utf8::decode(bundles.front().stem().native());
    if (auto name = entries.nameOf((script.empty() ? executable : script).filename()))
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
        const auto name = applicationNameOf(*process, entries);
        applications.push_back(
            {pid, name.value_or(Utf8::decode(process->command)), name.has_value(), usageOf(*process)});
    }
    return applications;
}

std::set<QString> bundleIDs() {
    const Path proc = "/proc";
    std::set<Path> bundles;
    for (const std::int32_t pid : numbersIn(proc)) {
        const auto process = processAt(proc / std::to_string(pid));
        if (!process)
            continue;
        const Path executable = executableOf(*process, onDisk);
        for (const Path& bundle : bundlesAround({scriptOf(*process, executable, onDisk), executable}))
            bundles.insert(bundle);
    }

    std::set<QString> identifiers;
    for (const Path& bundle : bundles)
        if (const QString identifier = identifierOf(bundle); !identifier.isEmpty())
            identifiers.insert(identifier);
    return identifiers;
}

} // namespace nelm::RunningApplications
