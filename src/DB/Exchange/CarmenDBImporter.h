#pragma once

#include "DB/Exchange/MDBDBImporter.h"

// Copies the records of another playout system's Access databases onto the items of the
// database that stand for the same files ("path"): artist, title, external ID, cue points
// (milliseconds in the table) and a few attributes. It makes no items and passes over a
// record whose file the database does not have.
class TBaseCarmenDBImporter : public TBaseMDBDBImporter {
    ONDALIS_OBJECT(TBaseCarmenDBImporter, TBaseMDBDBImporter)
public:
    using TBaseMDBDBImporter::TBaseMDBDBImporter;

protected:
    QString ImportRecord(const IDBConnectionPtr& iConnection, const TAccessDatabaseFile& iRow,
                         std::vector<IPlaylistItemPtr>& oModifiedItems,
                         std::vector<IPlaylistItemPtr>& oNewItems) override;
    // Sets the item's data from the row.
    virtual void CopyRecord(const TAccessDatabaseFile& iRow, IPlaylistItem& ioItem) = 0;
};

// The music database ("digital.mdb"): a cue point of 0 there means none, and leaves the item's.
class TCarmenDigitalDBImporter : public TBaseCarmenDBImporter {
    ONDALIS_OBJECT(TCarmenDigitalDBImporter, TBaseCarmenDBImporter, ClassIDAttribute("CarmenDigital"),
                   ClassDescriptionAttribute("Carmen digital.mdb"), SupportsExtensionAttribute("mdb"))
public:
    using TBaseCarmenDBImporter::TBaseCarmenDBImporter;

protected:
    QString GetTableName() override { return QStringLiteral("audio"); }
    void CopyRecord(const TAccessDatabaseFile& iRow, IPlaylistItem& ioItem) override;
};

// The jingle database ("jingles.mdb"): its cue points are taken as they are, 0 included.
class TCarmenJinglesDBImporter : public TBaseCarmenDBImporter {
    ONDALIS_OBJECT(TCarmenJinglesDBImporter, TBaseCarmenDBImporter, ClassIDAttribute("CarmenJingles"),
                   ClassDescriptionAttribute("Carmen jingles.mdb"), SupportsExtensionAttribute("mdb"))
public:
    using TBaseCarmenDBImporter::TBaseCarmenDBImporter;

protected:
    QString GetTableName() override { return QStringLiteral("Jingles"); }
    void CopyRecord(const TAccessDatabaseFile& iRow, IPlaylistItem& ioItem) override;
};
