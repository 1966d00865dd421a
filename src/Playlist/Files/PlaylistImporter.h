#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Playlist/Files/FileStorage.h"

#include <map>

// The parts of a split playlist by part number.
using TPlaylistParts = std::map<int, IPlaylistPtr>;

// The base of every playlist reader: the whole file, one hour or one block of it, and
// the slot that a dated file name stands for. The parts of the last file split into hours,
// and of the last hour split into blocks, are kept for the next call on the same file name
// (not noticing a change of the file on disk), so one object should serve all the hours
// of one day's file.
class TBasePlaylistImporter : public TBaseFileStorage, public virtual IPlaylistImporter {
    ONDALIS_OBJECT(TBasePlaylistImporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);
    // Each true when the class itself declares the attribute.
    static bool SupportsHourFilter(const TInstanceObjectClass& iClass);
    static bool SupportsBlockFilter(const TInstanceObjectClass& iClass);
    static bool RequiresDatabase(const TInstanceObjectClass& iClass);

    bool FilenameToSlot(const QString& iFilename, TPlaylistImportStyle iStyle, TDateTime& oSlot,
                        int& oBlock) override;
    IPlaylistPtr LoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                              const IProgressIndicatorPtr& iProgressIndicator) override;
    IPlaylistPtr LoadPlaylistHour(const QString& iFilename, int iHour, TPlaylistSplitMode iHourSplitMode,
                                  const QString& iHourSplitParameter, const IDatabasePtr& iReferenceDatabase,
                                  const IProgressIndicatorPtr& iProgressIndicator) override;
    IPlaylistPtr LoadPlaylistBlock(const QString& iFilename, int iHour, int iBlock,
                                   TPlaylistSplitMode iHourSplitMode, const QString& iHourSplitParameter,
                                   TPlaylistSplitMode iBlockSplitMode, const QString& iBlockSplitParameter,
                                   const IDatabasePtr& iReferenceDatabase,
                                   const IProgressIndicatorPtr& iProgressIndicator) override;

    // Puts the items of iSource (the same objects) into parts numbered from iFirstPart
    // without gaps; a part exists once its first item arrives.
    static void SplitPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iSource,
                              TPlaylistSplitMode iMode, int iFirstPart, TPlaylistParts& oParts,
                              const QString& iParameter);

protected:
    // Only a class that declares the hour or block filter is asked for one hour or block;
    // iBlock is -1 for a whole hour.
    virtual IPlaylistPtr LoadPlaylistFiltered(const QString& iFilename, int iHour, int iBlock,
                                              const IDatabasePtr& iReferenceDatabase,
                                              const IProgressIndicatorPtr& iProgressIndicator);
    virtual IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                        const IProgressIndicatorPtr& iProgressIndicator) = 0;

    // A new empty playlist of the instance.
    IPlaylistPtr NewPlaylist() const;
    // Whether the file lies outside the instance's root folder (every file does when the
    // instance has none).
    bool IsForeignFile(const QString& iFilename) const;
    // A command runs through the remote controller when the automation reaches it: one that
    // a file from elsewhere brought is shown in the log before it can run.
    void LogForeignCommand(const QString& iFilename, const QString& iCommand) const;
    // LogForeignCommand for every command item of iPlaylist and of the containers in it, when
    // iFilename is foreign.
    void LogForeignCommands(const QString& iFilename, const IPlaylistPtr& iPlaylist) const;
    // The dummy that stands where an item could not be made: the message as its title,
    // "Error" as its artist.
    IPlaylistItemPtr ErrorDummy(const QString& iMessage) const;
    // The part of that number, or a new empty playlist when there is none.
    IPlaylistPtr PartOrEmpty(const TPlaylistParts& iParts, int iNumber) const;
    // The indicator to use, and the reference database (the instance's first when none).
    static IProgressIndicatorPtr ProgressOrDummy(const IProgressIndicatorPtr& iProgressIndicator);
    IDatabasePtr ReferenceOrFirst(const IDatabasePtr& iReferenceDatabase) const;
    void PrepareImport(const QString& iFilename, const IDatabasePtr& iReferenceDatabase);

    QString fLastProcessedFilename;
    qint32 fLastProcessedHour = -1;
    TPlaylistParts fLastHourParts;
    TPlaylistParts fLastBlockParts;
    QString fCurrentFilename;
};

// What a line parser raises for a line it cannot use; the line becomes an error item.
class EInvalidLine : public Exception {
public:
    using Exception::Exception;
    EInvalidLine() : Exception(QString()) {}
};
