// Owns a file descriptor and closes it.
#pragma once

#include <QByteArrayView>

#include <cerrno>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace nelm {

class Descriptor {
public:
    Descriptor() = default;
    // Takes the result of the call that opened it; a negative one gives an empty descriptor.
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() {
        if (number_ >= 0)
            ::close(number_);
    }

    explicit operator bool() const { return number_ >= 0; }
    int get() const { return number_; }

private:
    int number_ = -1;
};

// Throws the failure of the system call that has just returned.
[[noreturn]] inline void throwSystemError(const char* call) {
    throw std::system_error(errno, std::generic_category(), call);
}

inline void writeAll(const Descriptor& output, QByteArrayView content) {
    while (!content.isEmpty()) {
        const ssize_t written = ::write(output.get(), content.data(), content.size());
        if (written >= 0)
            content = content.sliced(written);
        else if (errno != EINTR)
            throwSystemError("write");
    }
}

} // namespace nelm
