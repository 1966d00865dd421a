#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

// The console protocol's tree as it travels in the payload of the framing (BER): nodes and
// parameters, plain (numbered within their parent) or qualified (with their whole path).

// Which fields a record carries, bit by bit.
inline constexpr std::uint32_t cGlowFieldIdentifier = 1;
inline constexpr std::uint32_t cGlowFieldDescription = 2;
inline constexpr std::uint32_t cGlowFieldValue = 4;

// The numbers are those of the value's kind in the parameter tree.
enum class TGlowValueType { gvtNone, gvtInteger, gvtReal, gvtString, gvtBoolean, gvtOctets, gvtNull };

struct TGlowValue {
    TGlowValueType Type = TGlowValueType::gvtNone;
    std::int64_t Integer = 0;
    double Real = 0;
    // The string's or the octets' bytes as they came.
    QByteArray Bytes;
    bool Boolean = false;
};

// Texts come as the provider's bytes; the tree decides how to read them.
struct TGlowNode {
    QByteArray Identifier;
    QByteArray Description;
};

struct TGlowParameter {
    QByteArray Identifier;
    QByteArray Description;
    TGlowValue Value;
};

using TGlowPath = QList<std::uint32_t>;

// Longest path that a request can address.
inline constexpr qsizetype cGlowMaxRequestPath = 32;

// The payload of a GetDirectory command (32) for the node at iPath: on the root element
// collection itself for the root, otherwise inside a qualified node of that path.
QByteArray GlowGetDirectory(const TGlowPath& iPath);

class TGlowDecoder {
public:
    using TNodeEvent =
        std::function<void(const TGlowNode& iNode, std::uint32_t iFields, const TGlowPath& iPath)>;
    using TParameterEvent =
        std::function<void(const TGlowParameter& iParameter, std::uint32_t iFields, const TGlowPath& iPath)>;

    TGlowDecoder(TNodeEvent iOnNode, TParameterEvent iOnParameter);

    // Reports every node and parameter of one message, with its whole path, in the order
    // they appear (a parent before its children). Raises BER::EBERError for a message that is
    // not a tree's root or breaks the encoding; what was reported before stays reported.
    // Elements of kinds that it does not read (matrices, functions, templates, streams,
    // commands) are passed over.
    void Decode(const QByteArray& iMessage);

private:
    TNodeEvent fOnNode;
    TParameterEvent fOnParameter;
};
