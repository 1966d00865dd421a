#pragma once

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"

#include <QHash>

// A playlist item for tests of code that only reads items: plain fields, cue positions
// when it is made cueable, no audio.
class TFakePlaylistItem : public TPersistentListItem, public virtual IPlaylistItem {
    ONDALIS_OBJECT(TFakePlaylistItem, TPersistentListItem, ClassIDAttribute("FakeItem"))
public:
    using TPersistentListItem::TPersistentListItem;

    QString fTitle, fArtist, fComment, fEndType, fDatabase, fDatabaseID, fExternalID, fIconFilename;
    TPlaylistItemType fItemType = TPlaylistItemType::pitMusic;
    TTimeValue fDuration = 0;
    bool fCueable = false;
    QHash<int, TTimeValue> fCues;
    IStringsPtr fAttributes = std::make_shared<TStringsAdapter>();

    QString GetTitle() override { return fTitle; }
    void SetTitle(const QString& iValue) override { fTitle = iValue; }
    QString GetArtist() override { return fArtist; }
    void SetArtist(const QString& iValue) override { fArtist = iValue; }
    QString GetComment() override { return fComment; }
    void SetComment(const QString& iValue) override { fComment = iValue; }
    TPlaylistItemType GetItemType() override { return fItemType; }
    void SetItemType(TPlaylistItemType iValue) override { fItemType = iValue; }
    TTimeValue GetDuration() override { return fDuration; }
    void SetDuration(TTimeValue iValue) override { fDuration = iValue; }
    TTimeValue GetEffectivePlaybackDuration() override { return fDuration; }
    TTimeValue GetEffectivePlaybackEnd() override { return fDuration; }
    TTimeValue GetEffectiveDisplayDuration() override { return fDuration; }
    TTimeValue GetEffectiveDisplayEnd() override { return fDuration; }
    TTimeValue GetHearableDuration() override { return fDuration; }
    QString GetEndType() override { return fEndType; }
    void SetEndType(const QString& iValue) override { fEndType = iValue; }
    TColor GetColor() override { return ColorNone; }
    void SetColor(TColor) override {}
    QString GetDatabase() override { return fDatabase; }
    void SetDatabase(const QString& iValue) override { fDatabase = iValue; }
    QString GetDatabaseID() override { return fDatabaseID; }
    void SetDatabaseID(const QString& iValue) override { fDatabaseID = iValue; }
    QString GetExternalID() override { return fExternalID; }
    void SetExternalID(const QString& iValue) override { fExternalID = iValue; }
    IStringsPtr GetAttributes() override { return fAttributes; }
    TPlaylistItemCapabilities GetCapabilities() override {
        return fCueable ? TPlaylistItemCapabilities{TPlaylistItemCapability::picPlayable,
                                                    TPlaylistItemCapability::picCueable}
                        : TPlaylistItemCapabilities{};
    }
    TPlaylistItemOptions GetOptions() override { return {}; }
    void SetOptions(TPlaylistItemOptions) override {}
    bool GetCustomized() override { return false; }
    void SetCustomized(bool) override {}
    TTiming GetTiming() override { return TTiming::timNormal; }
    void SetTiming(TTiming) override {}
    TDateTime GetFixTime() override { return 0; }
    void SetFixTime(TDateTime) override {}
    qint32 GetFixTimeFrame() override { return 0; }
    void SetFixTimeFrame(qint32) override {}
    QString GetFilteredXML(std::uint32_t) override { return QString(); }
    QString ErrorCheck() override { return QString(); }
    IStringsPtr ConsistencyCheck() override { return std::make_shared<TStringsAdapter>(); }
    IEnvelopePtr GetVolumeEnvelope() override { return nullptr; }
    QString GetIconFilename() override { return fIconFilename; }
    void SetIconFilename(const QString& iValue) override { fIconFilename = iValue; }
    IInlineDataPtr GetIconData() override { return nullptr; }
    QString GetSummary() override { return fTitle; }
    bool IsPlayable() override { return fCueable; }
    bool IsCueable() override { return fCueable; }
    bool IsFile() override { return false; }
    IFilePlaylistItemPtr AsFile() override { return nullptr; }
    TByteSet GetRegions(std::uint8_t) override { return {}; }
    IActionListPtr GetStartActions() override { return nullptr; }
    IActionListPtr GetStopActions() override { return nullptr; }
    TTimeValue GetFadeDuration() override { return 0; }
    void SetFadeDuration(TTimeValue) override {}
    double GetAmplification() override { return 0; }
    void SetAmplification(double) override {}
    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr&, const IPlaybackDeviceListPtr&) override {
        return nullptr;
    }
    TTimeValue GetCuePosition(TCuePositionType iType) override { return fCues.value(int(iType), 0); }
    void SetCuePosition(TCuePositionType iType, TTimeValue iValue) override {
        fCues.insert(int(iType), iValue);
    }
    ICueDataPtr GetCueData() override { return nullptr; }
    double GetPitch() override { return 0; }
    void SetPitch(double) override {}
    double GetTempo() override { return 0; }
    void SetTempo(double) override {}
    void SetVolumeEnvelope(const IEnvelopePtr&) override {}
    TTimeValue GetFadeEnd() override { return fDuration; }
    void AutoSearchPosition(TCuePositionType) override {}
};
