// Turns a name's raw bytes into text.
#pragma once

#include <QStringDecoder>

#include <string_view>

namespace nelm::Utf8 {

// Keeps a leading U+FEFF, which QString's own conversions drop. What isn't UTF-8 becomes U+FFFD.
inline QString decode(std::string_view bytes) {
    using enum QStringDecoder::Flag;
    return QStringDecoder(QStringDecoder::Utf8, ConvertInitialBom | Stateless).decode(QByteArrayView(bytes));
}

} // namespace nelm::Utf8
