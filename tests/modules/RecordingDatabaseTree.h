#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"

#include <QStringList>

#include <map>
#include <vector>

// A database tree that keeps the nodes it is given, for the tests of browser databases: the
// root node of a database, its children as the database fills them, and their captions.
class TRecordingDatabaseTree : public IDatabaseTree {
public:
    TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                              TDatabaseTreeNodeType iNodeType, const QString& iCaption, bool iExpectChildren,
                              TTimeValue iDuration, const QString& iData, const QString& iData2,
                              qint32 iSubType) override {
        const TDatabaseTreeNode node = ++fLast;
        fNodes[node] = {iDatabase, iNodeType, iCaption, iDuration, iExpectChildren, iData, iData2, iSubType};
        fChildren[iParent].push_back(node);
        return node;
    }
    TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) override { return fNodes.at(iNode); }
    QString GetCaptionOfNode(TDatabaseTreeNode iNode) override { return fNodes.at(iNode).Caption; }

    // The node of the database itself.
    TDatabaseTreeNode AddRoot(const IDatabasePtr& iDatabase) {
        return AddNode(0, iDatabase, TDatabaseTreeNodeType::ntRoot, QStringLiteral("Database"), true, 0, {},
                       {}, 0);
    }
    // Asks the node's database for its children (once) and returns them.
    std::vector<TDatabaseTreeNode> Expand(TDatabaseTreeNode iNode) {
        if (!fChildren.count(iNode)) {
            const TDatabaseNodeData data = fNodes.at(iNode);
            fChildren[iNode];
            try {
                data.Database->FillDatabaseTree(std::shared_ptr<IDatabaseTree>(this, [](IDatabaseTree*) {}),
                                                iNode, data);
            } catch (...) {
                fChildren.erase(iNode);
                throw;
            }
        }
        return fChildren[iNode];
    }
    QStringList Captions(TDatabaseTreeNode iNode) {
        QStringList result;
        for (TDatabaseTreeNode child : Expand(iNode))
            result << fNodes.at(child).Caption;
        return result;
    }
    // The child with the caption; 0 when there is none.
    TDatabaseTreeNode Child(TDatabaseTreeNode iNode, const QString& iCaption) {
        for (TDatabaseTreeNode child : Expand(iNode))
            if (fNodes.at(child).Caption == iCaption)
                return child;
        return 0;
    }
    // The node reached from iNode through the captions in turn; 0 when one is missing.
    TDatabaseTreeNode Path(TDatabaseTreeNode iNode, const QStringList& iCaptions) {
        for (const QString& caption : iCaptions)
            if (iNode != 0)
                iNode = Child(iNode, caption);
        return iNode;
    }
    const TDatabaseNodeData& Data(TDatabaseTreeNode iNode) { return fNodes.at(iNode); }
    // Lets the databases go.
    void Clear() {
        fNodes.clear();
        fChildren.clear();
    }

private:
    std::map<TDatabaseTreeNode, TDatabaseNodeData> fNodes;
    std::map<TDatabaseTreeNode, std::vector<TDatabaseTreeNode>> fChildren;
    TDatabaseTreeNode fLast = 0;
};
