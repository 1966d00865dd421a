#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Playlist/Files/PlaylistImporter.h"

// M3U files, plain or extended, with the system's "#Ondalis" directives: items without a
// file, containers and region containers with their content, database items, included
// playlists and attributes for the next item. Relative names resolve against the folder
// of the playlist file, which is passed down, never made the process's current folder.
class TM3UPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TM3UPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("M3U"),
                   ClassDescriptionAttribute("M3U Playlist"), SupportsExtensionAttribute("m3u"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

    // How deep INCLUDE lines and playlist file lines may nest.
    static constexpr int cMaxIncludeDepth = 16;
    // How many containers, region containers and embedded playlist files may stand within
    // each other: each level is read, timed, saved and freed by a call within a call.
    static constexpr int cMaxContainerDepth = 500;

    // Takes the lines from the front of iLines (each line read is deleted), so that the
    // content of a container ends where its end line stands. Relative names resolve
    // against iBaseFolder.
    void LoadFromM3UData(const IPlaylistPtr& iResult, const IStringsPtr& iLines,
                         const IDatabasePtr& iReferenceDatabase, const QString& iBaseFolder = QString());

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;

private:
    struct TContext;
    struct TPending;
    // The context of a container's content: one level deeper, refused beyond the bound.
    static TContext Inner(const TContext& iContext);
    void LoadData(const IPlaylistPtr& iResult, const IStringsPtr& iLines,
                  const IDatabasePtr& iReferenceDatabase, const TContext& iContext);
    void HandleLine(const QString& iLine, const IPlaylistPtr& iResult, const IStringsPtr& iLines,
                    const IDatabasePtr& iReferenceDatabase, const TContext& iContext, TPending& ioPending,
                    bool& oEnd);
    void LoadRegions(const IInterfacePtr& iContainer, const IStringsPtr& iLines,
                     const IDatabasePtr& iReferenceDatabase, const TContext& iContext);
    IPlaylistItemPtr DatabaseItem(const QString& iID, const QString& iDatabaseID,
                                  const IDatabasePtr& iReferenceDatabase, bool& oAddWithPending);
    // A playlist file named by an INCLUDE or a file line, loaded with the include chain.
    IPlaylistPtr LoadNested(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                            const TContext& iContext);
    IPlaylistItemPtr FileItem(const QString& iFilename, bool iPlainFile,
                              const IDatabasePtr& iReferenceDatabase, const TContext& iContext);
    void AddWithPending(const IPlaylistPtr& iResult, const IPlaylistItemPtr& iItem, TPending& ioPending);
};
