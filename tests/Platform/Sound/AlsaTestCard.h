#pragma once

#include "Platform/Sound/Library/SoundTypes.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

// A sound card made of ALSA's own plug-ins, so that the native backend runs on machines
// without one. While it lives, ALSA_CONFIG_PATH names a configuration of its own (and only
// that: neither the system's nor the user's definitions get in), with
// - "ondalis_test_out": an output that writes what it plays to a file, in the format it was
//   opened with;
// - "ondalis_test_in": an input that records the prepared samples once, then silence;
// - "default": both of them.
// Neither has a clock: they run as fast as the backend pulls. PortAudio reads the
// configuration when it starts, so a card must be made while no native device is open.
// The files are raw samples in the format that the backend asks for: ALSA's format
// conversion ("plug") garbles what the file PCM records, so none is put in between.
class TAlsaTestCard {
public:
    TAlsaTestCard();
    ~TAlsaTestCard();
    TAlsaTestCard(const TAlsaTestCard&) = delete;
    TAlsaTestCard& operator=(const TAlsaTestCard&) = delete;

    static QString OutputName() { return QStringLiteral("ondalis_test_out"); }
    static QString InputName() { return QStringLiteral("ondalis_test_in"); }
    // Whether ALSA itself opens the card's output (or input): without that the native tests
    // have nothing to run on and skip.
    static bool Opens(bool iInput);
    // What the input records once it is next opened, in the samples of iFormat (the format
    // it will be opened with).
    void PrepareRecording(const std::vector<int16_t>& iSamples, TPcmFormat iFormat);
    // Up to iMaxSamples of what the output played, opened with float samples, from sample
    // iFromSample on.
    std::vector<float> Played(size_t iMaxSamples, size_t iFromSample = 0) const;
    // How many float samples the output has played so far.
    size_t PlayedSamples() const;

private:
    QTemporaryDir fDir;
    bool fHadConfigPath = false;
    QByteArray fConfigPath;
};
