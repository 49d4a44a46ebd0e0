// Situations that take root to set up, or the lack of root to show.
#pragma once

#include "Platform/Descriptor.h"
#include "Platform/Path.h"

#include <string>

#include <sys/resource.h>

namespace nelm {

inline constexpr unsigned anotherUser = 65'534;

// A memory volume that only this thread and its later children see. Empty without the right to mount.
class TemporaryVolume {
public:
    struct Bind {};
    // One that places a folder's entries by counting them, so that a place read before means another entry
    // once one has gone before it.
    struct Counted {};
    // FUSE of that type, as the mount table gives it: "fuseblk" and its subtypes stand on a block device.
    struct Stalled {
        std::string type = "fuse";
    };

    explicit TemporaryVolume(Path mountPoint, const std::string& size = "16m");
    // A second mount of an existing folder or file.
    TemporaryVolume(Path mountPoint, const Path& source, Bind);
    TemporaryVolume(Path mountPoint, Counted);
    // One whose server never answers: whoever touches it waits until it is gone.
    TemporaryVolume(Path mountPoint, const Stalled& stalled);
    TemporaryVolume(const TemporaryVolume&) = delete;
    ~TemporaryVolume();

    explicit operator bool() const { return mounted_; }
    void makeReadOnly() const;

private:
    Path mountPoint_;
    Descriptor server_;
    bool mounted_ = false;
};

// Keeps a file locked while it lives. Empty where that isn't allowed.
class LockedFile {
public:
    enum Lock { immutable, appendOnly };

    LockedFile(Path file, Lock lock);
    LockedFile(const LockedFile&) = delete;
    ~LockedFile();

    explicit operator bool() const { return locked_; }

private:
    Path file_;
    int attribute_;
    bool locked_;
};

// Under root, hands the tree to an ordinary user and acts as that user while it lives.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const Path& tree);
    OrdinaryUser(const OrdinaryUser&) = delete;
    ~OrdinaryUser();

private:
    bool wasRoot_;
};

// No thread can start while it lives. The limit doesn't bind root, so it acts as an ordinary user.
class ThreadShortage : OrdinaryUser {
public:
    explicit ThreadShortage(const Path& tree);
    ~ThreadShortage();

private:
    rlimit former_{};
};

// False unless run as root.
bool giveAway(const Path& url);

} // namespace nelm
