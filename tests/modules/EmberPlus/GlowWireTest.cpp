#include "modules/EmberPlus/BERCoding.h"
#include "modules/EmberPlus/GlowCodec.h"
#include "modules/EmberPlus/S101Framing.h"

#include "modules/EmberPlus/GlowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace GlowFixture;

TEST(S101Framing, TheCheckSumIsX25sWithItsPublishedCheckValue) {
    // The check value of the X.25 CRC is that of the nine digits "123456789".
    EXPECT_EQ(S101::Crc("123456789"), 0x906E);
    EXPECT_EQ(GlowFixture::Crc("123456789"), 0x906E);
}

// The requests, spelled out byte for byte from the encoding rules:
//
// Root:   60 0B            Root [APPLICATION 0], constructed, 11 bytes
//           6B 09          RootElementCollection [APPLICATION 11], 9 bytes
//             A0 07        entry [0], 7 bytes
//               62 05      Command [APPLICATION 2], 5 bytes
//                 A0 03    number [0], 3 bytes
//                   02 01 20   INTEGER 32 (GetDirectory)
//
// [1, 300]: the command is the child of a qualified node of that path:
//         60 1A
//           6B 18
//             A0 16
//               6A 14      QualifiedNode [APPLICATION 10], 20 bytes
//                 A0 05    path [0]
//                   0D 03 01 82 2C   RELATIVE-OID 1.300 (300 = 2 * 128 + 44: 82 2C)
//                 A2 0B    children [2]
//                   64 09  ElementCollection [APPLICATION 4]
//                     A0 07 62 05 A0 03 02 01 20   the command as above
//
// Each is framed as FE, then 00 0E 00 01 C0 01 02 1F 02 (slot, message type, command,
// version, first and last package, payload type, two application bytes), the payload, the
// check sum low byte first, FF; bytes from FD up are escaped as FD and the byte XOR 20.
TEST(GlowCodec, GetDirectoryOfTheRootAndOfAPathAreTheReferenceBytes) {
    const QByteArray rootPayload =
        Bytes({0x60, 0x0B, 0x6B, 0x09, 0xA0, 0x07, 0x62, 0x05, 0xA0, 0x03, 0x02, 0x01, 0x20});
    const QByteArray pathPayload =
        Bytes({0x60, 0x1A, 0x6B, 0x18, 0xA0, 0x16, 0x6A, 0x14, 0xA0, 0x05, 0x0D, 0x03, 0x01, 0x82,
               0x2C, 0xA2, 0x0B, 0x64, 0x09, 0xA0, 0x07, 0x62, 0x05, 0xA0, 0x03, 0x02, 0x01, 0x20});
    EXPECT_EQ(GlowGetDirectory({}).toHex(' '), rootPayload.toHex(' '));
    EXPECT_EQ(GlowGetDirectory({1, 300}).toHex(' '), pathPayload.toHex(' '));
    // The fixtures that the provider of the other tests uses build the same bytes.
    EXPECT_EQ(GetDirectoryOfRoot(), Frame(rootPayload));
    EXPECT_EQ(GetDirectoryOf({1, 300}), Frame(pathPayload));

    const QByteArray header = Bytes({0x00, 0x0E, 0x00, 0x01, 0xC0, 0x01, 0x02, 0x1F, 0x02});
    const std::uint16_t crc = GlowFixture::Crc(header + rootPayload);
    const QByteArray frame = S101::EncodePackage(rootPayload, 0xC0);
    EXPECT_EQ(frame.toHex(' '),
              (Bytes({0xFE}) + Escaped(header + rootPayload + Bytes({crc & 0xFF, crc >> 8})) + Bytes({0xFF}))
                  .toHex(' '));
    EXPECT_EQ(S101::EncodePackage(pathPayload, 0xC0), Frame(pathPayload));
}

struct TDecoded {
    QStringList Elements;
    QStringList Errors;
};

// What the framing and the decoder make of a stream, fed in pieces of iChunk bytes (0:
// all at once).
TDecoded Decode(const QByteArray& iStream, qsizetype iChunk = 0) {
    TDecoded result;
    TGlowDecoder glow(
        [&](const TGlowNode& iNode, std::uint32_t iFields, const TGlowPath& iPath) {
            QStringList path;
            for (const std::uint32_t n : iPath)
                path << QString::number(n);
            result.Elements
                << QStringLiteral("node %1 %2 %3").arg(path.join('.'), iNode.Identifier).arg(iFields);
        },
        [&](const TGlowParameter& iParameter, std::uint32_t iFields, const TGlowPath& iPath) {
            QString value;
            switch (iParameter.Value.Type) {
            case TGlowValueType::gvtInteger:
                value = QString::number(iParameter.Value.Integer);
                break;
            case TGlowValueType::gvtReal:
                value = QString::number(iParameter.Value.Real);
                break;
            case TGlowValueType::gvtString:
                value = QString::fromUtf8(iParameter.Value.Bytes);
                break;
            case TGlowValueType::gvtBoolean:
                value = iParameter.Value.Boolean ? "true" : "false";
                break;
            default:
                value = "-";
            }
            result.Elements << QStringLiteral("parameter %1 %2 %3 %4")
                                   .arg(PathText(iPath), iParameter.Identifier)
                                   .arg(iFields)
                                   .arg(value);
        });
    S101::TDecoder framing(
        [&](const QByteArray& iPayload) {
            try {
                glow.Decode(iPayload);
            } catch (const BER::EBERError& e) {
                result.Errors << e.Message();
            }
        },
        [&](const QString& iError) { result.Errors << iError; });
    const qsizetype chunk = iChunk == 0 ? iStream.size() : iChunk;
    for (qsizetype at = 0; at < iStream.size(); at += chunk)
        framing.ReadBytes(iStream.constData() + at, std::min(chunk, iStream.size() - at));
    return result;
}

