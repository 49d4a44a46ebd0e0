/*
 * Turns the bytes of a property list, binary or XML, into a tree of QVariants. `parse` picks the
 * reader by the leading signature, and each reader descends recursively from its top object,
 * charging a budget of its own as it goes. Whatever breaks a rule throws `Malformed` through
 * `require`, from any depth, and `parse` turns that into an empty result, so a caller never sees
 * half a tree. XML text is decoded and screened before the parser gets it; binary input is read
 * through bounds-checked views into the caller's bytes.
 */
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <bit>
#include <cmath>

namespace nelm::PropertyList {
namespace {

constexpr int maximumDepth = 64;
constexpr int maximumObjects = 250'000;
constexpr qsizetype maximumExpandedBytes = 32'000'000;

struct Malformed : std::exception {};

void require(bool condition) {
    if (!condition)
        throw Malformed();
}

// Counts every visit, not every stored object: a few bytes of shared references can stand for billions.
class Budget {
public:
    // The top object has depth 0, so 65 nested levels pass. The depth limit also ends a binary
    // container that refers to itself.
    void chargeObject(int depth) { require(depth <= maximumDepth && ++objects_ <= maximumObjects); }
    void chargeBytes(qsizetype count) {
        bytes_ += count;
        require(bytes_ <= maximumExpandedBytes);
    }

private:
    int objects_ = 0;
    qsizetype bytes_ = 0;
};

QString decodedXml(const QByteArray& bytes) {
    constexpr qsizetype declarationBytes = 100;
    static const QRegularExpression declaration(R"(^<\?xml[^>]*encoding\s*=\s*["']([\w-]+))");
    const QString declared = declaration.match(QString::fromLatin1(bytes.left(declarationBytes))).captured(1);
    const auto named = QStringDecoder::encodingForName(qPrintable(declared)).value_or(QStringDecoder::Utf8);
    // A byte order mark or the byte pattern of a leading `<` wins over the declared name; a name
    // that Qt doesn't know falls back to UTF-8.
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes, u'<').value_or(named));
    QString text = decoder.decode(bytes);
    // Only meaningful after the line above, since the decoding runs when its result is converted
    // to a QString.
    require(!decoder.hasError());
    return text;
}

// Qt expands a document's own declarations, and compares a tag's attributes pair by pair, before it reports
// either: a few hundred bytes can keep it busy for hours. No property list needs them.
QString screenedXml(const QString& text) {
    // Finds an entity or attribute-list declaration, or a tag with 16 quoted values; 15 still
    // pass. The possessive quantifiers keep the search itself from backtracking.
    static const QRegularExpression costly(
        R"(<(?:!ENTITY|!ATTLIST|(?!!)(?:[^<>"']*+(?:"[^<"]*+"|'[^<']*+')){16}))");
    const QRegularExpressionMatch match = costly.match(text);
    // A search that the engine gives up on also reports no match, so the validity check is what
    // rejects text that was not searched to its end.
    require(match.isValid() && !match.hasMatch());
    return text;
}

class XmlReader {
public:
    explicit XmlReader(const QByteArray& bytes) : xml_(screenedXml(decodedXml(bytes))) {}

    QVariant topObject() {
        require(nextChild());
        const bool wrapped = xml_.name() == u"plist";
        require(!wrapped || nextChild());
        QVariant top = object(0);
        // The wrapper must close right after its one object; a second one is malformed.
        require(!wrapped || !nextChild());
        return top;
    }

private:
    // Moves to the next element inside the current one; false at the current one's end.
    bool nextChild() {
        // Comments and whitespace are passed over, while other text between elements throws, as
        // does a document that ends early. Relies on `object` leaving the reader at the end tag of
        // the element it read.
        do {
            xml_.readNext();
            require(!xml_.atEnd());
            require(!xml_.isCharacters() || xml_.isWhitespace());
        } while (!xml_.isStartElement() && !xml_.isEndElement());
        return xml_.isStartElement();
    }

    QVariant object(int depth) {
        budget_.chargeObject(depth);
        // Copied, because the name is a view into the reader, which `text` moves on.
        const QString tag = xml_.name().toString();
        if (tag == u"dict")
            return dictionary(depth);
        if (tag == u"array")
            return array(depth);
        return scalar(tag, text());
    }

