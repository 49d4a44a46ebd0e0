/*
 * Gives tests conditions that mostly need root: volumes of their own, files locked by attribute,
 * an ordinary account and a shortage of threads. Constructors set a condition up and destructors
 * undo it, so the object must outlive the work under test. A failed mount or lock is only
 * recorded, while a failed change of user or limit throws.
 */
#include "support/Privileges.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>

#include <linux/fs.h>
#include <linux/loop.h>

namespace nelm {
namespace {

// In a mount table of its own, a test that crashes leaves nothing mounted.
bool hasOwnMountTable() {
    // Runs once per process, as it is static. Making the mounts private stops later ones from
    // spreading back to the system's own table.
    static const bool own =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return own;
}

bool setAttribute(const Path& file, int attribute, bool on) {
    const Descriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    int attributes = 0;
    if (::ioctl(opened.get(), FS_IOC_GETFLAGS, &attributes) != 0)
        return false;
    // Changes one bit of the flags just read, so that the file keeps its others.
    attributes = on ? attributes | attribute : attributes & ~attribute;
    return ::ioctl(opened.get(), FS_IOC_SETFLAGS, &attributes) == 0;
}

} // namespace

TemporaryVolume::TemporaryVolume(Path mountPoint, const std::string& size)
    : mountPoint_(std::move(mountPoint)) {
    mounted_ = hasOwnMountTable() &&
               ::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

TemporaryVolume::TemporaryVolume(Path mountPoint, const Path& source, Bind)
    : mountPoint_(std::move(mountPoint)) {
    mounted_ =
        hasOwnMountTable() && ::mount(source.c_str(), mountPoint_.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

TemporaryVolume::TemporaryVolume(Path mountPoint, Counted) : mountPoint_(std::move(mountPoint)) {
    mounted_ = hasOwnMountTable() && ::mount("ramfs", mountPoint_.c_str(), "ramfs", 0, nullptr) == 0;
}

TemporaryVolume::TemporaryVolume(Path mountPoint, const Stalled& stalled)
    : mountPoint_(std::move(mountPoint)), server_(::open("/dev/fuse", O_RDWR | O_CLOEXEC)) {
    // Ties the volume to the descriptor held in server_, through which the kernel sends its
    // requests.
    const std::string options = "rootmode=40000,user_id=0,group_id=0,fd=" + std::to_string(server_.get());
    // The kernel takes what follows the dot as the subtype.
    if (!stalled.type.starts_with("fuseblk")) {
        mounted_ = hasOwnMountTable() &&
                   ::mount("stalled", mountPoint_.c_str(), stalled.type.c_str(), 0, options.c_str()) == 0;
        return;
    }
    // A block device over a file in memory, let go of once the volume is unmounted.
    const Descriptor control(::open("/dev/loop-control", O_RDWR | O_CLOEXEC));
    const Descriptor backing(::memfd_create("stalled", MFD_CLOEXEC));
    const int number = control ? ::ioctl(control.get(), LOOP_CTL_GET_FREE) : -1;
    const std::string device = "/dev/loop" + std::to_string(number);
    const Descriptor loop(number < 0 ? -1 : ::open(device.c_str(), O_RDWR | O_CLOEXEC));
    loop_config configuration{};
    configuration.fd = static_cast<std::uint32_t>(backing.get());
    configuration.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    // The order counts: the file gets its size of 1 MiB before the loop device takes it, and the
    // device its file before the mount. A failure ends the chain and leaves mounted_ false.
    mounted_ = hasOwnMountTable() && loop && ::ftruncate(backing.get(), 1 << 20) == 0 &&
               ::ioctl(loop.get(), LOOP_CONFIGURE, &configuration) == 0 &&
               ::mount(device.c_str(), mountPoint_.c_str(), stalled.type.c_str(), 0,
                       (options + ",blksize=4096").c_str()) == 0;
}

TemporaryVolume::~TemporaryVolume() {
    if (mounted_)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}

void TemporaryVolume::makeReadOnly() const {
    // With MS_BIND only this mount turns read-only, not the file system beneath it.
    if (::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        throwSystemError("mount");
}

LockedFile::LockedFile(Path file, Lock lock)
    : file_(std::move(file)), attribute_(lock == immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL),
      locked_(setAttribute(file_, attribute_, true)) {}

// Neither an immutable nor an append-only file can be deleted, so the attribute has to go first.
LockedFile::~LockedFile() {
    setAttribute(file_, attribute_, false);
}

OrdinaryUser::OrdinaryUser(const Path& tree) : wasRoot_(giveAway(tree)) {
    if (!wasRoot_)
        return;
    // The files change hands while the process is still root. The saved user id then stays 0,
    // which lets the destructor come back.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        giveAway(entry);
    if (::setresuid(anotherUser, anotherUser, 0) != 0)
        throwSystemError("setresuid");
}

OrdinaryUser::~OrdinaryUser() {
    // A change of user marks the process as not to be inspected, which would stop the leak checker.
    if (wasRoot_ && ::setresuid(0, 0, 0) == 0)
        ::prctl(PR_SET_DUMPABLE, 1);
}

ThreadShortage::ThreadShortage(const Path& tree) : OrdinaryUser(tree) {
    ::getrlimit(RLIMIT_NPROC, &former_);
    // The limit counts per user and doesn't bind root, hence the change of account in the base
    // class. Only the soft limit drops to 0; the hard one stays, so the destructor may raise it
    // again.
    const rlimit none{0, former_.rlim_max};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        throwSystemError("setrlimit");
}

ThreadShortage::~ThreadShortage() {
    ::setrlimit(RLIMIT_NPROC, &former_);
}

bool giveAway(const Path& url) {
    // Acts on a link itself, not on its target, and gives false without trying when the user isn't
    // root.
    return ::getuid() == 0 && ::lchown(url.c_str(), anotherUser, anotherUser) == 0;
}

} // namespace nelm
