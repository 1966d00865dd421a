#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Audio/FileEncoderSettingsInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/ByteSet.h"
#include "modules/BassAudio/Encoding/EncoderFileFormat.h"
#include "modules/BassAudio/Encoding/EncoderStereoMode.h"
#include "modules/BassAudio/Sources/BassCallbacks.h"
#include "modules/BassAudio/Sources/BassStreamMultiplexer.h"
#include "Platform/Sound/Render/MixerStream.h"
#include "Platform/Sound/Sinks/EncoderSink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IMultiPlaylist;
using IMultiPlaylistPtr = std::shared_ptr<IMultiPlaylist>;

// Bytes read from the mixer a step: the whole chain (entries, effects, encoder) runs on them.
inline constexpr std::size_t cMixdownBlockBytes = 1048576;
// The frames of one step: cMixdownBlockBytes of the mixer's float samples, but never more
// than a second of them. The encoder's feed holds 4 s, and the pull runs up to a second
// ahead of the encoder: a longer block (1 MiB of mono is 6 s) overflowed it, and the frames
// that did not fit were lost.
std::size_t MixdownBlockFrames(int iSampleRate, int iChannels);

// The items of a playlist that a mixdown can render: the cueable ones (the same objects, in
// order) and the summaries of the others, which it leaves out.
struct TMixdownSelection {
    IPlaylistPtr Items;
    QStringList LeftOut;
};
TMixdownSelection SelectMixdownItems(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems);

// One run of a mixdown: the items laid out as automation plays them, scheduled into a
// decoding mixer that ends with its last entry, and the encoder that writes what the mixer
// renders into a file. Whoever pulls (Pull) drives the whole chain; nothing plays in real
// time. Destroying it stops the encoder, which completes the file as far as it was pulled.
class TBassMixdown {
public:
    // "Error creating BASS mixer channel: %s" when the mixer cannot be made.
    TBassMixdown(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems, const TByteSet& iRegions,
                 int iSampleRate, int iChannels, TBassCallbackInfoPtr iCallbackInfo = {});
    ~TBassMixdown();
    TBassMixdown(const TBassMixdown&) = delete;
    TBassMixdown& operator=(const TBassMixdown&) = delete;

    const IMultiPlaylistPtr& GetLayout() const { return fLayout; }
    const TMixerStreamPtr& GetMixerStream() const { return fMixerStream; }
    TBassStreamMultiplexer& GetMultiplexer() { return *fMultiplexer; }

    // Writes the cue sheet of the file iFilename, listing the entries of iTypes in the
    // regions mixed, as iFilename with ".cue" appended.
    void WriteCueSheet(const QString& iFilename, TPlaylistItemTypes iTypes);
    // Attaches the encoder of iSettings to the mixer; ioFilename gains the format's
    // extension when it has none.
    void StartEncoder(const IFileEncoderSettingsPtr& iSettings, QString& ioFilename);
    // Reads the mixer block by block until it ended or iStop says so; true when it ended by
    // itself. A mixer that fails to render or an encoder that fails raises its error, and a
    // read that brings nothing ends the pull, so that it cannot go on for ever.
    bool Pull(const std::function<bool()>& iStop = {});
    // Completes the file; "Error encoding %s: %s" when the encoder failed or lost data.
    void StopEncoder();
    // The position on the programme's time line, in seconds.
    double GetPosition() const;
    // The length of the programme, in seconds.
    double GetDuration() const;

private:
    const IInstanceDataPtr fInstance;
    const TByteSet fRegions;
    IMultiPlaylistPtr fLayout;
    TMixerStreamPtr fMixerStream;
    std::unique_ptr<TBassStreamMultiplexer> fMultiplexer;
    TEncoderSinkPtr fSink;
    QString fFilename;
    std::uint64_t fBytesPerSecond = 0;
};

// Renders iItems over iRegions into iFilename in the calling thread and returns when the
// file is complete. Items that cannot be cued are left out with a warning in the system log.
void MixdownToFile(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems, const QString& iFilename,
                   const TByteSet& iRegions, const QString& iOptions, int iSampleRate,
                   TEncoderStereoMode iMode, int iBitrate, TEncoderFileFormat iFormat);
