/*
 * Reads and sets the volume and mute state of sound cards through ALSA's simple mixer interface.
 * The system object walks the cards and opens one by its position; the resulting device keeps a
 * mixer handle and a list of the card's active controls. A destination is an index into that list
 * and a connection is an ALSA channel number, where a negative one stands for the whole control
 * when volume or mute is read or set. Playback settings take precedence over capture settings, and
 * ALSA's error codes are raised as EMessage.
 */
#include "modules/WindowsMixer/MixerDevice.h"

#include "Classes/Object/Exceptions.h"

#include <alsa/asoundlib.h>

#include <vector>

namespace {

QString ALSAError(int iCode) {
    return QString::fromLocal8Bit(snd_strerror(iCode));
}

class TALSAMixerDevice final : public IMixerDevice {
public:
    // Opens the mixer of one card, by its ALSA card number rather than its position among the
    // cards.
    explicit TALSAMixerDevice(int iCard) {
        const QByteArray name = QByteArray("hw:") + QByteArray::number(iCard);
        char* cardName = nullptr;
        // A card whose name cannot be read still opens, with an empty product name. ALSA allocates
        // the string, hence the free.
        if (snd_card_get_longname(iCard, &cardName) == 0) {
            fProductName = QString::fromLocal8Bit(cardName);
            free(cardName);
        }
        // Each step runs only if those before it succeeded, so result keeps the first error. The
        // simple element class has to be registered before loading, or the load would create no
        // simple controls.
        int result = snd_mixer_open(&fMixer, 0);
        if (result >= 0)
            result = snd_mixer_attach(fMixer, name.constData());
        if (result >= 0)
            result = snd_mixer_selem_register(fMixer, nullptr, nullptr);
        if (result >= 0)
            result = snd_mixer_load(fMixer);
        // The destructor does not run when a constructor throws, so the handle is closed here; it
        // is still null if the open itself failed.
        if (result < 0) {
            if (fMixer)
                snd_mixer_close(fMixer);
            throw EMessage(
                QStringLiteral("Error opening mixer device %1: %2").arg(iCard).arg(ALSAError(result)));
        }
        // Inactive controls are left out, so a destination number is not ALSA's own position: with
        // the second of three inactive, 0 and 1 mean the first and the third.
        for (snd_mixer_elem_t* elem = snd_mixer_first_elem(fMixer); elem; elem = snd_mixer_elem_next(elem))
            if (snd_mixer_selem_is_active(elem))
                fElements.push_back(elem);
    }
    ~TALSAMixerDevice() override { snd_mixer_close(fMixer); }
    // A copy would close the same mixer handle a second time.
    TALSAMixerDevice(const TALSAMixerDevice&) = delete;
    TALSAMixerDevice& operator=(const TALSAMixerDevice&) = delete;

    QString GetProductName() override { return fProductName; }
    int GetDestinationCount() override { return static_cast<int>(fElements.size()); }
    QString GetDestinationName(int iDestination) override {
        return QString::fromLocal8Bit(snd_mixer_selem_get_name(Element(iDestination)));
    }
    // The channels that the control has, as playback or as capture control.
    int GetConnectionCount(int iDestination) override {
        snd_mixer_elem_t* elem = Element(iDestination);
        int count = 0;
        // Counts up from channel 0 to the first one missing on both sides: 1 for a mono control, 2
        // for a stereo one. The limit is tested first because Channel raises beyond it.
        while (count <= SND_MIXER_SCHN_LAST && (snd_mixer_selem_has_playback_channel(elem, Channel(count)) ||
                                                snd_mixer_selem_has_capture_channel(elem, Channel(count))))
            ++count;
        return count;
    }
    QString GetConnectionName(int iDestination, int iConnection) override {
        // Called only for its range check; the name itself depends on the channel alone.
        Element(iDestination);
        return QString::fromLatin1(snd_mixer_selem_channel_name(Channel(iConnection)));
    }

