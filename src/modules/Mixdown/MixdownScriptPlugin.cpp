/*
 * Declares two mixdown procedures to scripts and turns each script call into one MixdownToFile
 * call. OnCreate hands over the import that declares the two enumerations, and the declarations in
 * OnCompile name those types. Arguments are read by position, counted from 0 in the order of the
 * declaration text, so the text and the indices must change together. A rejected argument throws
 * before MixdownToFile is entered.
 */
#include "modules/Mixdown/MixdownScriptPlugin.h"

#include "Classes/Object/ByteSet.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/BassAudio/Mixing/BassMixdown.h"
#include "Platform/Script/ScriptEngine.h"
#include "Platform/Script/ScriptValue.h"
#include "Playlist/Model/Playlist.h"

namespace {

constexpr int cScriptSampleRate = 44100;

// The program's own formats and modes, in its own order, so that a script's effWAV16 is the
// format the encoder writes as WAV16.
class TMixdownTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        DeclareEnum<TEncoderFileFormat>(ioEngine);
        DeclareEnum<TEncoderStereoMode>(ioEngine);
    }
};

template <class E>
E EnumArgument(const TScriptCall& iCall, std::size_t iIndex, const char* iWhat) {
    // The range is checked on the 64-bit value, because casting first could turn a huge number
    // into a valid-looking one. With a count of 5, 0 to 4 pass, while -1 and 5 throw.
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCount<E>())
        throw EMessage(QStringLiteral("Invalid %1: %2").arg(QLatin1String(iWhat)).arg(value));
    return E(value);
}

IPlaylistPtr PlaylistArgument(const TScriptCall& iCall) {
    IPlaylistPtr items = FromScript<IPlaylist>(iCall.Object(0));
    if (!items)
        throw EMessage(QStringLiteral("Playlist must not be nil"));
    return items;
}

} // namespace

void TMixdownScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TMixdownTypesImport>());
}

void TMixdownScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TMixdownScriptPlugin>(iScript);
    method("procedure MixdownPlaylist(iItems: IPlaylist; iOutputFilename: string; iFileFormat: "
           "TEncoderFileFormat; iBitrate: integer; iStereoMode: TEncoderStereoMode);",
           [](TMixdownScriptPlugin& iSelf, TScriptCall& ioCall) {
               // The short form fixes what the long one leaves to the script: the full byte set
               // for the regions, empty encoder options and the constant sample rate.
               MixdownToFile(iSelf.GetInstance(), PlaylistArgument(ioCall), ioCall.String(1),
                             TByteSet().set(), QString(), cScriptSampleRate,
                             EnumArgument<TEncoderStereoMode>(ioCall, 4, "stereo mode"), int(ioCall.Int(3)),
                             EnumArgument<TEncoderFileFormat>(ioCall, 2, "file format"));
           });
    method("procedure MixdownPlaylistEx(iItems: IPlaylist; iOutputFilename: string; iFileFormat: "
           "TEncoderFileFormat; iBitrate: integer; iStereoMode: TEncoderStereoMode; iSampleRate: integer; "
           "iEncoderOptions: string; iIncludedRegions: TSetOfByte);",
           [](TMixdownScriptPlugin& iSelf, TScriptCall& ioCall) {
               const qint64 rate = ioCall.Int(5);
               // Tested before the narrowing to int below; 1000 and 384000 themselves pass, 999
               // throws.
               if (rate < 1000 || rate > 384000)
                   throw EMessage(QStringLiteral("Invalid sample rate: %1").arg(rate));
               MixdownToFile(iSelf.GetInstance(), PlaylistArgument(ioCall), ioCall.String(1),
                             ByteSetFromScript(ioCall.String(7)), ioCall.String(6), int(rate),
                             EnumArgument<TEncoderStereoMode>(ioCall, 4, "stereo mode"), int(ioCall.Int(3)),
                             EnumArgument<TEncoderFileFormat>(ioCall, 2, "file format"));
           });
}
