/*
 * Turns refusals of the sound library into exceptions that carry BASS error texts. A TSoundError
 * is mapped to a numeric code, the code to its text, and RaiseBassError puts the operation's name
 * before that text and throws. BassCheck takes this path for an ESoundError it catches, so the
 * numbers chosen here decide the wording of the exception.
 */
#include "modules/BassAudio/Module/BassAudioError.h"

#include <QHash>

namespace {

// The table is built on the first call and shared from then on. C++ runs that initialization once
// even when several threads arrive together, and the table is const, so callers can read the
// returned reference without a lock.
const QHash<std::int64_t, QString>& ErrorTexts() {
    static const QHash<std::int64_t, QString> cTexts{
        {1, QStringLiteral("memory error (BASS error 1)")},
        {2, QStringLiteral("can't open the file (BASS error 2)")},
        {3, QStringLiteral("can't find a free sound driver (BASS error 3)")},
        {4, QStringLiteral("the sample buffer was lost (BASS error 4)")},
        {5, QStringLiteral("invalid handle (BASS error 5)")},
        {6, QStringLiteral("unsupported sample format (BASS error 6)")},
        {7, QStringLiteral("invalid position (BASS error 7)")},
        {8, QStringLiteral("BASS_Init has not been successfully called (BASS error 8)")},
        {9, QStringLiteral("BASS_Start has not been successfully called (BASS error 9)")},
        {14, QStringLiteral("already initialized/paused/whatever (BASS error 14)")},
        {18, QStringLiteral("can't get a free channel (BASS error 18)")},
        {19, QStringLiteral("an illegal type was specified (BASS error 19)")},
        {20, QStringLiteral("an illegal parameter was specified (BASS error 20)")},
        {21, QStringLiteral("no 3D support (BASS error 21)")},
        {22, QStringLiteral("no EAX support (BASS error 22)")},
        {23, QStringLiteral("illegal device number (BASS error 23)")},
        {24, QStringLiteral("not playing (BASS error 24)")},
        {25, QStringLiteral("illegal sample rate (BASS error 25)")},
        {27, QStringLiteral("the stream is not a file stream (BASS error 27)")},
        {29, QStringLiteral("no hardware voices available (BASS error 29)")},
        {31, QStringLiteral("the MOD music has no sequence data (BASS error 31)")},
        {32, QStringLiteral("no internet connection could be opened (BASS error 32)")},
        {33, QStringLiteral("couldn't create the file (BASS error 33)")},
        {34, QStringLiteral("effects are not enabled (BASS error 34)")},
        {37, QStringLiteral("requested data is not available (BASS error 37)")},
        {38, QStringLiteral("the channel is a \"decoding channel\" (BASS error 38)")},
        {39, QStringLiteral("a sufficient DirectX version is not installed (BASS error 39)")},
        {40, QStringLiteral("connection timedout (BASS error 40)")},
        {41, QStringLiteral("unsupported file format (BASS error 41)")},
        {42, QStringLiteral("unavailable speaker (BASS error 42)")},
        {43, QStringLiteral("invalid BASS version (used by add-ons) (BASS error 43)")},
        {44, QStringLiteral("codec is not available/supported (BASS error 44)")},
        {45, QStringLiteral("the channel/file has ended (BASS error 45)")},
        {2000, QStringLiteral("ACM codec selection cancelled (BASS error 2000)")},
        {2100, QStringLiteral("access denied (invalid password) (BASS error 2100)")},
        {4000, QStringLiteral("Not a decoding channel (BASS error 4000)")},
        {4001, QStringLiteral("BPM/Beat detection is in use (BASS error 4001)")},
    };
    return cTexts;
}

} // namespace

// The table has gaps, so a code without an entry is an expected case: 26 gives "BASS error 26",
// while 2 gives "can't open the file (BASS error 2)".
QString BassErrorText(std::int64_t iCode) {
    const auto& texts = ErrorTexts();
    const auto it = texts.constFind(iCode);
    return it != texts.cend() ? *it : QStringLiteral("BASS error %1").arg(iCode);
}

// Reasons may share a code: seFileOpen and seEncoder both give 2, so a number cannot be turned
// back into its TSoundError. A value without a case gives -1, for which the table has no entry,
// and the text becomes "BASS error -1".
std::int64_t BassErrorCode(TSoundError iError) {
    switch (iError) {
    case TSoundError::seFileOpen:
        return 2;
    case TSoundError::seFormat:
        return 41;
    case TSoundError::seParameter:
        return 20;
    case TSoundError::sePosition:
        return 7;
    case TSoundError::seDevice:
        return 3;
    case TSoundError::seNotAvailable:
        return 37;
    case TSoundError::seFull:
        return 18;
    case TSoundError::seNetwork:
        return 32;
    // An encoder that cannot be started, as a file that cannot be opened.
    case TSoundError::seEncoder:
        return 2;
    }
    return -1;
}

// seParameter under BASS_Mixer_StreamCreate gives "BASS_Mixer_StreamCreate: an illegal parameter
// was specified (BASS error 20)". Both parts go into one arg call, so a percent marker inside the
// name is not replaced by the text.
void RaiseBassError(const QString& iFunction, TSoundError iError) {
    throw EBassAudio(QStringLiteral("%1: %2").arg(iFunction, BassErrorText(BassErrorCode(iError))));
}