    QVariantMap dictionary(int depth) {
        QVariantMap members;
        while (nextChild()) {
            require(xml_.name() == u"key");
            const QString key = text();
            // A key without a value throws here. If a key occurs twice, the later value replaces
            // the earlier.
            require(nextChild());
            members.insert(key, object(depth + 1));
        }
        return members;
    }

    QVariantList array(int depth) {
        QVariantList members;
        while (nextChild())
            members.append(object(depth + 1));
        return members;
    }

    QString text() {
        QString content = xml_.readElementText();
        // An element nested inside the text counts as an error, so a scalar cannot hide a
        // structure.
        require(!xml_.hasError());
        budget_.chargeBytes(content.size());
        return content;
    }

    static QVariant scalar(const QString& tag, const QString& content) {
        if (tag == u"string")
            return content;
        if (tag == u"true" || tag == u"false")
            return tag == u"true";
        // Base64 decoding skips foreign characters by default, so line breaks and indentation in
        // the content do no harm.
        if (tag == u"data")
            return QByteArray::fromBase64(content.toLatin1());
        if (tag == u"integer")
            return integer(content);
        if (tag == u"date") {
            const auto date = QDateTime::fromString(content.trimmed(), Qt::ISODate);
            require(date.isValid());
            return date;
        }
        bool valid = false;
        const double number = content.toDouble(&valid);
        // Reached by every tag not handled above, so this also rejects unknown ones.
        require(tag == u"real" && valid);
        return number;
    }

    // Without a minus sign the text is read as unsigned, so 18446744073709551615 is accepted and
    // becomes -1, just as eight 0xFF bytes do in the binary form.
    static qint64 integer(const QString& content) {
        const int base = content.contains('x', Qt::CaseInsensitive) ? 16 : 10;
        bool valid = false;
        const qint64 number = content.contains('-') ? content.toLongLong(&valid, base)
                                                    : static_cast<qint64>(content.toULongLong(&valid, base));
        require(valid);
        return number;
    }

    QXmlStreamReader xml_;
    Budget budget_;
};

class BinaryReader {
public:
    static constexpr const char* signature = "bplist00";

    // Keeps a view, not a copy: the bytes must outlive the reader. The signature stays in, because
    // offsets count from the start of the file.
    explicit BinaryReader(QByteArrayView bytes) : bytes_(bytes) {}

    QVariant topObject() {
        // Two widths of one byte and three numbers of eight: 1 + 1 + 8 + 8 + 8.
        constexpr qsizetype trailerFieldsBytes = 26;
        require(bytes_.size() > trailerFieldsBytes);
        QByteArrayView trailer = bytes_.last(trailerFieldsBytes);
        // Cut off first, so that neither the offset table nor an object can reach into the
        // trailer.
        bytes_.chop(trailerFieldsBytes);

        offsetWidth_ = takeNumber(trailer, 1);
        referenceWidth_ = takeNumber(trailer, 1);
        const quint64 objectCount = takeNumber(trailer, 8);
        const quint64 top = takeNumber(trailer, 8);
        QByteArrayView table = skip(bytes_, takeNumber(trailer, 8));
        offsets_ = take(table, objectCount, offsetWidth_);
        return object(top, 0);
    }

private:
    // The high half of an object's first byte.
    enum class Type {
        flag = 0x0,
        integer = 0x1,
        real = 0x2,
        date = 0x3,
        data = 0x4,
        asciiText = 0x5,
        wideText = 0x6,
        array = 0xA,
        dictionary = 0xD
    };

    // Cuts `count` units off the front. Every access to the bytes goes through this one check.
    static QByteArrayView take(QByteArrayView& input, quint64 count, quint64 width = 1) {
        // Dividing avoids the overflow that multiplying could cause: a count of 2^63 with width 2
        // would wrap to 0 and pass. The zero test must come first.
        require(width > 0 && count <= input.size() / width);
        const QByteArrayView taken = input.first(static_cast<qsizetype>(count * width));
        input = input.sliced(taken.size());
        return taken;
    }

    // Takes its view by value, so the caller's stays where it was.
    static QByteArrayView skip(QByteArrayView input, quint64 count, quint64 width = 1) {
        take(input, count, width);
        return input;
    }

    // Big-endian; of a 16-byte number, the low half.
    static quint64 takeNumber(QByteArrayView& input, quint64 width) {
        require(width <= 16);
        quint64 number = 0;
        for (const char byte : take(input, 1, width))
            number = number << 8 | static_cast<quint8>(byte);
        return number;
    }

