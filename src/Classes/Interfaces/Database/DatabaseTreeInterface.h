#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Object/Types.h"

#include <QString>

#include <cstdint>
#include <memory>

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;

// The kinds of nodes of a database tree; the values are those the trees and scripts keep.
enum class TDatabaseTreeNodeType : std::uint8_t {
    ntRoot = 0,
    ntItem = 1,
    ntPlaylistRoot = 2,
    ntPlaylist = 3,
    ntText = 4,
    ntFolderRoot = 5,
    ntArtistRoot = 6,
    ntFolder = 7,
    ntAttributeRoot = 8,
    ntAttribute = 9,
    ntAttributeValue = 10,
    ntAttributeRange = 11,
    ntTypeRoot = 12,
    ntType = 13,
    ntArtist = 14,
    ntNoArtist = 15,
    ntAdvertisingRoot = 16,
    ntAdvertisingCurrent = 17,
    ntAdvertisingAll = 18,
    // For databases of other kinds.
    ntCustom = 128,
};

// What a tree keeps of each node.
struct TDatabaseNodeData {
    IDatabasePtr Database;
    TDatabaseTreeNodeType NodeType = TDatabaseTreeNodeType::ntRoot;
    QString Caption;
    TTimeValue Duration = 0;
    bool ExpectChildren = false;
    QString Data;
    QString Data2;
    qint32 SubType = 0;
};

// A node of a tree, a handle that the tree owns.
using TDatabaseTreeNode = std::uint32_t;

// The tree that a database fills on demand: when a node is expanded the tree asks the
// node's database to add the node's children.
class IDatabaseTree : public virtual IInterface {
public:
    virtual TDatabaseTreeNode AddNode(TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                                      TDatabaseTreeNodeType iNodeType, const QString& iCaption,
                                      bool iExpectChildren, TTimeValue iDuration, const QString& iData,
                                      const QString& iData2, qint32 iSubType) = 0;
    virtual TDatabaseNodeData GetDataOfNode(TDatabaseTreeNode iNode) = 0;
    virtual QString GetCaptionOfNode(TDatabaseTreeNode iNode) = 0;
};
using IDatabaseTreePtr = std::shared_ptr<IDatabaseTree>;
