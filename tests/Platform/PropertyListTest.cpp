/*
 * Checks that PropertyList reads the XML and binary forms to the same values and refuses damaged
 * or explosive input. Two samples hold one list in both forms, and the tests reuse them whole, cut
 * short and with bytes changed. The helpers build hostile binary lists object by object and XML
 * that is costly to read. A refusal shows as a result that converts to false.
 */
#include "Platform/PropertyList.h"

#include <QDateTime>
#include <QStringEncoder>
#include <QtEndian>

#include <gtest/gtest.h>

namespace nelm {
namespace {

// Covers spellings that a simple reader would miss: a character reference for "Ò", a comment
// between elements, a hexadecimal integer (0x12C is 300) and spaces around base64 data ("AAE=" is
// the bytes 0 and 1).
const QByteArray xmlSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "list.dtd">
<plist version="1.0"><dict>
    <key>name</key><string>&#210;rbita</string> <!-- a comment -->
    <key>id</key><string>org.example.orbita</string>
    <key>list</key><array>
        <true/><false/><integer>-2</integer><integer>0x12C</integer><real>1.5</real>
        <data> AAE= </data><date>2024-03-03T09:05:00Z</date>
    </array>
    <key>none</key><dict/>
</dict></plist>)";

// The same list, as Python's plistlib writes it.
const QByteArray binarySample = QByteArray::fromHex(
    "62706c6973743030d40102030405060e0f526964546c697374546e616d65546e6f6e655f10126f72672e6578616d706c"
    "652e6f7262697461a70708090a0b0c0d090813fffffffffffffffe11012c233ff80000000000004200013341c5ca3a5e"
    "0000006600d200720062006900740061d0081114191e23384041424b4e575a6370000000000000010100000000000000"
    "1000000000000000000000000000000071");

template <typename Number>
QByteArray bigEndian(Number number) {
    QByteArray bytes(sizeof number, '\0');
    qToBigEndian(number, bytes.data());
    return bytes;
}

// The first object is the top one, and a reference is one byte.
QByteArray binaryList(const QByteArrayList& objects) {
    QByteArray list = "bplist00";
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        // Taken before the object is added, so it is where the object starts; the first is at 8,
        // just after the header.
        offsets += bigEndian<quint32>(list.size());
        list += object;
    }
    // The trailer takes 32 bytes: six unused, the size of an offset (4) and of a reference (1),
    // then the number of objects, the index of the top one and the start of the offset table. That
    // start is the list's size here, as the offsets were never added to it.
    return list + offsets + QByteArray(6, '\0') + "\x04\x01" + bigEndian<quint64>(objects.size()) +
           bigEndian<quint64>(0) + bigEndian<quint64>(list.size());
}

// Each array holds the next one `width` times.
QByteArray nestedArrays(int levels, int width, const QByteArray& innermost = "\x09") {
    // The width goes into the low four bits of the marker, where 15 would mean that a length
    // follows, so it can be 14 at most. Level 1 is object 0 and refers to object 1, and so on: 3
    // levels of width 2 reach the innermost object 2 * 2 * 2 = 8 times.
    QByteArrayList objects;
    for (int level = 1; level <= levels; ++level)
        objects << char(0xA0 + width) + QByteArray(width, char(level));
    return binaryList(objects << innermost);
}

QByteArray utf16(const QString& text) {
    // The text declares no encoding, so the byte order mark is what tells it.
    return QStringEncoder(QStringEncoder::Utf16, QStringEncoder::Flag::WriteBom).encode(text);
}

// Expands to nothing, a hundred billion times over, while the declarations are still being read.
QByteArray emptyEntities() {
    QString declarations = "<!ENTITY e0 ''>";
    for (int level = 1; level <= 11; ++level)
        declarations +=
            QString("<!ENTITY e%1 '%2'>").arg(level).arg(QString("&e%1;").arg(level - 1).repeated(10));
    return "<!DOCTYPE true [" + declarations.toUtf8() + "<!ATTLIST true a CDATA '&e11;'>]><true/>";
}

QByteArray manyAttributes() {
    QByteArray tag = "<true";
    // Each value is a quoted ">", which doesn't end the tag.
    for (int index = 0; index < 1000; ++index)
        tag += " a" + QByteArray::number(index) + "='>'";
    return tag + "/>";
}