    // A length that doesn't fit in the first byte follows it as an integer object.
    static quint64 takeLength(QByteArrayView& input, quint64 detail) {
        if (detail != 0xF)
            return detail;
        const quint64 marker = takeNumber(input, 1);
        require(static_cast<Type>(marker >> 4) == Type::integer);
        return takeNumber(input, 1U << (marker & 0xF));
    }

    static double takeReal(QByteArrayView& input, quint64 width) {
        require(width == sizeof(float) || width == sizeof(double));
        const quint64 bits = takeNumber(input, width);
        return width == sizeof(float) ? std::bit_cast<float>(static_cast<quint32>(bits))
                                      : std::bit_cast<double>(bits);
    }

    static QDateTime takeDate(QByteArrayView& input) {
        constexpr double farthestSeconds = 1e15;
        const double seconds = takeReal(input, sizeof(double));
        // Also rejects NaN, which compares false. Below the limit, the milliseconds stay under
        // 1e18 and fit in 64 bits.
        require(std::abs(seconds) < farthestSeconds);
        return QDate(2001, 1, 1).startOfDay(Qt::UTC).addMSecs(std::llround(seconds * 1000));
    }

    QByteArrayView takeContent(QByteArrayView& input, quint64 detail, quint64 width) {
        const quint64 length = takeLength(input, detail);
        const QByteArrayView content = take(input, length, width);
        // Charged before the caller converts the content. Reference lists count too: a dictionary
        // of 3 pairs with 2-byte references costs 12.
        budget_.chargeBytes(content.size());
        return content;
    }

    QVariant object(quint64 reference, int depth) {
        budget_.chargeObject(depth);
        // A reference equal to the object count leaves an empty view, on which the next
        // `takeNumber` throws.
        QByteArrayView offset = skip(offsets_, reference, offsetWidth_);
        QByteArrayView input = skip(bytes_, takeNumber(offset, offsetWidth_));
        const quint64 marker = takeNumber(input, 1);
        const quint64 detail = marker & 0xF;
        switch (static_cast<Type>(marker >> 4)) {
        case Type::flag: require(detail == 8 || detail == 9); return detail == 9;
        // Shorter integers are not sign-extended: one byte 0xFF gives 255. A detail above 4 means
        // more than 16 bytes and throws.
        case Type::integer: return static_cast<qint64>(takeNumber(input, 1U << detail));
        case Type::real: return takeReal(input, 1U << detail);
        case Type::date: return takeDate(input);
        case Type::data: return takeContent(input, detail, 1).toByteArray();
        case Type::asciiText: return QString::fromLatin1(takeContent(input, detail, 1));
        case Type::wideText:
            return QString(QStringDecoder(QStringDecoder::Utf16BE).decode(takeContent(input, detail, 2)));
        case Type::array: return objects(takeContent(input, detail, referenceWidth_), depth + 1);
        case Type::dictionary:
            return dictionary(objects(takeContent(input, detail, 2 * referenceWidth_), depth + 1));
        }
        throw Malformed();
    }

    QVariantList objects(QByteArrayView references, int depth) {
        QVariantList members;
        // Ends because each turn consumes one reference; `take` has already refused a width of 0.
        while (!references.isEmpty())
            members.append(object(takeNumber(references, referenceWidth_), depth));
        return members;
    }

    // All the keys come first, then all the values.
    static QVariantMap dictionary(const QVariantList& keysAndValues) {
        // Even, since the content was taken in pairs. With two members, key 1 belongs to value 3.
        const qsizetype count = keysAndValues.size() / 2;
        QVariantMap members;
        for (qsizetype index = 0; index < count; ++index) {
            require(keysAndValues[index].typeId() == QMetaType::QString);
            members.insert(keysAndValues[index].toString(), keysAndValues[count + index]);
        }
        return members;
    }

    QByteArrayView bytes_;
    QByteArrayView offsets_;
    quint64 offsetWidth_ = 0;
    quint64 referenceWidth_ = 0;
    Budget budget_;
};

} // namespace

std::optional<QVariant> parse(const QByteArray& bytes) {
    try {
        return bytes.startsWith(BinaryReader::signature) ? BinaryReader(bytes).topObject()
                                                         : XmlReader(bytes).topObject();
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace nelm::PropertyList
