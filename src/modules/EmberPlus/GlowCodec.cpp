/*
 * Encodes directory requests as BER and turns received BER messages into node and parameter
 * events. Decode hands the top-level elements of a message to a short-lived TDecoding, whose
 * Collection and Element call each other down the nesting and pass the parent's path along. An
 * element is reported only after its own fields have been read, and its children follow it. Input
 * that breaks the expected structure ends the decoding with an EBERError.
 */
#include "modules/EmberPlus/GlowCodec.h"

#include "modules/EmberPlus/BERCoding.h"

#include <limits>
#include <utility>

namespace {

using namespace BER;

// The application tags of the tree's types.
constexpr std::uint32_t cGlowRoot = 0;
constexpr std::uint32_t cGlowParameter = 1;
constexpr std::uint32_t cGlowCommand = 2;
constexpr std::uint32_t cGlowNode = 3;
constexpr std::uint32_t cGlowElementCollection = 4;
constexpr std::uint32_t cGlowQualifiedParameter = 9;
constexpr std::uint32_t cGlowQualifiedNode = 10;
constexpr std::uint32_t cGlowRootElementCollection = 11;
constexpr std::uint32_t cGlowCommandGetDirectory = 32;

// The constructed flag is set because the content is itself made of encoded elements.
QByteArray Context(std::uint32_t iNumber, const QByteArray& iContent) {
    return Encode(cClassContext, true, iNumber, iContent);
}

QByteArray Application(std::uint32_t iNumber, const QByteArray& iContent) {
    return Encode(cClassApplication, true, iNumber, iContent);
}

// Keeps nothing but references to the decoder's two callbacks, so it must not outlive them; Decode
// makes one on its stack for each message.
class TDecoding {
public:
    TDecoding(const TGlowDecoder::TNodeEvent& iOnNode, const TGlowDecoder::TParameterEvent& iOnParameter)
        : fOnNode(iOnNode), fOnParameter(iOnParameter) {}

    void Root(const TElement& iRoot) {
        if (!iRoot.Tag.Is(cClassApplication, cGlowRoot) || !iRoot.Tag.Constructed)
            throw EBERError(QStringLiteral("Message is not a tree's root"));
        // The root holds one choice: the element collection, or streams and results we
        // do not read.
        TReader root(iRoot);
        while (!root.AtEnd()) {
            const TElement choice = root.Next();
            if (!choice.Tag.Is(cClassApplication, cGlowRootElementCollection))
                continue;
            // The walk starts from an empty path, so a plain element numbered 1 in this collection
            // gets the path 1.
            Collection(choice, TGlowPath());
        }
    }

private:
    // A collection: every entry is a context tag 0 around one element.
    void Collection(const TElement& iCollection, const TGlowPath& iParentPath) {
        TReader entries(iCollection);
        while (!entries.AtEnd()) {
            const TElement entry = entries.Next();
            if (!entry.Tag.Is(cClassContext, 0))
                throw EBERError(QStringLiteral("Collection entry of an unexpected tag"));
            Element(ReadInner(entry), iParentPath);
        }
    }

