#pragma once

#include "DB/Access/DBItemCache.h"
#include "DB/Generation/GeneratorCacheEntries.h"
#include "DB/Generation/MusicTemplateBlockInfo.h"
#include "DB/Scheduling/DBAdvertisingScheduler.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"

#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Playlist/Model/Playlist.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

class IRegionContainerDBTemplateItem;

// Turns hour templates and music templates into hour playlists for the station of one
// database connection. One generator serves one run (one hour or a series of hours): what
// the database answers is fetched once and kept, and the uses recorded while one hour is
// made count for the following hours. It reads through the connection's requests and the
// playlist importers and writes nothing to the database; the caller saves the hours. Used
// by one thread at a time.
class TDBPlaylistGenerator {
public:
    // A fill stops after this many picks, with an error item.
    static constexpr int cFillLimit = 240;

    // Reads the separation settings, the artist groups and the last uses before
    // iReferenceSlot. An empty iLogFileName writes no log. A log that cannot be created
    // and a failing request raise.
    TDBPlaylistGenerator(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase, TDateTime iReferenceSlot,
                         const QString& iLogFileName);
    ~TDBPlaylistGenerator();
    TDBPlaylistGenerator(const TDBPlaylistGenerator&) = delete;
    TDBPlaylistGenerator& operator=(const TDBPlaylistGenerator&) = delete;

    // The hour of iSlot from the two templates; iMusicTemplateID may be empty when no music
    // position needs it. A position that fails becomes an error item; a template that
    // cannot be loaded raises. iTargetDuration is not used.
    IPlaylistPtr GenerateSinglePlaylist(const QString& iTemplateID, const QString& iMusicTemplateID,
                                        TDateTime iSlot, TTimeValue iTargetDuration, IStringsPtr& oWarnings);

    // One item of the folder (and its subfolders with iRecursive) for iSlot, with the
    // folder's opener and closer; false with an error item when nothing fits. iItemType
    // pitUnknown takes any type; iAttributes (lines "name=condition") may be none; iSlot 0
    // or less ignores hour and date restrictions.
    bool PickFromFolder(const QString& iFolder, bool iRecursive, TPlaylistItemType iItemType,
                        const IStringsPtr& iAttributes, TDateTime iSlot, IPlaylistItemPtr& oItem,
                        IPlaylistItemPtr& oOpener, IPlaylistItemPtr& oCloser);

    // Draws every random choice from this seed instead of seeding from the clock at the
    // start of each hour, so that a run can be repeated.
    void SetRandomSeed(quint32 iSeed);

    // The artist names of an artist text and the keys they count under.
    QStringList SplitArtist(const QString& iArtist) const;
    QStringList ExpandArtistGroups(const QStringList& iNames) const;

    int GetArtistSeparation() const { return fArtistSeparation; }
    int GetArtistSeparationPenalty() const { return fArtistSeparationPenalty; }
    int GetTitleSeparation() const { return fTitleSeparation; }
    int GetTitleSeparationPenalty() const { return fTitleSeparationPenalty; }
    int GetTrackSeparation() const { return fTrackSeparation; }
    int GetTrackSeparationPenalty() const { return fTrackSeparationPenalty; }

private:
    // Folder ID and recursion.
    using TFolderKey = std::pair<QString, bool>;
    class TSelection;

    // Log lines, UTF-8 and CR LF; nothing without a log file.
    void Log(const QString& iText);
    bool Logging() const { return fLogFile.has_value(); }
    IDBTemplatePtr GetTemplate(const QString& iID);
    IDBMusicTemplatePtr GetMusicTemplate(const QString& iID);
    TItemCacheEntry* GetItemCacheEntry(const QString& iID, TPlaylistItemType iItemType, const QString& iTitle,
                                       const QString& iArtist, TDateTime iLastUse);
    void EnsureEntryItem(TItemCacheEntry& ioEntry);
    void EnsureArtistGroups(TItemCacheEntry& ioEntry);
    void EnsureAttributes(TItemCacheEntry& ioEntry);
    IPlaylistItemPtr CreateErrorItem(const QString& iMessage, const QString& iDetail);
    IPlaylistPtr GetSubPlaylistContent(int iSubPlaylist);
    IPlaylistPtr NewPlaylist();
    int Random(int iRange);
    void ReadArtistGroups(const QString& iText);
    void ReadLastUses(const QString& iPath, bool iArtists);
    // Records the use of the item and of everything nested in it at the current slot.
    void RecordUse(const IPlaylistItemPtr& iItem);

