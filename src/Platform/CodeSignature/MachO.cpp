/*
 * Splits an executable into ranges of code and signature, one pair for each architecture. A
 * universal file's big-endian table leads to the images, and each image's little-endian load
 * commands tell where its signature starts. Offsets inside an image count from the image's start,
 * not the file's.
 */
#include "Platform/CodeSignature/MachO.h"

#include "Platform/CodeSignature/Fields.h"

namespace nelm::CodeSignature::MachO {
namespace {

constexpr quint32 thinMagic = 0xFEEDFACF;
constexpr quint32 universalMagic = 0xCAFEBABE;
constexpr quint32 wideUniversalMagic = 0xCAFEBABF;
constexpr quint32 signatureCommand = 0x1D;

constexpr quint64 maximumArchitectures = 16;
constexpr quint64 maximumCommandBytes = 4'000'000;

Architecture architecture(const FileRange& image) {
    constexpr quint64 headerBytes = 32, commandCountField = 16, commandBytesField = 20;
    constexpr quint64 sizeField = 4, smallestCommand = 8, dataOffsetField = 8, dataSizeField = 12;

    const QByteArray header = image.read(0, headerBytes);
    require(Fields::littleEndian(header, 0) == thinMagic, "not a 64-bit executable");
    // The slice fails if the commands would run past the image, and the limit then caps what is
    // held in memory.
    const QByteArray commands = image.sliced(headerBytes, Fields::littleEndian(header, commandBytesField))
                                    .readAll(maximumCommandBytes);

    quint64 offset = 0;
    for (quint64 left = Fields::littleEndian(header, commandCountField); left > 0; --left) {
        const quint64 size = Fields::littleEndian(commands, offset + sizeField);
        // The type and size alone take 8 bytes, and a size of 0 would keep the walk from moving
        // on.
        require(size >= smallestCommand, "malformed load command");
        const QByteArrayView command = Fields::bytes(commands, offset, size);
        if (Fields::littleEndian(command, 0) == signatureCommand) {
            const quint64 start = Fields::littleEndian(command, dataOffsetField);
            // The code ends where the signature starts, so it must take in the commands that were
            // just read: 1000 bytes of them put the signature at 1032 or later.
            require(start >= headerBytes + commands.size(), "load commands not covered");
            return {image.sliced(0, start),
                    image.sliced(start, Fields::littleEndian(command, dataSizeField))};
        }
        offset += size;
    }
    throw Unverified("unsigned");
}

// An entry of a universal file's table: the processor's type and subtype, then offset and size.
template <typename Number>
FileRange imageOf(const FileRange& file, quint64 entry) {
    // Entry 1 of the 32-bit table lies at 8 + 20 = 28, so its offset and size fill bytes 36 to 43.
    const QByteArray place = file.read(entry + 8, 2 * sizeof(Number));
    return file.sliced(Fields::bigEndian<Number>(place, 0), Fields::bigEndian<Number>(place, sizeof(Number)));
}

} // namespace

std::vector<Architecture> architectures(const FileRange& file) {
    constexpr quint64 headerBytes = 8, countField = 4, entryBytes = 20, wideEntryBytes = 32;

    const QByteArray header = file.read(0, headerBytes);
    const quint64 magic = Fields::bigEndian(header, 0);
    if (magic != universalMagic && magic != wideUniversalMagic)
        return {architecture(file)};

    const quint64 count = Fields::bigEndian(header, countField);
    require(count > 0 && count <= maximumArchitectures, "malformed universal file");
    std::vector<Architecture> found;
    // architecture accepts only a thin image, so a universal file inside another is rejected.
    for (quint64 index = 0; index < count; ++index)
        found.push_back(architecture(magic == universalMagic
                                         ? imageOf<quint32>(file, headerBytes + index * entryBytes)
                                         : imageOf<quint64>(file, headerBytes + index * wideEntryBytes)));
    return found;
}

} // namespace nelm::CodeSignature::MachO