TEST(GlowCodec, NodesAndParametersComeWithTheirWholePathsWhateverTheSplit) {
    // A node 1 "A" with a parameter 3 "gain" of the real value 12.5 (binary REAL: 80, an
    // exponent of one byte, FF = -1, mantissa 19 = 25: 25 * 2^-1), a qualified parameter
    // 1.4 with an integer, one with a string and one with a Boolean; a second package holds
    // a qualified node 1.5 with a parameter 1 of the escaped-byte value 0xFFFE (an integer
    // whose bytes the framing must escape).
    const QByteArray first = Root(Entry(Node(1, "A", Entry(Parameter(3, "gain", Real({0x80, 0xFF, 0x19}))))) +
                                  Entry(QualifiedParameter({1, 4}, "mute", Integer(-7))) +
                                  Entry(QualifiedParameter({1, 6}, QByteArray(), Utf8("on air"))) +
                                  Entry(QualifiedParameter({1, 7}, "flag", Tlv(0x01, Bytes({0xFF})))));
    const QByteArray second =
        Root(Entry(QualifiedNode({1, 5}, "B", Entry(Parameter(1, "level", Integer(0xFFFE))))));
    const QByteArray stream = Frame(first) + Frame(second);
    const QStringList expected{"node 1 A 1",
                               "parameter 1.3 gain 5 12.5",
                               "parameter 1.4 mute 5 -7",
                               "parameter 1.6  4 on air",
                               "parameter 1.7 flag 5 true",
                               "node 1.5 B 1",
                               "parameter 1.5.1 level 5 65534"};
    for (const qsizetype chunk : {0, 1, 2, 7, 64}) {
        const TDecoded decoded = Decode(stream, chunk);
        EXPECT_EQ(decoded.Elements, expected) << "chunk " << chunk;
        EXPECT_EQ(decoded.Errors, QStringList()) << "chunk " << chunk;
    }
    // The same message in two packages (first, then last) is put together first.
    const QByteArray message = Root(Entry(Node(2, "C")));
    const TDecoded split = Decode(Frame(message.left(5), 0x80) + Frame(message.mid(5), 0x40), 1);
    EXPECT_EQ(split.Elements, QStringList{"node 2 C 1"});
}

// Indefinite lengths are BER too: the same node with the end markers of each container.
TEST(GlowCodec, IndefiniteLengthsReadAsTheDefiniteOnes) {
    const QByteArray node = Bytes({0x63, 0x80, 0xA0, 0x03, 0x02, 0x01, 0x09, 0xA1, 0x80, 0x31, 0x80,
                                   0xA0, 0x03, 0x0C, 0x01, 'X',  0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    const QByteArray root = Bytes({0x60, 0x80, 0x6B, 0x80, 0xA0, 0x80}) + node + Bytes({0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Decode(Frame(root)).Elements, QStringList{"node 9 X 1"});
}

TEST(GlowCodec, BrokenInputIsRefusedInWordsAndTheNextFrameStillCounts) {
    const QByteArray good = Frame(Root(Entry(Node(1, "ok"))));
    QByteArray deep;
    for (int i = 0; i < 10000; ++i)
        deep += Bytes({0x60, 0x80});
    // A byte of the content changed after the check sum was made.
    QByteArray badCrc = Frame(Root(Entry(Node(2, "x"))));
    badCrc[badCrc.indexOf('x')] = 'y';
    const struct {
        const char* Name;
        QByteArray Stream;
        const char* Error;
    } cases[] = {
        {"length past the end", Frame(Bytes({0x60, 0x05, 0x6B, 0x7F, 0xA0})), "runs past the end"},
        {"long length past the end", Frame(Bytes({0x60, 0x84, 0x7F, 0xFF, 0xFF, 0xFF})), "runs past the end"},
        {"nested 10,000 deep", Frame(deep), "nested deeper than 200 levels"},
        {"indefinite without its end", Frame(Bytes({0x60, 0x80, 0x6B, 0x80})), "without its end marker"},
        {"not a root", Frame(Utf8("hello")), "not a tree's root"},
        {"wrong check sum", badCrc, "wrong check sum"},
        {"frame beyond the limit", Bytes({0xFE}) + QByteArray(S101::cMaxFrameSize + 10, 'x') + Bytes({0xFF}),
         "Frame longer than"},
        {"frame cut by a new start", Bytes({0xFE, 0x00, 0x0E}), "without its end byte"},
        {"integer too long", Frame(Root(Entry(Tlv(0x63, Tlv(0xA0, Tlv(0x02, QByteArray(9, 1))))))),
         "Integer of 9"},
        {"entry that is not [0]", Frame(Root(Tlv(0xA1, Node(1, "x")))), "unexpected tag"},
        {"last package without a first", Frame(Root(Entry(Node(3, "x"))), 0x40), "without the first"},
    };
    for (const auto& c : cases) {
        const TDecoded decoded = Decode(c.Stream + good);
        ASSERT_FALSE(decoded.Errors.isEmpty()) << c.Name;
        EXPECT_TRUE(decoded.Errors.first().contains(QLatin1String(c.Error)))
            << c.Name << ": " << decoded.Errors.join(';').toStdString();
        EXPECT_EQ(decoded.Elements.last(), "node 1 ok 1") << c.Name;
    }
}

} // namespace
