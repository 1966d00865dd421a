/*
 * Replaces the process-wide message handlers of ALSA and JACK with empty functions; concurrent
 * callers wait until the first has installed them all.
 */
#include "Platform/Sound/Library/SoundLibraryMessages.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>

#include <mutex>

namespace {

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void DropJackMessage(const char*) {}

} // namespace

void QuietSoundLibraryMessages() {
    static std::once_flag sOnce;
    std::call_once(sOnce, [] {
        snd_lib_error_set_handler(&DropAlsaMessage);
        jack_set_error_function(&DropJackMessage);
        jack_set_info_function(&DropJackMessage);
    });
}