    void SetMute(int iDestination, int iConnection, bool iMuted) override {
        snd_mixer_elem_t* elem = Element(iDestination);
        // ALSA's switch is on when sound passes, the opposite of muted.
        const int on = iMuted ? 0 : 1;
        int result = 0;
        // The capture switch is used only on a line without a playback switch. A negative
        // connection switches all channels at once.
        if (snd_mixer_selem_has_playback_switch(elem))
            result = iConnection < 0 ? snd_mixer_selem_set_playback_switch_all(elem, on)
                                     : snd_mixer_selem_set_playback_switch(elem, Channel(iConnection), on);
        else if (snd_mixer_selem_has_capture_switch(elem))
            result = iConnection < 0 ? snd_mixer_selem_set_capture_switch_all(elem, on)
                                     : snd_mixer_selem_set_capture_switch(elem, Channel(iConnection), on);
        else
            throw EMessage(QStringLiteral("Mixer line %1 has no mute switch.").arg(iDestination));
        Check(result);
    }
    // The whole control is judged by channel 0 alone, so with left off and right on it counts as
    // muted.
    bool IsMuted(int iDestination, int iConnection) override {
        snd_mixer_elem_t* elem = Element(iDestination);
        // Stays 1 when the line has no switch at all, which therefore reads as not muted, whereas
        // SetMute raises for such a line.
        int on = 1;
        const snd_mixer_selem_channel_id_t channel = Channel(iConnection < 0 ? 0 : iConnection);
        if (snd_mixer_selem_has_playback_switch(elem))
            Check(snd_mixer_selem_get_playback_switch(elem, channel, &on));
        else if (snd_mixer_selem_has_capture_switch(elem))
            Check(snd_mixer_selem_get_capture_switch(elem, channel, &on));
        return on == 0;
    }
    // Values are in the control's own units, not percentages, and SetVolume takes the same units.
    // For a single channel both results carry that channel's value.
    void GetVolume(int iDestination, int iConnection, int& oLeft, int& oRight) override {
        snd_mixer_elem_t* elem = Element(iDestination);
        const auto [left, right] = Channels(iConnection);
        long l = 0;
        long r = 0;
        if (snd_mixer_selem_has_playback_volume(elem)) {
            Check(snd_mixer_selem_get_playback_volume(elem, left, &l));
            // On a mono control the right channel falls back to the left, so both results are
            // equal.
            Check(snd_mixer_selem_get_playback_volume(elem, Mono(elem, right, true), &r));
        } else if (snd_mixer_selem_has_capture_volume(elem)) {
            Check(snd_mixer_selem_get_capture_volume(elem, left, &l));
            Check(snd_mixer_selem_get_capture_volume(elem, Mono(elem, right, false), &r));
        } else
            throw EMessage(QStringLiteral("Mixer line %1 has no volume.").arg(iDestination));
        oLeft = static_cast<int>(l);
        oRight = static_cast<int>(r);
    }
    void SetVolume(int iDestination, int iConnection, int iLeft, int iRight) override {
        snd_mixer_elem_t* elem = Element(iDestination);
        const auto [left, right] = Channels(iConnection);
        if (snd_mixer_selem_has_playback_volume(elem)) {
            Check(snd_mixer_selem_set_playback_volume(elem, left, iLeft));
            // The right value is written only where a separate right channel exists; for a single
            // channel or a mono control iLeft decides and iRight is ignored. If this second write
            // fails, the left one has already taken effect.
            if (right != left && snd_mixer_selem_has_playback_channel(elem, right))
                Check(snd_mixer_selem_set_playback_volume(elem, right, iRight));
        } else if (snd_mixer_selem_has_capture_volume(elem)) {
            Check(snd_mixer_selem_set_capture_volume(elem, left, iLeft));
            if (right != left && snd_mixer_selem_has_capture_channel(elem, right))
                Check(snd_mixer_selem_set_capture_volume(elem, right, iRight));
        } else
            throw EMessage(QStringLiteral("Mixer line %1 has no volume.").arg(iDestination));
    }

private:
    // The range check for every method that takes a destination; it comes before the cast, which
    // would turn a negative index into a huge one.
    snd_mixer_elem_t* Element(int iDestination) {
        if (iDestination < 0 || iDestination >= GetDestinationCount())
            throw EMessage(QStringLiteral("No such mixer line (%1).").arg(iDestination));
        return fElements[static_cast<std::size_t>(iDestination)];
    }
    // Refuses numbers above ALSA's last channel before they reach the library.
    static snd_mixer_selem_channel_id_t Channel(int iConnection) {
        if (iConnection > SND_MIXER_SCHN_LAST)
            throw EMessage(QStringLiteral("No such mixer channel (%1).").arg(iConnection));
        return static_cast<snd_mixer_selem_channel_id_t>(iConnection);
    }
    // The whole control reads as its front left and right channels; one channel as itself.
    static std::pair<snd_mixer_selem_channel_id_t, snd_mixer_selem_channel_id_t> Channels(int iConnection) {
        if (iConnection < 0)
            return {SND_MIXER_SCHN_FRONT_LEFT, SND_MIXER_SCHN_FRONT_RIGHT};
        // The two being equal is what tells SetVolume to write only once.
        return {Channel(iConnection), Channel(iConnection)};
    }
    // A mono control has its value on the left channel alone.
    static snd_mixer_selem_channel_id_t Mono(snd_mixer_elem_t* iElem, snd_mixer_selem_channel_id_t iChannel,
                                             bool iPlayback) {
        // iPlayback must name the side whose volume is being read, since a control can have
        // different channels for playback and capture.
        const bool has = iPlayback ? snd_mixer_selem_has_playback_channel(iElem, iChannel)
                                   : snd_mixer_selem_has_capture_channel(iElem, iChannel);
        return has ? iChannel : SND_MIXER_SCHN_FRONT_LEFT;
    }
    // ALSA reports failure as a negative code; zero and positive results pass.
    static void Check(int iResult) {
        if (iResult < 0)
            throw EMessage(QStringLiteral("Mixer error: %1").arg(ALSAError(iResult)));
    }

    snd_mixer_t* fMixer = nullptr;
    QString fProductName;
    // The elements belong to fMixer and are valid until it is closed; nothing here frees them.
    std::vector<snd_mixer_elem_t*> fElements;
};

class TALSAMixerSystem final : public IMixerSystem {
public:
    int GetDeviceCount() override {
        int count = 0;
        // Starting from -1 asks for the first card, and -1 comes back after the last. With cards 0
        // and 2 the walk gives 0, 2, -1 and the count is 2. An error ends the walk as well.
        for (int card = -1; snd_card_next(&card) == 0 && card >= 0;)
            ++count;
        return count;
    }
    // Card numbers may have gaps: device N is the Nth card there is.
    IMixerDevicePtr Open(int iDevice) override {
        // With cards 0 and 2, device 1 opens card 2. A negative or too large number matches no
        // card and ends in the exception. The walk is repeated at each call, so a card added or
        // removed in between can shift the numbers.
        int index = 0;
        for (int card = -1; snd_card_next(&card) == 0 && card >= 0; ++index)
            if (index == iDevice)
                return std::make_shared<TALSAMixerDevice>(card);
        throw EMessage(QStringLiteral("No such mixer device (%1).").arg(iDevice));
    }
};

} // namespace

// Touches no card yet; they are looked up when the returned object is asked.
IMixerSystemPtr CreateALSAMixerSystem() {
    return std::make_shared<TALSAMixerSystem>();
}
