#pragma once

#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTransitionRule.h"

#include <array>

// Where the music of an hour comes from: sixteen blocks (numbered from 1) that the music
// positions of an hour template name, how schedule files of an outside scheduler are read,
// and the transition rules. The blocks and the rule list share the template's lock. The
// fields other than the ID are reached by name ("Name", "ImportStyle", "FilenameFormat",
// "TransitionRules", ...).
class IDBMusicTemplate : public virtual ISerializable {
public:
    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    // ERangeError outside 1 to 16.
    virtual IDBMusicBlockConfigPtr GetBlockConfig(int iBlock) = 0;
    // The template's own list, edited in place.
    virtual IDBTransitionRuleListPtr GetTransitionRules() = 0;
};
using IDBMusicTemplatePtr = std::shared_ptr<IDBMusicTemplate>;

inline constexpr int cMusicTemplateBlockCount = 16;

class TDBMusicTemplate : public TSerializableObject, public virtual IDBMusicTemplate {
    ONDALIS_OBJECT(TDBMusicTemplate, TSerializableObject, PersistentXMLNodeNameAttribute("TDBMusicTemplate"))
    ONDALIS_PERSISTENT_FIELDS(
        TDBMusicTemplate, PersistentString(&TDBMusicTemplate::fName, "Name").AsXMLAttribute(),
        PersistentString(&TDBMusicTemplate::fDescription, "Description").AsXMLAttribute(),
        PersistentEnum(&TDBMusicTemplate::fImportStyle, "ImportStyle", "Hour"),
        PersistentEnum(&TDBMusicTemplate::fHourSplitMode, "HourSplitMode", "Automatic"),
        PersistentString(&TDBMusicTemplate::fHourSplitParameter, "HourSplitParameter"),
        PersistentEnum(&TDBMusicTemplate::fBlockSplitMode, "BlockSplitMode", "Automatic"),
        PersistentString(&TDBMusicTemplate::fBlockSplitParameter, "BlockSplitParameter"),
        PersistentString(&TDBMusicTemplate::fFileFormat, "FileFormat", "M3U"),
        PersistentString(&TDBMusicTemplate::fSourceFolder, "SourceFolder"),
        PersistentString(&TDBMusicTemplate::fFilenameFormat, "FilenameFormat"),
        PersistentSerializable(&TDBMusicTemplate::fTransitionRules, "TransitionRules", 0, cdAll, true))
public:
    explicit TDBMusicTemplate(IInstanceDataPtr iInstance);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    QString GetID() override { return GetLocked(fID); }
    void SetID(const QString& iValue) override { SetLocked(fID, iValue); }
    IDBMusicBlockConfigPtr GetBlockConfig(int iBlock) override;
    IDBTransitionRuleListPtr GetTransitionRules() override { return fTransitionRules; }

protected:
    void AfterConstruction() override;
    void SetMutex(const IMutexPtr& iValue) override;
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

private:
    void ClearBlocks();

    QString fID;
    QString fName;
    QString fDescription;
    TPlaylistImportStyle fImportStyle = TPlaylistImportStyle::isHour;
    TPlaylistSplitMode fHourSplitMode = TPlaylistSplitMode::smAutomatic;
    QString fHourSplitParameter;
    TPlaylistSplitMode fBlockSplitMode = TPlaylistSplitMode::smAutomatic;
    QString fBlockSplitParameter;
    QString fFileFormat;
    QString fSourceFolder;
    QString fFilenameFormat;
    IDBTransitionRuleListPtr fTransitionRules;
    std::array<std::shared_ptr<TDBMusicBlockConfig>, cMusicTemplateBlockCount> fBlocks;
};