    // Folders.
    TFolderCacheEntry* DoLoadFolder(const QString& iFolder, bool iRecursive);
    void LoadFolderItems(const QString& iFolder, TFolderCacheEntry& ioEntry);
    QString FolderName(const QString& iFolder) const;
    void CalculatePenalty(const TItemCacheEntry& iEntry, TDateTime iSlot, qint32& oPenalty,
                          qint32& oTrackPenalty);
    bool AttributesMatch(TItemCacheEntry& ioEntry, const IStringsPtr& iAttributes, TDateTime iSlot);

    // Music blocks.
    void LoadCurrentMusicTemplate(const QString& iID);
    bool GetMusicBlockItem(int iBlock, bool iSingle, bool iForFill, bool iRaise, IPlaylistItemPtr& oItem,
                           IPlaylistItemPtr& oOpener, IPlaylistItemPtr& oCloser, int& oIndex, bool& oReset);
    IPlaylistImporterPtr GetPlaylistImporter(const QString& iFormat, const QString& iFilename);
    IPlaylistPtr ImportMusicBlock(int iBlock);
    void FillWithMusic(TSelection& ioSelection, int iBlock, TTimeValue iTarget);
    void ApplyTransitionRules(TSelection& ioSelection);

    // One hour.
    void FillPosition(TSelection& ioSelection, const IDBTemplateItemPtr& iItem,
                      const QString& iMusicTemplateID);
    void FinishSelection(TSelection& ioSelection, const IDBTemplateItemPtr& iItem);
    // A region container whose configured regions hold copies of their mapped sub-playlists.
    IPlaylistItemPtr BuildRegionContainer(IRegionContainerDBTemplateItem& iItem);

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fDatabase;
    QStringList fSubPlaylists;
    TDateTime fReferenceSlot = 0;
    TDateTime fCurrentSlot = 0;
    IDBTemplatePtr fCurrentTemplate;
    IDBMusicTemplatePtr fCurrentMusicTemplate;
    std::array<TMusicTemplateBlockInfo, cMusicTemplateBlockCount> fCurrentMusicTemplateBlocks;
    std::optional<QFile> fLogFile;
    // Folder ID, name and depth, parents before their children.
    struct TFolderLine {
        QString ID;
        QString Name;
        int Depth = 0;
    };
    std::vector<TFolderLine> fAllFolders;
    qint32 fArtistSeparation = 2;
    qint32 fArtistSeparationPenalty = 1;
    qint32 fTitleSeparation = 3;
    qint32 fTitleSeparationPenalty = 1;
    qint32 fTrackSeparation = 3;
    qint32 fTrackSeparationPenalty = 2;
    std::map<QString, IDBTemplatePtr> fTemplateCache;
    std::map<QString, IDBMusicTemplatePtr> fMusicTemplateCache;
    std::unordered_map<QString, std::unique_ptr<TItemCacheEntry>> fItemCache;
    std::map<TFolderKey, std::unique_ptr<TFolderCacheEntry>> fFolderCache;
    std::unordered_map<QString, TDateTime> fArtistCache;
    std::unordered_map<QString, TDateTime> fTitleCache;
    std::unique_ptr<TDBItemCache> fPlaylistItemCache;
    std::map<std::pair<QString, QString>, IPlaylistImporterPtr> fPlaylistImporterCache;
    std::map<int, IPlaylistPtr> fImportedPlaylists;
    std::map<int, IPlaylistPtr> fSubPlaylistCache;
    std::unique_ptr<TDBAdvertisingScheduler> fAdScheduler;
    // For each artist name of a group: the names of its group(s), shared by the group.
    std::unordered_map<QString, std::shared_ptr<QStringList>> fArtistGroups;
    std::unordered_map<QString, std::shared_ptr<const QStringList>> fArtistGroupCache;
    QRegularExpression fArtistSplitRegExpr;
    QRandomGenerator fRandom;
    bool fFixedSeed = false;
};
