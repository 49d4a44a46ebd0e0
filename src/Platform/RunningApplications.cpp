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
#include <span>

#include <fcntl.h>
#include <strings.h>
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
    std::string status;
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

// Absent for a process that has ended or isn't the user's, and for the kernel's own threads. A process is
// its real user's, who started it, whatever rights it runs with: its folder belongs to the user whose
// rights those are, root's for a program that runs with root's.
std::optional<Process> processAt(Path folder, uid_t user) {
    Descriptor handle(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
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
    std::string status = KernelText::read(handle, "status");
    if (KernelText::number<uid_t>(KernelText::valueOf(status, "Uid:")) != user)
        return std::nullopt;
    const auto tick = std::chrono::nanoseconds(std::chrono::seconds(1)) / ::sysconf(_SC_CLK_TCK);
    return Process{std::move(folder), std::move(handle), stat.substr(open + 1, close - open - 1),
                   std::move(status),
                   tick * static_cast<std::int64_t>(number(userTicks) + number(systemTicks))};
}

std::optional<Usage> usageOf(const Process& process) {
    const auto resident = KernelText::bytesOf(process.status, "RssAnon:");
    if (!resident)
        return std::nullopt;
    const std::int64_t footprint = *resident + KernelText::bytesOf(process.status, "VmSwap:").value_or(0);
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

std::vector<Path> openFilesOf(const Process& process) {
    std::vector<Path> files;
    for (const std::int32_t descriptor : numbersIn(process.folder / "fd"))
        files.push_back(linkTarget(process, ("fd/" + std::to_string(descriptor)).c_str()));
    return files;
}

// The file that a name on the command line stands for, by the process's own links alone; empty when
// they don't tell.
Path fileNamed(const Process& process, const Path& name) {
    if (name.is_absolute())
        return name.lexically_normal();
    // A relative name is lost once a script changes folder, but a shell keeps the file open.
    const std::vector<Path> open = openFilesOf(process);
    if (const auto file = std::ranges::find(open, name.filename(), &Path::filename); file != open.end())
        return *file;
    const Path folder = linkTarget(process, "cwd");
    return folder.empty() ? folder : (folder / name).lexically_normal();
}

// What the kernel says a process runs. None of the files is touched: a volume that has stalled would
// keep the caller waiting for good.
struct Program {
    Path executable;       // empty when the kernel doesn't tell
    Path script;           // of an interpreter or the dynamic loader; empty when it runs none
    Path possibleScript;   // named by a word that may be the value of an option that the table doesn't know
    bool runsCode = false; // code, a module or a class, or a program read from the input
    std::vector<Path> loaded; // code that its options load beside the script

    const Path& file() const { return script.empty() ? executable : script; }
};

// A file that a program merely has among its arguments, as an editor does, is not its script.
Program programOf(const Process& process) {
    Program program{linkTarget(process, "exe"), {}};
    const std::string name = program.executable.filename();
    const Interpreter::Grammar* grammar = Interpreter::grammarOf(name);
    if (!grammar)
        grammar = Interpreter::grammarOf(process.command);
    // Started through its "#!" line, a script gives the process its own name.
    if (name.empty() || (!grammar && name.substr(0, maximumCommandLength) == process.command))
        return program;

    const std::string commandLine = KernelText::read(process.handle, "cmdline");
    const auto arguments = KernelText::split(commandLine, '\0');
    const auto namesProcess = [&](std::string_view argument) {
        return !argument.starts_with('-') &&
               Path(argument).filename().native().substr(0, maximumCommandLength) == process.command;
    };
    if (grammar) {
        const Interpreter::Runs runs = Interpreter::runs(*grammar, arguments);
        program.runsCode = runs.code;
        for (const std::string_view file : runs.loaded)
            program.loaded.push_back(fileNamed(process, file));
        // A word that might be an option's value is the script all the same when the kernel named the
        // process after it, as it does for a script started through its "#!" line.
        if (runs.file)
            (runs.isCertain || namesProcess(*runs.file) ? program.script : program.possibleScript) =
                fileNamed(process, *runs.file);
    } else {
        // Some other program that a "#!" line started: the script gave the process its name.
        if (const auto found = std::find_if(arguments.begin() + std::min<std::size_t>(arguments.size(), 1),
                                            arguments.end(), namesProcess);
            found != arguments.end())
            program.script = fileNamed(process, *found);
    }
    // What is read through a descriptor or from the kernel, as by `bash <(…)`, is no file of its own.
    for (Path* script : {&program.script, &program.possibleScript})
        if (script->native().starts_with("/dev/") || script->native().starts_with("/proc/"))
            script->clear();
    return program;
}

// Outermost first: a helper inside an application keeps both of them running.
std::vector<Path> bundlesAround(std::span<const Path> files) {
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
    if (const auto bundles = bundlesAround(std::array{program.script, program.executable}); !bundles.empty())
        return Utf8::decode(bundles.front().stem().native());
    if (auto name = entries.nameOf(program.file().filename()))
        return name;
    return entries.nameOf(process.command);
}

// What else may run from a bundle, on the side of refusing to move it. An interpreter that runs code, a
// module or a class, or reads its program from its input, loads it through the files it holds open and its
// working folder. A process of the user's that the kernel won't show, as one that makes itself non-dumpable
// or runs setgid, names what it runs on its command line alone.
std::vector<Path> possibleSources(const Process& process, const Program& program) {
    std::vector<Path> files;
    if (program.executable.empty()) {
        const std::string commandLine = KernelText::read(process.handle, "cmdline");
        for (const std::string_view argument : KernelText::split(commandLine, '\0'))
            if (argument.starts_with('/'))
                files.push_back(Path(argument).lexically_normal());
    } else if (program.runsCode) {
        files = openFilesOf(process);
        files.push_back(linkTarget(process, "cwd") / "");
    }
    return files;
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
        std::vector<Path> files = possibleSources(*process, program);
        files.insert(files.end(), {program.script, program.possibleScript, program.executable});
        files.insert(files.end(), program.loaded.begin(), program.loaded.end());
        for (const Path& bundle : bundlesAround(files))
            bundles.insert(bundle);
    }

    std::set<QString> identifiers;
    for (const Path& bundle : bundles)
        if (const QString identifier = identifierOf(bundle); !identifier.isEmpty())
            identifiers.insert(identifier);
    return identifiers;
}

} // namespace nelm::RunningApplications
