/*
 * Turns each JACK period into interleaved blocks and passes them to the input base through
 * Captured. Open takes format and period from the client, builds the input and only then activates
 * the callback, which works on the raw pointer. Close closes the client before it calls Finish.
 */
#include "Platform/Sound/Devices/JackInput.h"

#include <algorithm>

namespace {
// Frames interleaved per hand-over; longer periods are handed on in several blocks.
constexpr size_t cBlockFrames = 4096;
} // namespace

TJackInputPtr TJackInput::Open(const QString& iClientName, int iChannels, const QString& iServer, TPcmFormat iFormat,
                               double iChannelSeconds) {
    auto client = std::make_unique<TJackClient>(iClientName, iServer, true, iChannels);
    const TDeviceInfo info = client->Describe(iChannels);
    const int frames = client->PeriodFrames();
    auto input = TJackInputPtr(new TJackInput(info, TDeviceBuffer{frames, frames}, iFormat, iChannelSeconds, std::move(client)));
    input->fClient->Activate(&TJackInput::Process, input.get());
    return input;
}

TJackInput::TJackInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                       std::unique_ptr<TJackClient> iClient)
    : TInputDevice(iInfo, iBuffer, iFormat, iChannelSeconds), fClient(std::move(iClient)), fInterleaved(cBlockFrames * size_t(iInfo.Channels)) {}

TJackInput::~TJackInput() { Close(); }

void TJackInput::Close() {
    fClient->Close();
    Finish();
}

int TJackInput::Process(uint32_t iFrames, void* iSelf) {
    auto* self = static_cast<TJackInput*>(iSelf);
    float* block = self->fInterleaved.data();
    // ReadPorts needs the whole period's length besides the offset and size of the block. A period
    // of 10000 frames is handed on as 4096, 4096 and 1808; one of 0 frames hands on nothing.
    for (size_t done = 0; done < iFrames;) {
        const size_t n = std::min<size_t>(iFrames - done, cBlockFrames);
        self->fClient->ReadPorts(iFrames, done, n, block);
        self->Captured(block, n);
        done += n;
    }
    return 0;
}
