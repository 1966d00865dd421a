#pragma once

#include "modules/EmberPlus/GlowCodec.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TGlowTree;
class TGlowTreeNode;

// One node or parameter of the provider's tree as far as it is known here.
class TBaseGlowTreeElement {
public:
    TBaseGlowTreeElement(TGlowTree& iTree, TGlowTreeNode* iParent, std::uint32_t iNumber, const QString& iID);
    virtual ~TBaseGlowTreeElement() = default;
    TBaseGlowTreeElement(const TBaseGlowTreeElement&) = delete;
    TBaseGlowTreeElement& operator=(const TBaseGlowTreeElement&) = delete;

    TGlowTreeNode* GetParent() const { return fParent; }
    std::uint32_t GetNumber() const { return fNumber; }
    const QString& GetID() const { return fID; }
    // The numbers from the root down to this element; empty for the root.
    const TGlowPath& GetPath() const { return fPath; }
    // "/" and the identifier of each element from the root's child down; empty for the
    // root. What commands name a parameter by.
    const QString& GetIDPath() const { return fIDPath; }

protected:
    TGlowTree& fTree;
    TGlowTreeNode* fParent;
    std::uint32_t fNumber;
    QString fID;
    TGlowPath fPath;
    QString fIDPath;
};

// The value text until a value arrives.
inline const QString cGlowUnknownValue = QStringLiteral("(unknown)");

class TGlowTreeParameter : public TBaseGlowTreeElement {
public:
    using TBaseGlowTreeElement::TBaseGlowTreeElement;

    const QString& GetValue() const { return fValue; }
    // Integers in decimal, reals in the general form with the locale's decimal separator,
    // strings read as UTF-8, Booleans as "true" or "false"; values of other kinds leave the
    // text as it was. A new text is announced by the tree.
    void UpdateValue(const TGlowParameter& iParameter);

private:
    QString fValue = cGlowUnknownValue;
};

class TGlowTreeNode : public TBaseGlowTreeElement {
public:
    using TBaseGlowTreeElement::TBaseGlowTreeElement;

    // The node that iPath leads to from here (this one for an empty path).
    bool TryFindNodeByPath(const TGlowPath& iPath, TGlowTreeNode*& oNode);
    bool TryFindNodeByNumber(std::uint32_t iNumber, TGlowTreeNode*& oNode);
    bool TryFindParameterByNumber(std::uint32_t iNumber, TGlowTreeParameter*& oParameter);
    // In arrival order.
    const std::vector<std::unique_ptr<TGlowTreeNode>>& GetNodes() const { return fNodes.List; }
    const std::vector<std::unique_ptr<TGlowTreeParameter>>& GetParameters() const { return fParameters.List; }

    // Raise "Node with number %d already exists" or "Node with ID %s already exists" (and
    // the same for parameters) and leave the tree as it was; otherwise the tree announces
    // its change. The identifier keys are the identifiers' bytes read as UTF-8.
    TGlowTreeNode& AddNode(std::uint32_t iNumber, const QByteArray& iIdentifier);
    TGlowTreeParameter& AddParameter(std::uint32_t iNumber, const QByteArray& iIdentifier);
    void Clear();

private:
    // Children of one kind in arrival order, owned, with their indexes by number and by
    // identifier key.
    template <class T>
    struct TChildren {
        std::vector<std::unique_ptr<T>> List;
        std::map<std::uint32_t, T*> ByNumber;
        std::map<QString, T*> ByID;
        void Clear();
    };

    template <class T>
    T& AddChild(TChildren<T>& ioChildren, std::uint32_t iNumber, const QByteArray& iIdentifier,
                const QString& iID, const char* iKind);

    TChildren<TGlowTreeNode> fNodes;
    TChildren<TGlowTreeParameter> fParameters;
};

// The consumer's copy of the part of a provider's tree discovered so far. Every node it
// learns of it asks its children for at once (through OnEnumerateNode), so that the whole
// tree is requested once, in arrival order. It has no lock: its user guards it.
class TGlowTree {
public:
    TGlowTree();

    TGlowTreeNode& GetRootNode() { return fRootNode; }
    // Back to the empty root.
    void Clear();
    // Asks for the root's children.
    void Enumerate();
    virtual void EnumerateNode(TGlowTreeNode& iNode);

    // A node of a known parent that is new is added and asked for its children; one known
    // already changes nothing. The field flags do not matter for nodes.
    void NodeReceived(const TGlowNode& iNode, std::uint32_t iFields, const TGlowPath& iPath);
    // A parameter of a known parent is added when new and its identifier came; its value is
    // taken when the value came.
    void ParameterReceived(const TGlowParameter& iParameter, std::uint32_t iFields, const TGlowPath& iPath);

    std::function<void(TGlowTree& iTree, const TGlowPath& iPath)> fOnEnumerateNode;
    std::function<void(TGlowTree& iTree)> fOnTreeChanged;
    std::function<void(TGlowTree& iTree, TGlowTreeParameter& iParameter)> fOnParameterChanged;

    virtual ~TGlowTree() = default;
    TGlowTree(const TGlowTree&) = delete;
    TGlowTree& operator=(const TGlowTree&) = delete;

private:
    friend class TGlowTreeNode;
    friend class TGlowTreeParameter;
    void TreeChanged();
    void ParameterChanged(TGlowTreeParameter& iParameter);

    TGlowTreeNode fRootNode;
};
