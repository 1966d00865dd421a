#pragma once

#include "Classes/Object/Exceptions.h"
#include "Platform/Sound/Library/SoundTypes.h"

#include <cstdint>
#include <utility>

// A failure of the sound library as the audio classes report it: "%s: %s" with the name of
// the operation and the library's error text, or the bare error text.
class EBassAudio : public Exception {
public:
    using Exception::Exception;
};

// The text of a library error code, "BASS error %d" for a code without a text of its own.
QString BassErrorText(std::int64_t iCode);
// The error code whose text tells the reason why the sound library refused an operation.
std::int64_t BassErrorCode(TSoundError iError);
// Raises EBassAudio "%s: %s" with iFunction and the text of iError.
[[noreturn]] void RaiseBassError(const QString& iFunction, TSoundError iError);

// Runs a call of the sound library, which reports a failure by raising ESoundError, and
// raises it again as EBassAudio under iFunction; returns what the call returns.
template <class F>
decltype(auto) BassCheck(const QString& iFunction, F&& iCall) {
    try {
        return std::forward<F>(iCall)();
    } catch (const ESoundError& error) {
        RaiseBassError(iFunction, error.Code());
    }
}
