/*
 * Delivers a provider's client stream as bytes to an output and watches for gaps in it. GetData
 * runs on the output's thread, fills what is missing with silence and leaves a due report in an
 * atomic. A repeating check message picks that report up on the message queue, where logging and
 * sending take place. A lost connection announced by the provider can raise the same timeout, and
 * fTimeoutSent links the two ways.
 */
#include "modules/BassAudio/StreamData/BassStreamData.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "modules/BassAudio/StreamData/BassHTTPStreamDataProvider.h"
#include "Platform/Sound/Render/SplitStream.h"

#include <chrono>
#include <cstring>

namespace {

const QString cTimeoutCheck = QStringLiteral("TIMEOUT_CHECK");

std::int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TBassStreamData::TBassStreamData(IInstanceDataPtr iInstance, int iTimeout,
                                 IBassStreamDataProviderPtr iProvider, TClock iClock)
    : TUpdateObject(std::move(iInstance)), fProvider(std::move(iProvider)), fTimeout(iTimeout),
      fClock(iClock ? std::move(iClock) : TClock(SteadyMs)) {
    Check(fProvider != nullptr, "Assertion failure");
}

void TBassStreamData::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    fDescription = fProvider->GetDescription();
    fSource = fProvider->GetClientStream();
    Check(fSource != nullptr, "Assertion failure");
    fInfo = fSource->Info();
    // Starts the count at creation, so a stream that delivers nothing at first is measured from
    // here. With a timeout of 0 no check is posted and GetData leaves no report.
    fLastGoodTime.store(fClock(), std::memory_order_release);
    fMessageQueue->BeginObserve(fProvider);
    if (fTimeout != 0)
        PostCheck();
}

void TBassStreamData::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TBassStreamData::BeforeDestruction() {
    // Observing ends before the base class's teardown, and the client stream is returned last.
    if (fMessageQueue)
        fMessageQueue->EndObserve(fProvider);
    TUpdateObject::BeforeDestruction();
    if (fSource)
        fProvider->FreeClientStream(fSource);
}

std::uint32_t TBassStreamData::GetDataAvailable() {
    const auto split = std::dynamic_pointer_cast<TSplitStream>(fSource);
    if (!split || fInfo.SampleRate <= 0)
        return 0;
    // Frames to milliseconds: 22050 buffered frames at 44100 Hz give 500.
    return std::uint32_t(split->Buffered() * 1000 / std::uint64_t(fInfo.SampleRate));
}

// Reports the full iCount even when data is short. For stereo floats a frame has 8 bytes: of 4096
// bytes, or 512 frames, 200 rendered frames fill 1600 and the other 2496 are zeroed.
std::uint32_t TBassStreamData::GetData(void* iBuffer, std::uint32_t iCount) {
    const std::size_t frameBytes = std::size_t(fInfo.Channels) * sizeof(float);
    const std::size_t frames = iCount / frameBytes;
    // On the output's thread: a read that would wait delivers what there is instead.
    const TRenderContext context{false, nullptr};
    const std::size_t got = frames > 0 ? fSource->Render(context, static_cast<float*>(iBuffer), frames) : 0;
    const auto n = std::uint32_t(got * frameBytes);
    const std::int64_t now = fClock();
    if (n == iCount) {
        fLastGoodTime.store(now, std::memory_order_release);
        fTimeoutSent.store(false, std::memory_order_release);
        return n;
    }
    // Taken before a partial read renews fLastGoodTime below. With a timeout of 10, a short read
    // 10000 ms after the last data leaves a report; fTimeoutSent then holds back further ones
    // until a read is complete. At -1 every short read leaves one.
    const std::int64_t silent = now - fLastGoodTime.load(std::memory_order_acquire);
    if (fTimeout == -1 || (fTimeout >= 1 && silent >= std::int64_t(fTimeout) * 1000 &&
                           !fTimeoutSent.load(std::memory_order_acquire))) {
        fTimeoutSent.store(true, std::memory_order_release);
        fDueReport.store(silent, std::memory_order_release);
    }
    std::memset(static_cast<char*>(iBuffer) + n, 0, iCount - n);
    if (n > 0)
        fLastGoodTime.store(now, std::memory_order_release);
    return iCount;
}

void TBassStreamData::ReportTimeout() {
    // The exchange takes the report away, so it is sent once. Several short reads between two
    // checks merge into one report with the latest duration.
    const std::int64_t silent = fDueReport.exchange(-1, std::memory_order_acq_rel);
    if (silent < 0)
        return;
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcWarning,
        Translate("%1: timeout waiting for data after %2 milliseconds").arg(fDescription).arg(silent));
    SendMessage(cStreamDataTimeout);
}

void TBassStreamData::SendTimeout() {
    // Set here too, so that with a positive timeout GetData does not report the same gap again.
    fTimeoutSent.store(true, std::memory_order_release);
    SendMessage(cStreamDataTimeout);
}

void TBassStreamData::PostCheck() {
    fInstance->GetMessageDispatcher().PostMessageDelayed(fMessageQueue->GetHandle(), cReportInterval,
                                                         TBaseMessage::Create(GetObjectID(), cTimeoutCheck));
}

void TBassStreamData::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (iMessage->GetSender() == GetObjectID()) {
        if (type == cTimeoutCheck) {
            ReportTimeout();
            // Each delayed message fires once, so the check keeps itself going by posting the
            // next.
            PostCheck();
        }
        return;
    }
    if (iMessage->GetSender() != fProvider->GetObjectID())
        return;
    if (type == cConnectionLost) {
        if (fTimeoutSent.load(std::memory_order_acquire))
            return;
        const std::int64_t lost = iMessage->GetData(0).toLongLong();
        // The provider sends 0 at the loss and a growing time after each failed attempt. A timeout
        // of 3 is raised by the first message with at least 3000; -1 reacts to the loss itself.
        if (fTimeout == -1 || (fTimeout >= 1 && lost >= std::int64_t(fTimeout) * 1000))
            SendTimeout();
    } else if (type == cStreamDataProviderSongTitle) {
        SendMessageWithData(cStreamDataSongTitle, {iMessage->GetData(0)});
    }
}