TEST(PropertyList, ReadsXmlInOtherEncodings) {
    EXPECT_TRUE(PropertyList::parse(utf16("<string>Òrbita</string>")) == QVariant("Òrbita"));
    EXPECT_TRUE(
        PropertyList::parse("<?xml version='1.0' encoding='ISO-8859-1'?><string>\xD2rbita</string>") ==
        QVariant("Òrbita"));
    // Without a declaration the text must be UTF-8, and this byte followed by "r" is not.
    EXPECT_FALSE(PropertyList::parse("<string>\xD2rbita</string>"));
}

TEST(PropertyList, ReadsEveryTypeInBothForms) {
    const QVariantMap expected{
        {"name", "Òrbita"},
        {"id", "org.example.orbita"},
        {"list", QVariantList{true, false, qint64(-2), qint64(300), 1.5, QByteArray("\0\1", 2),
                              QDateTime({2024, 3, 3}, {9, 5}, Qt::UTC)}},
        {"none", QVariantMap()},
    };
    EXPECT_TRUE(PropertyList::parse(xmlSample) == QVariant(expected));
    EXPECT_TRUE(PropertyList::parse(binarySample) == QVariant(expected));
}

TEST(PropertyList, RefusesMalformedAndExplosiveLists) {
    // 0x4F is data whose length follows, and 0x12 says that the length is an integer of four
    // bytes.
    const QByteArray megabyte = "\x4F\x12" + bigEndian<quint32>(1'000'000) + QByteArray(1'000'000, 'x');
    // Eight copies of the megabyte are accepted, so sharing by itself is no fault. The same list
    // with a width of 14 below would give 14 * 14 * 14 = 2744 copies.
    ASSERT_TRUE(PropertyList::parse(nestedArrays(3, 2, megabyte)));

    // The length of 2^63 counts UTF-16 units of two bytes, so its size in bytes would wrap to 0 in
    // 64 bits. The cycle is an array that holds object 0, itself; its size is passed because the
    // zero byte would end the literal. In the key that is no text, object 1, a boolean, is both
    // key and value.
    const std::pair<const char*, QByteArray> cases[] = {
        {"doubling references", nestedArrays(40, 2)},
        {"a large object shared many times", nestedArrays(3, 14, megabyte)},
        {"deep binary", nestedArrays(200, 1)},
        {"a cycle", binaryList({QByteArray("\xA1\0", 2)})},
        {"a reference past the table", binaryList({"\xA1\x07"})},
        {"a length that overflows", binaryList({"\x6F\x13" + bigEndian<quint64>(1ULL << 63)})},
        {"a key that is no text", binaryList({"\xD1\x01\x01", "\x09"})},
        {"deep XML", QByteArray("<array>").repeated(50'000) + QByteArray("</array>").repeated(50'000)},
        {"entities", "<!DOCTYPE plist [<!ENTITY a 'aaaa'>]><plist><string>&a;</string></plist>"},
        {"empty entities", emptyEntities()},
        {"empty entities in UTF-16", utf16(emptyEntities())},
        {"many attributes", manyAttributes()},
        {"a key without a value", "<plist><dict><key>a</key></dict></plist>"},
        {"an unknown element", "<plist><number>1</number></plist>"},
        {"a bad number", "<plist><integer>one</integer></plist>"},
    };
    for (const auto& [fault, bytes] : cases)
        EXPECT_FALSE(PropertyList::parse(bytes)) << fault;
}

TEST(PropertyList, RefusesEveryTruncationAndSurvivesAnyDamagedByte) {
    // Even the last byte counts: the XML sample ends right at its closing tag, and the binary one
    // with its trailer.
    for (const QByteArray& sample : {xmlSample, binarySample})
        for (qsizetype length = 0; length < sample.size(); ++length)
            EXPECT_FALSE(PropertyList::parse(sample.first(length))) << length;

    for (qsizetype position = 0; position < binarySample.size(); ++position) {
        QByteArray damaged = binarySample;
        // Only the absence of an exception is checked, as some values leave a valid list, the
        // byte's own among them.
        for (int byte = 0; byte < 256; ++byte) {
            damaged[position] = static_cast<char>(byte);
            EXPECT_NO_THROW(PropertyList::parse(damaged));
        }
    }
}

} // namespace
} // namespace nelm
