#pragma once

#include "Classes/Scripting/ScriptProcMethod.h"
#include "DB/Access/BaseDatabase.h"

class TOndalisScript;

// A database whose operations a script implements: connecting loads the script file, runs
// its main block and its "Connect"; every operation calls the script's procedure of the
// operation's name. Every item it hands out carries its unique ID, "script:" and the file.
class IScriptDatabase : public virtual IDatabase {
public:
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
};
using IScriptDatabasePtr = std::shared_ptr<IScriptDatabase>;

class TScriptDatabase : public TBaseDatabase, public virtual IScriptDatabase {
    ONDALIS_OBJECT(TScriptDatabase, TBaseDatabase, ClassIDAttribute("Script"),
                   ClassDescriptionAttribute("Script"))
    ONDALIS_PERSISTENT_FIELDS(TScriptDatabase, PersistentString(&TScriptDatabase::fFilename, "Filename"))
public:
    explicit TScriptDatabase(IInstanceDataPtr iInstance);
    ~TScriptDatabase() override;

    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override;
    QString GetUniqueID() override { return QStringLiteral("script:") + GetFilename(); }
    TDatabaseCapabilities GetCapabilities() override;

protected:
    QString GetDefaultCaption() override;
    void DoConnect() override;
    void DoDisconnect() override;
    bool IsConnectionAlive() override;
    IPlaylistItemPtr DoCreatePlaylistItem(const QString& iID) override;
    void DoSavePlaylistItem(const IPlaylistItemPtr& iItem) override;
    IPlaylistPtr DoGetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    IPlaylistPtr DoGetPlaylistByID(const QString& iID) override;
    IDatabaseSearchHandlerPtr DoSearchItems(const QString& iSearchText, TDatabaseSearchFields iFields,
                                            const IPlaylistPtr& iResultPlaylist) override;
    void DoExecuteSQL(const QString& iSQL) override;
    IPlaylistItemPtr DoReverseLookup(const QString& iFilename) override;
    void DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                            const TDatabaseNodeData& iParentData) override;

private:
    // The script's procedure; with iForce, "Script not loaded." or "Missing function or
    // procedure: %s" when there is none. Under the connect lock.
    TScriptProcMethod GetMethod(const QString& iName, bool iForce);
    // Marks the items of iPlaylist as this database's.
    void Claim(const IPlaylistPtr& iPlaylist);
    IPlaylistPtr NewPlaylist();

    QString fFilename;
    std::shared_ptr<TOndalisScript> fScript;
};
