#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/ProgressIndicator.h"

// The readers and writers of playlist files. The classes are built with the playlist
// model; the factory knows them by these interfaces and takes the extensions of every
// importer registered for its list of playlist files.

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;

// Which slot a dated file name stands for.
ONDALIS_ENUM(TPlaylistImportStyle, "is", (isDay, isHour, isBlock), ())

// How a loaded day is cut into hours, or an hour into blocks.
ONDALIS_ENUM(TPlaylistSplitMode, "sm", (smAutomatic, smNone, smFixedTime, smDuration, smTitle, smExactTitle),
             ())

class IFileStorage : public virtual IInterface {
public:
    // A copy of the problems that did not stop an import, one a line.
    virtual IStringsPtr GetWarnings() = 0;
};
using IFileStoragePtr = std::shared_ptr<IFileStorage>;

// The factory record of a storage class, which tells the extensions the class declares.
class IFileStorageClass : public virtual IFactoryClass {
public:
    // iExtension without the dot; compared without regard to case.
    virtual bool SupportsExtension(const QString& iExtension) = 0;
    // One "description (*.ext)=*.ext" line per extension.
    virtual IStringsPtr GetFileFilter() = 0;
    virtual IStringsPtr GetExtensions() = 0;
    // The first extension declared; empty when there is none.
    virtual QString GetDefaultExtension() = 0;
};
using IFileStorageClassPtr = std::shared_ptr<IFileStorageClass>;

class IPlaylistStorage : public virtual IFileStorage {};

// An absent reference database means the first database of the instance; an absent
// progress indicator one that shows nothing. A cancel ends with EAbort.
class IPlaylistImporter : public virtual IPlaylistStorage {
public:
    // The slot (and block) that a dated file name stands for; false, with the outputs
    // untouched, when the name carries no date of that style.
    virtual bool FilenameToSlot(const QString& iFilename, TPlaylistImportStyle iStyle, TDateTime& oSlot,
                                int& oBlock) = 0;
    virtual IPlaylistPtr LoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                      const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // One hour (from 0) of a day's file; an hour the file does not hold gives an empty playlist.
    virtual IPlaylistPtr LoadPlaylistHour(const QString& iFilename, int iHour,
                                          TPlaylistSplitMode iHourSplitMode,
                                          const QString& iHourSplitParameter,
                                          const IDatabasePtr& iReferenceDatabase,
                                          const IProgressIndicatorPtr& iProgressIndicator) = 0;
    // One block (from 1) of an hour, or of the whole file when iHour is -1.
    virtual IPlaylistPtr
    LoadPlaylistBlock(const QString& iFilename, int iHour, int iBlock, TPlaylistSplitMode iHourSplitMode,
                      const QString& iHourSplitParameter, TPlaylistSplitMode iBlockSplitMode,
                      const QString& iBlockSplitParameter, const IDatabasePtr& iReferenceDatabase,
                      const IProgressIndicatorPtr& iProgressIndicator) = 0;
};
using IPlaylistImporterPtr = std::shared_ptr<IPlaylistImporter>;

class IPlaylistExporter : public virtual IPlaylistStorage {
public:
    virtual void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                              const IProgressIndicatorPtr& iProgressIndicator) = 0;
};
using IPlaylistExporterPtr = std::shared_ptr<IPlaylistExporter>;
