/*
 * Creates a mixer and adds it to its parent as a paused source, then sets the matrix that routes
 * it onto a run of the parent's channels and lets it play.
 */
#include "modules/BassAudio/Mixing/ChannelRangeMixer.h"

#include "Classes/Object/Exceptions.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <vector>

TMixerStreamPtr CreateChannelRangeMixer(const TMixerStreamPtr& iParent, int iOffset, int iCount) {
    const TChannelInfo& parent = iParent->Info();
    Check(iCount <= parent.Channels && iOffset >= 0 && iOffset + iCount <= parent.Channels,
          "Assertion failure");
    TMixerStreamPtr mixer = BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), [&] {
        return TMixerStream::Create(parent.SampleRate, iCount, mfNonStop);
    });
    BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
              [&] { iParent->AddSource(mixer, msfMatrix | msfPaused); });
    // With 6 parent channels, offset 2 and count 2, the 12 elements hold 1 at 2 * 2 + 0 = 4 and at
    // 3 * 2 + 1 = 7.
    std::vector<float> matrix(size_t(parent.Channels) * size_t(iCount), 0.0f);
    for (int i = 0; i < iCount; ++i)
        matrix[size_t(iOffset + i) * size_t(iCount) + size_t(i)] = 1.0f;
    BassCheck(QStringLiteral("BASS_Mixer_ChannelSetMatrix"), [&] { iParent->SetMatrix(mixer, matrix); });
    iParent->SetSourceFlags(mixer, 0, msfPaused);
    return mixer;
}
