#pragma once

#include "Classes/Audio/SampleFormat.h"
#include "Classes/Object/UpdateObject.h"
#include "Platform/Sound/Render/SoundChannel.h"

#include <QString>

#include <cstdint>

// Audio that arrives while it plays (an internet stream, a live input): a provider delivers
// it as decoding streams, and a source pulls it as stream data.

// Where audio that arrives comes from. Each client stream is a decoding stream of its own
// that delivers the provider's audio; its taker hands it back.
class IBassStreamDataProvider : public virtual IUpdateObject {
public:
    virtual QString GetDescription() = 0;
    virtual TSoundChannelPtr GetClientStream() = 0;
    virtual void FreeClientStream(const TSoundChannelPtr& iStream) = 0;
    virtual bool HasDynamicTitle() = 0;
    virtual QString GetDynamicTitle() = 0;
};
using IBassStreamDataProviderPtr = std::shared_ptr<IBassStreamDataProvider>;

// A provider that receives an internet stream.
class IBassHTTPStreamDataProvider : public virtual IBassStreamDataProvider {
public:
    virtual QString GetURL() = 0;
};
using IBassHTTPStreamDataProviderPtr = std::shared_ptr<IBassHTTPStreamDataProvider>;

// The audio of one provider as a source pulls it: interleaved samples of the given rate,
// channel count and format. It sends its observers cStreamDataSongTitle (the new title) when
// the provider's title changes, and cStreamDataTimeout (no data) once when no data arrived
// for its time-out or the connection was lost; once more only after a full read or
// ResetTimeout.
class IBassStreamData : public virtual IObservable {
public:
    virtual int GetSamplerate() = 0;
    virtual int GetChannelCount() = 0;
    virtual TSampleFormat GetSampleFormat() = 0;
    // How much audio is waiting, in milliseconds.
    virtual std::uint32_t GetDataAvailable() = 0;
    // Fills iCount bytes of iBuffer and returns how many it delivered. Called on the
    // rendering thread of the source's output: it may not block, allocate or lock.
    virtual std::uint32_t GetData(void* iBuffer, std::uint32_t iCount) = 0;
    virtual bool HasDynamicTitle() = 0;
    virtual QString GetDynamicTitle() = 0;
    virtual void ResetTimeout() = 0;
};
using IBassStreamDataPtr = std::shared_ptr<IBassStreamData>;

inline const QString cStreamDataSongTitle = QStringLiteral("STREAMDATA_SONGTITLE");
inline const QString cStreamDataTimeout = QStringLiteral("STREAMDATA_TIMEOUT");
