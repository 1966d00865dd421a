/*
 * Runs sound through an ordered chain of plug-ins, on a channel that is attached or over a whole
 * file. Attach, Detach and edits of the list only mark what changed; IncUpdateState then gives
 * every plug-in the channel and a priority made from its place. ProcessFile builds temporary
 * chains from copies of the enabled plug-ins, attaches each to a decoding channel and reads that
 * channel to its end. The float data read becomes a WAV file in memory, which is the input of the
 * next stage or the result.
 */
#include "modules/BassAudio/DSP/BassDSPPluginList.h"

#include "Classes/FileData/MemoryFileData.h"
#include "Classes/FileData/VirtualWAVFile.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Analysis/BassLevelInfo.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Decode/DecodeStream.h"

#include <algorithm>
#include <cmath>

TBaseBassDSPPluginList::TBaseBassDSPPluginList(IInstanceDataPtr iInstance)
    : TConfigObjectList(std::move(iInstance), true) {
    fActive = true;
}

void TBaseBassDSPPluginList::SetChannel(const TSoundChannelPtr& iChannel) {
    TUpdateLocker lock(*this);
    // Attaching the same channel again sets no bit and leaves the plug-ins as they are.
    if (fChannel != iChannel) {
        fChannel = iChannel;
        fChanged |= cdDSPChannel;
    }
}

void TBaseBassDSPPluginList::Attach(const TSoundChannelPtr& iChannel) {
    SetChannel(iChannel);
}

void TBaseBassDSPPluginList::Detach() {
    // Goes the same way as Attach: the update hands the null channel to each plug-in.
    SetChannel(nullptr);
}

void TBaseBassDSPPluginList::SetConfig(const IConfigValuesListPtr& iValue) {
    // The kept sections go into a list of their own, so the caller's list does not lose the
    // entries left out here.
    const auto kept = std::make_shared<TConfigStringListList>();
    for (int i = 0; i < iValue->GetCount(); ++i) {
        const IConfigValuesPtr section = iValue->GetItem(i);
        const QString type = section->ReadString(QStringLiteral("Type"), QString());
        if (type.compare(QLatin1String("VST"), Qt::CaseInsensitive) == 0 ||
            type.compare(QLatin1String("WinampDSP"), Qt::CaseInsensitive) == 0) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                Translate(
                    "The %1 plugin %2 is left out of the sound processing: it cannot run on this system")
                    .arg(type, section->ReadString(QStringLiteral("Filename"), QString())));
            continue;
        }
        kept->Add(section);
    }
    TConfigObjectList::SetConfig(kept);
}

ILevelInfoPtr TBaseBassDSPPluginList::GetLevelBefore() {
    TReadLocker lock(*this);
    // Without a channel there is nothing to measure, and callers have to expect null.
    if (!fChannel)
        return nullptr;
    return CreateObject<TBassLevelInfo>(fInstance, fChannel, 1);
}

ILevelInfoPtr TBaseBassDSPPluginList::GetLevelAfter() {
    TReadLocker lock(*this);
    if (!fChannel)
        return nullptr;
    return CreateObject<TBassLevelInfo>(fInstance, fChannel, -999);
}

void TBaseBassDSPPluginList::IncUpdateState() {
    TConfigObjectList::IncUpdateState();
    // The whole chain is attached anew, since one edit shifts the priorities behind it: a plug-in
    // inserted as the second takes -3 and moves the former second to -6.
    if (fPassive || (fChanged & (cdBLContent | cdDSPChannel)) == 0)
        return;
    int index = 0;
    for (const TEntry& entry : Entries()) {
        const auto plugin = std::dynamic_pointer_cast<IBassDSPPlugin>(entry.Item);
        try {
            plugin->Attach(fChannel, cPriorityStep * index);
        } catch (const std::exception& error) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                              Translate("Error initializing sound processing plugin %1: %2")
                                                  .arg(plugin->GetCaption(), ExceptionMessage(error)));
        }
        // Counts a failed plug-in too, so the priority always matches the place in the list.
        ++index;
    }
}

void TBaseBassDSPPluginList::DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                            int iIndex, bool iClearing) {
    // The processing leaves the channel before the plug-in leaves the chain.
    TConfigObjectList::DoBeforeDelete(iItem, iMetadata, iIndex, iClearing);
    // A passive list has attached nothing, so there is nothing to take off the channel.
    if (!fPassive)
        if (const auto plugin = std::dynamic_pointer_cast<IBassDSPPlugin>(iItem))
            plugin->Detach();
}

IBassStreamDSPPluginPtr TBassStreamDSPPluginList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return ItemAs<IBassStreamDSPPlugin>(iIndex);
}

IBassFileDSPPluginPtr TBassFileDSPPluginList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return ItemAs<IBassFileDSPPlugin>(iIndex);
}

