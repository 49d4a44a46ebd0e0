// Writes the application's icon, drawn from the mark, to the file that the build names.
#include "DesignSystem/NelmMark.h"

int main(int argc, char** argv) {
    return argc == 2 && nelm::markImage(256).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