    void Element(const TElement& iElement, const TGlowPath& iParentPath) {
        if (iElement.Tag.Class != cClassApplication || !iElement.Tag.Constructed)
            throw EBERError(QStringLiteral("Element of an unexpected tag"));
        // Kinds outside these four are left with their whole content, so nothing nested in them is
        // reported either.
        switch (iElement.Tag.Number) {
        case cGlowNode:
        case cGlowParameter:
        case cGlowQualifiedNode:
        case cGlowQualifiedParameter:
            break;
        default:
            return; // commands, matrices, functions, templates
        }
        const bool qualified =
            iElement.Tag.Number == cGlowQualifiedNode || iElement.Tag.Number == cGlowQualifiedParameter;
        const bool isNode = iElement.Tag.Number == cGlowNode || iElement.Tag.Number == cGlowQualifiedNode;
        TGlowPath path;
        bool hasAddress = false;
        // One bit for each content field that came, which lets the receiver tell an absent text
        // from an empty one: identifier and value together give 1 | 4 = 5.
        std::uint32_t fields = 0;
        TGlowNode node;
        TGlowParameter parameter;
        // Children are only noted while the fields are read, because their paths build on this
        // element's path and the element has to be reported before them. childrenElement lives
        // outside the loop so that the pointer still holds after it.
        const TElement* children = nullptr;
        TElement childrenElement;
        TReader reader(iElement);
        while (!reader.AtEnd()) {
            const TElement field = reader.Next();
            if (field.Tag.Class != cClassContext)
                throw EBERError(QStringLiteral("Element field of an unexpected tag"));
            switch (field.Tag.Number) {
            case 0:
                if (qualified) {
                    // A qualified path already counts from the root, so iParentPath plays no part
                    // here, even for a nested element.
                    path = ReadRelativeOID(ReadInner(field));
                    if (path.isEmpty())
                        throw EBERError(QStringLiteral("Qualified element with an empty path"));
                } else {
                    const std::int64_t number = ReadInteger(ReadInner(field));
                    // The range is checked on the 64-bit number before the cast: 4294967295 still
                    // fits, while 4294967296 would wrap to 0 and address a different element.
                    if (number < 0 || number > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
                        throw EBERError(QStringLiteral("Element number %1 out of range").arg(number));
                    // Below the parent path 1.2 the number 5 gives 1.2.5.
                    path = iParentPath;
                    path.append(std::uint32_t(number));
                }
                hasAddress = true;
                break;
            case 1:
                // With no target for a value, Contents passes over field 2 of a node.
                if (isNode)
                    Contents(ReadInner(field), node.Identifier, node.Description, nullptr, fields);
                else
                    Contents(ReadInner(field), parameter.Identifier, parameter.Description, &parameter.Value,
                             fields);
                break;
            case 2:
                childrenElement = ReadInner(field);
                if (!childrenElement.Tag.Is(cClassApplication, cGlowElementCollection))
                    throw EBERError(QStringLiteral("Children of an unexpected tag"));
                children = &childrenElement;
                break;
            // Context fields of other numbers are tolerated, unlike fields of another tag class,
            // which raise an error above.
            default:
                break;
            }
        }
        // Contents may have been read by now, but without an address they have no place in the
        // tree, so the element is not reported.
        if (!hasAddress)
            throw EBERError(QStringLiteral("Element without its number or path"));
        // An element without contents is reported too, with fields 0 and empty texts. A qualified
        // node that only wraps its children arrives this way.
        if (isNode)
            fOnNode(node, fields, path);
        else
            fOnParameter(parameter, fields, path);
        // An error inside the children comes after the event, so this element stays reported.
        if (children != nullptr)
            Collection(*children, path);
    }

    // The contents are a set of context-tagged fields: identifier [0] and description [1]
    // of either kind, the value [2] of a parameter (when oValue is given).
    static void Contents(const TElement& iSet, QByteArray& oIdentifier, QByteArray& oDescription,
                         TGlowValue* oValue, std::uint32_t& ioFields) {
        ExpectSet(iSet);
        TReader reader(iSet);
        while (!reader.AtEnd()) {
            const TElement field = reader.Next();
            // A foreign tag class is passed over here, not raised as in Element. When a field
            // repeats, the last one wins.
            if (field.Tag.Class != cClassContext)
                continue;
            if (field.Tag.Number == 0) {
                oIdentifier = ReadString(ReadInner(field));
                ioFields |= cGlowFieldIdentifier;
            } else if (field.Tag.Number == 1) {
                oDescription = ReadString(ReadInner(field));
                ioFields |= cGlowFieldDescription;
            } else if (field.Tag.Number == 2 && oValue != nullptr) {
                *oValue = Value(ReadInner(field));
                ioFields |= cGlowFieldValue;
            }
        }
    }

    static void ExpectSet(const TElement& iSet) {
        if (!iSet.Tag.Is(cClassUniversal, cTagSet) || !iSet.Tag.Constructed)
            throw EBERError(QStringLiteral("Contents are not a set"));
    }

    static QByteArray ReadString(const TElement& iElement) {
        if (!iElement.Tag.Is(cClassUniversal, cTagUTF8String))
            throw EBERError(QStringLiteral("Expected a text"));
        return ReadBytes(iElement);
    }

    static TGlowValue Value(const TElement& iElement) {
        TGlowValue value;
        // The class has to be checked before the number, because the same number stands for
        // another type in another class.
        if (iElement.Tag.Class != cClassUniversal)
            throw EBERError(QStringLiteral("Value of an unexpected tag"));
        switch (iElement.Tag.Number) {
        case cTagInteger:
            value.Type = TGlowValueType::gvtInteger;
            value.Integer = ReadInteger(iElement);
            break;
        case cTagReal:
            value.Type = TGlowValueType::gvtReal;
            value.Real = ReadReal(iElement);
            break;
        case cTagUTF8String:
            value.Type = TGlowValueType::gvtString;
            value.Bytes = ReadBytes(iElement);
            break;
        case cTagBoolean:
            value.Type = TGlowValueType::gvtBoolean;
            value.Boolean = ReadBoolean(iElement);
            break;
        case cTagOctetString:
            value.Type = TGlowValueType::gvtOctets;
            value.Bytes = ReadBytes(iElement);
            break;
        // A null counts as a value that came: Contents sets the value flag for it, and its type
        // stays distinct from the gvtNone of a parameter without a value.
        case cTagNull:
            value.Type = TGlowValueType::gvtNull;
            break;
        default:
            throw EBERError(QStringLiteral("Value of an unknown type"));
        }
        return value;
    }

    const TGlowDecoder::TNodeEvent& fOnNode;
    const TGlowDecoder::TParameterEvent& fOnParameter;
};

} // namespace

QByteArray GlowGetDirectory(const TGlowPath& iPath) {
    // Command { number [0] INTEGER 32 }, as an entry of a collection.
    const QByteArray command =
        Context(0, Application(cGlowCommand, Context(0, EncodeInteger(cGlowCommandGetDirectory))));
    // For the root the command itself is the entry of the outer collection, with no node around
    // it.
    QByteArray element = command;
    if (!iPath.isEmpty()) {
        // QualifiedNode { path [0] RELATIVE-OID, children [2] ElementCollection { command } }
        element = Context(
            0, Application(cGlowQualifiedNode, Context(0, EncodeRelativeOID(iPath)) +
                                                   Context(2, Application(cGlowElementCollection, command))));
    }
    // For the path 1.2 the nesting is root, collection, entry 0, qualified node; that node holds
    // the path in field 0 and, in field 2, an inner collection with the command.
    return Application(cGlowRoot, Application(cGlowRootElementCollection, element));
}

TGlowDecoder::TGlowDecoder(TNodeEvent iOnNode, TParameterEvent iOnParameter)
    : fOnNode(std::move(iOnNode)), fOnParameter(std::move(iOnParameter)) {}

void TGlowDecoder::Decode(const QByteArray& iMessage) {
    TReader message(iMessage.constData(), iMessage.size());
    TDecoding decoding(fOnNode, fOnParameter);
    // Roots that follow one another in a message are read in turn, and an error in one keeps the
    // later ones from being read.
    while (!message.AtEnd())
        decoding.Root(message.Next());
}
