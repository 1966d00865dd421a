/*
 * Builds a copy of a provider's tree from decoded records and announces changes through three
 * optional callbacks. Records are placed by their path below the root, and a new node is asked for
 * its children at once, so the copy can grow level by level. A parent must be known before its
 * children arrive, since records under an unknown parent are dropped.
 */
#include "modules/EmberPlus/GlowTree.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/NumberTexts.h"

TBaseGlowTreeElement::TBaseGlowTreeElement(TGlowTree& iTree, TGlowTreeNode* iParent, std::uint32_t iNumber,
                                           const QString& iID)
    : fTree(iTree), fParent(iParent), fNumber(iNumber), fID(iID) {
    // Both paths are fixed here from the parent's: number 3 with the ID Gain below 1.2 and /A/B
    // gets 1.2.3 and /A/B/Gain. The root has no parent and keeps both empty.
    if (fParent != nullptr) {
        fPath = fParent->GetPath();
        fPath.append(iNumber);
        fIDPath = fParent->GetIDPath() + QLatin1Char('/') + iID;
    }
}

void TGlowTreeParameter::UpdateValue(const TGlowParameter& iParameter) {
    QString text;
    const TGlowValue& value = iParameter.Value;
    switch (value.Type) {
    case TGlowValueType::gvtInteger:
        text = QString::number(value.Integer);
        break;
    case TGlowValueType::gvtReal:
        text = FloatToStr(value.Real);
        break;
    case TGlowValueType::gvtString:
        text = QString::fromUtf8(value.Bytes);
        break;
    case TGlowValueType::gvtBoolean:
        text = BoolToTrueFalse(value.Boolean);
        break;
    default:
        return;
    }
    // Texts are compared, not values, so a repeated value raises no event, nor do two reals that
    // format alike.
    if (text == fValue)
        return;
    fValue = text;
    fTree.ParameterChanged(*this);
}

bool TGlowTreeNode::TryFindNodeByPath(const TGlowPath& iPath, TGlowTreeNode*& oNode) {
    TGlowTreeNode* node = this;
    // Each step searches the node that the step before found. oNode is written only once the whole
    // path has matched, so a failed search leaves the caller's pointer alone.
    for (const std::uint32_t number : iPath)
        if (!node->TryFindNodeByNumber(number, node))
            return false;
    oNode = node;
    return true;
}

namespace {

template <class T>
bool FindByNumber(const std::map<std::uint32_t, T*>& iMap, std::uint32_t iNumber, T*& oElement) {
    const auto found = iMap.find(iNumber);
    if (found == iMap.end())
        return false;
    oElement = found->second;
    return true;
}

} // namespace

bool TGlowTreeNode::TryFindNodeByNumber(std::uint32_t iNumber, TGlowTreeNode*& oNode) {
    return FindByNumber(fNodes.ByNumber, iNumber, oNode);
}

bool TGlowTreeNode::TryFindParameterByNumber(std::uint32_t iNumber, TGlowTreeParameter*& oParameter) {
    return FindByNumber(fParameters.ByNumber, iNumber, oParameter);
}

template <class T>
T& TGlowTreeNode::AddChild(TChildren<T>& ioChildren, std::uint32_t iNumber, const QByteArray& iIdentifier,
                           const QString& iID, const char* iKind) {
    // The key is the UTF-8 form for both kinds, while a parameter's iID comes from the system's
    // code page; the two can differ for identifiers beyond ASCII.
    const QString key = QString::fromUtf8(iIdentifier);
    // Both checks come before the first change, so a raised error leaves the list and its indexes
    // in step.
    if (ioChildren.ByNumber.contains(iNumber))
        throw EMessage(
            QStringLiteral("%1 with number %2 already exists").arg(QLatin1String(iKind)).arg(iNumber));
    if (ioChildren.ByID.contains(key))
        throw EMessage(QStringLiteral("%1 with ID %2 already exists").arg(QLatin1String(iKind), key));
    auto child = std::make_unique<T>(fTree, this, iNumber, iID);
    T& result = *child;
    // The list owns the child through a pointer, so a growing vector does not move the child
    // itself. The index pointers and the returned reference hold until Clear.
    ioChildren.List.push_back(std::move(child));
    ioChildren.ByNumber.emplace(iNumber, &result);
    ioChildren.ByID.emplace(key, &result);
    // Announced only after both indexes are filled, so that a callback can already find the new
    // child.
    fTree.TreeChanged();
    return result;
}

