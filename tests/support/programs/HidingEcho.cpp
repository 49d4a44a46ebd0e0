// Copies its input to its output, having first hidden what it runs from its own user, as password
// managers and agents do.
#include <cstdio>

#include <sys/prctl.h>

int main() {
    if (::prctl(PR_SET_DUMPABLE, 0) != 0)
        return 1;
    for (int character; (character = std::getchar()) != EOF;)
        if (std::putchar(character) == '\n')
            std::fflush(stdout);
}