namespace {

// Works in tenths of a percent: position 512 of 4096 gives 125 and the text "12.5%". A length of 0
// stays at 0, and the clamp holds a position beyond the reported length at 1000.
void ShowProgress(const IProgressIndicatorPtr& iProgress, std::uint64_t iPosition, std::int64_t iLength) {
    const double done = iLength > 0 ? double(iPosition) / double(iLength) * 1000.0 : 0.0;
    const int progress = std::clamp(int(std::lround(done)), 0, 1000);
    iProgress->SetPosition(progress);
    iProgress->SetCurrentItem(QString::asprintf("%.1f%%", progress / 10.0));
}

} // namespace

IFileDataPtr TBassFileDSPPluginList::ProcessFile(const IFileDataPtr& iFile,
                                                 const IProgressIndicatorPtr& iProgress) {
    IFileDataPtr result = iFile;
    std::vector<std::shared_ptr<TBassFileDSPPluginList>> stages;
    {
        // The lock covers only the copying; the long processing below runs without it.
        TReadLocker lock(*this);
        for (const TEntry& entry : Entries()) {
            const auto plugin = std::dynamic_pointer_cast<IBassFileDSPPlugin>(entry.Item);
            if (!plugin)
                continue;
            // With plug-ins A, B and C, of which B needs preprocessing, the stages are A and then
            // B with C. If B is disabled, the second stage holds C alone.
            if (stages.empty() ||
                plugin->GetCapabilities().Contains(TBassDSPPluginCapability::pcNeedsPreprocessing))
                stages.push_back(CreateObject<TBassFileDSPPluginList>(fInstance));
            if (!plugin->GetEnabled())
                continue;
            auto& object = dynamic_cast<TInstanceObject&>(*plugin);
            const auto clone = std::dynamic_pointer_cast<IBassFileDSPPlugin>(
                object.GetClassType().CreateInstance(fInstance));
            // The copy gets its settings through the configuration, so what GetConfig does not
            // carry is not passed on.
            clone->SetConfig(plugin->GetConfig());
            stages.back()->Add(clone);
        }
    }
    for (const auto& stage : stages) {
        // A stage with nothing enabled hands its input on; if all are like that, the caller gets
        // iFile itself back.
        if (stage->GetCount() == 0)
            continue;
        const auto stream = std::make_shared<TFileDataStream>(result);
        const TDecodeStreamPtr channel = BassCheck(QStringLiteral("BASS_StreamCreateFileUser"), [&] {
            return TDecodeStream::CreateUser(StreamFileProcs(stream));
        });
        const TChannelInfo info = channel->Info();
        // The channel count divides the block size below, so it must not be 0.
        if (info.Channels <= 0 || info.SampleRate <= 0)
            RaiseBassError(QStringLiteral("BASS_ChannelGetInfo"), TSoundError::seFormat);
        // A negative length becomes 0, which ShowProgress takes as unknown.
        const std::int64_t length = std::max<std::int64_t>(channel->Length(), 0);
        const auto data = std::make_shared<TMemoryFileData>();
        bool progressStarted = false;
        try {
            // Looking at the first is enough, because each plug-in that needs preprocessing opens
            // a stage of its own.
            const IBassFileDSPPluginPtr first = stage->GetItem(0);
            if (first->GetCapabilities().Contains(TBassDSPPluginCapability::pcNeedsPreprocessing)) {
                first->Preprocess(channel, iProgress);
                // Preprocess works on this same channel, so the reading has to start again from
                // the beginning.
                BassCheck(QStringLiteral("BASS_ChannelSetPosition"), [&] { channel->SetPosition(0); });
            }
            stage->SetActive(true);
            // Comes after Preprocess, which therefore gets the channel before the effects of this
            // stage are on it.
            stage->Attach(channel);
            iProgress->SetTitle(Translate("Processing..."));
            iProgress->SetMax(1000);
            iProgress->StartProgress();
            progressStarted = true;
            // Whole frames only: in stereo a frame takes 8 bytes, so a block holds 131072 / 8 =
            // 16384 frames.
            const size_t frames = size_t(cBlockSize) / (sizeof(float) * size_t(info.Channels));
            std::vector<float> buffer(frames * size_t(info.Channels));
            while (!iProgress->WasCanceled()) {
                const size_t got = channel->GetData(buffer.data(), frames);
                // GetData counts in frames, Append in bytes.
                data->Append(buffer.data(), int(got * size_t(info.Channels) * sizeof(float)));
                ShowProgress(iProgress, channel->Position(), length);
                // A short block marks the end of the channel; its samples were already appended
                // above.
                if (got < frames)
                    break;
            }
        } catch (...) {
            // The plug-ins leave the channel while it still exists, and the progress is stopped
            // only if it was started.
            stage->Detach();
            if (progressStarted)
                iProgress->StopProgress();
            throw;
        }
        stage->Detach();
        iProgress->StopProgress();
        result = CreateObject<TVirtualWAVFile>(fInstance, info.SampleRate, info.Channels,
                                               TSampleFormat::sfFloat, IFileDataPtr(data));
    }
    return result;
}