TGlowTreeNode& TGlowTreeNode::AddNode(std::uint32_t iNumber, const QByteArray& iIdentifier) {
    return AddChild(fNodes, iNumber, iIdentifier, QString::fromUtf8(iIdentifier), "Node");
}

TGlowTreeParameter& TGlowTreeNode::AddParameter(std::uint32_t iNumber, const QByteArray& iIdentifier) {
    // The parameter's own identifier is read in the system's code page; stored command
    // addresses were written against that form.
    return AddChild(fParameters, iNumber, iIdentifier, AnsiToString(iIdentifier), "Parameter");
}

template <class T>
void TGlowTreeNode::TChildren<T>::Clear() {
    // The indexes hold bare pointers to what List owns, so they are emptied before the elements
    // are destroyed.
    ByNumber.clear();
    ByID.clear();
    List.clear();
}

// Raises no event itself; TGlowTree::Clear announces the change after calling it on the root.
void TGlowTreeNode::Clear() {
    fNodes.Clear();
    fParameters.Clear();
}

TGlowTree::TGlowTree() : fRootNode(*this, nullptr, 0, QString()) {}

void TGlowTree::Clear() {
    fRootNode.Clear();
    TreeChanged();
}

void TGlowTree::Enumerate() {
    EnumerateNode(fRootNode);
}

void TGlowTree::EnumerateNode(TGlowTreeNode& iNode) {
    if (fOnEnumerateNode)
        fOnEnumerateNode(*this, iNode.GetPath());
}

void TGlowTree::NodeReceived(const TGlowNode& iNode, std::uint32_t /*iFields*/, const TGlowPath& iPath) {
    if (iPath.isEmpty())
        return;
    TGlowTreeNode* parent = nullptr;
    if (!fRootNode.TryFindNodeByPath(iPath.first(iPath.size() - 1), parent))
        return;
    // A known number ends here without another request, so a node reported twice is asked for its
    // children only once.
    TGlowTreeNode* existing = nullptr;
    if (parent->TryFindNodeByNumber(iPath.last(), existing))
        return;
    // The node is in the tree before the request goes out, so records of its children will find
    // their parent.
    EnumerateNode(parent->AddNode(iPath.last(), iNode.Identifier));
}

void TGlowTree::ParameterReceived(const TGlowParameter& iParameter, std::uint32_t iFields,
                                  const TGlowPath& iPath) {
    if (iPath.isEmpty())
        return;
    TGlowTreeNode* parent = nullptr;
    if (!fRootNode.TryFindNodeByPath(iPath.first(iPath.size() - 1), parent))
        return;
    TGlowTreeParameter* parameter = nullptr;
    if (!parent->TryFindParameterByNumber(iPath.last(), parameter)) {
        // Without an identifier no ID path can be formed, so a bare value for an unknown parameter
        // is dropped.
        if ((iFields & cGlowFieldIdentifier) == 0)
            return;
        parameter = &parent->AddParameter(iPath.last(), iParameter.Identifier);
    }
    // A new parameter that came with a value can raise two events, the tree's change first and
    // then the parameter's.
    if ((iFields & cGlowFieldValue) != 0)
        parameter->UpdateValue(iParameter);
}

void TGlowTree::TreeChanged() {
    if (fOnTreeChanged)
        fOnTreeChanged(*this);
}

void TGlowTree::ParameterChanged(TGlowTreeParameter& iParameter) {
    if (fOnParameterChanged)
        fOnParameterChanged(*this, iParameter);
}
