#pragma once

#include "modules/BassAudio/StreamData/BassStreamDataInterfaces.h"

#include <atomic>
#include <cstdint>
#include <functional>

// The audio of a provider as one source reads it: a client stream of the provider, read
// without waiting. A read that finds less than it asked for is padded with silence. The
// time-out (seconds; -1 reports every short read, 0 and other values below 1 never) is
// reported once when no full read came for that long, or when the provider's connection
// has been lost that long, and again only after a full read or ResetTimeout. The report is
// made off the reading thread, by a check of the object's own every cReportInterval ms.
class TBassStreamData : public TUpdateObject, public virtual IBassStreamData {
    ONDALIS_OBJECT(TBassStreamData, TUpdateObject)
public:
    static constexpr int cReportInterval = 100;
    // Milliseconds of a steady clock.
    using TClock = std::function<std::int64_t()>;

    // iClock: the steady clock when empty.
    TBassStreamData(IInstanceDataPtr iInstance, int iTimeout, IBassStreamDataProviderPtr iProvider,
                    TClock iClock = {});

    int GetSamplerate() override { return fInfo.SampleRate; }
    int GetChannelCount() override { return fInfo.Channels; }
    // The client streams deliver float samples, whatever the format behind them.
    TSampleFormat GetSampleFormat() override { return TSampleFormat::sfFloat; }
    std::uint32_t GetDataAvailable() override;
    std::uint32_t GetData(void* iBuffer, std::uint32_t iCount) override;
    bool HasDynamicTitle() override { return fProvider->HasDynamicTitle(); }
    QString GetDynamicTitle() override { return fProvider->GetDynamicTitle(); }
    void ResetTimeout() override { fTimeoutSent.store(false, std::memory_order_release); }

    // Makes the report that a read found due, if there is one: what the object's check
    // does, for a caller that cannot wait for it.
    void ReportTimeout();

protected:
    void AfterConstruction() override;
    void CreateMessageQueue() override;
    void BeforeDestruction() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    void PostCheck();
    void SendTimeout();

    const IBassStreamDataProviderPtr fProvider;
    const int fTimeout;
    const TClock fClock;
    QString fDescription;
    TSoundChannelPtr fSource;
    TChannelInfo fInfo;
    std::atomic<std::int64_t> fLastGoodTime{0};
    std::atomic<bool> fTimeoutSent{false};
    // Milliseconds without data of the report that a read found due; -1: none is due.
    std::atomic<std::int64_t> fDueReport{-1};
};
