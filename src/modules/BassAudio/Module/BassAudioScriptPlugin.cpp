/*
 * Makes the audio devices and the audio module callable from scripts. One import declares the
 * constants, enumerations and records, a second declares the interfaces whose method signatures
 * use those names, and the plug-in adds both to a script when it is created. A script call then
 * lands in a small lambda that reads its argument from the TScriptCall, calls the C++ interface
 * and hands back the result. Enumerations and sets cross this border as integers. Nothing here
 * keeps state between calls, so what a script sets lives in the device or module it called.
 */
#include "modules/BassAudio/Module/BassAudioScriptPlugin.h"

#include "Classes/Interfaces/Audio/DSPPluginInterface.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptMethods.h"
#include "modules/BassAudio/Encoding/EncoderFileFormat.h"
#include "modules/BassAudio/Encoding/EncoderStereoMode.h"
#include "modules/BassAudio/Module/BassAudioModuleInterface.h"

#include <QUuid>

namespace {

// The mode scripts may name beyond the devices' own two; a device given it mixes in
// software, as with every mode other than hardware mixing.
constexpr int cMultichannelSoftwareMixing = 2;

// The identity of an interface, made from its name as for the core's interfaces.
QString InterfaceGuid(const char* iName) {
    // A version 5 UUID is computed from the namespace and the name alone, so an interface has the
    // same identity in every run. A change to this namespace changes the identity of all the
    // interfaces declared below, and renaming one changes its own.
    static const QUuid cNamespace(QStringLiteral("{9b2f6c1e-5a7d-4e8b-9c3f-1d2e4a6b8c0d}"));
    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();
}

// A stand-in for an enumeration that lives outside this module or has no values here, in
// the order scripts know it.
void DeclareOrdinals(TScriptEngine& ioEngine, const char* iType, std::initializer_list<const char*> iNames,
                     const char* iSetName = nullptr) {
    // The type is only another name for Integer, and each constant takes its value from its place
    // in the list: amMono is 0, amStereo 1, amJointStereo 2. A name inserted in the middle would
    // renumber those after it, so additions belong at the end.
    ioEngine.AddType(QLatin1String(iType) + QStringLiteral(" = Integer"));
    int ordinal = 0;
    for (const char* name : iNames)
        ioEngine.AddIntConstant(QLatin1String(name), ordinal++);
    // A set type is declared only when a name is given for it, as for the WMA options; TAudioMode
    // has none.
    if (iSetName)
        ioEngine.AddType(QLatin1String(iSetName) + QStringLiteral(" = Integer"));
}

// Checks the script's number before it becomes a C++ enumeration value. The comparison is made on
// the 64-bit value, before any narrowing. 0 gives hardware mixing, 1 and 2 both give software
// mixing, and -1 or 3 raise ERangeError. The 2 itself never reaches the device, which is handed
// bndmSoftwareMixing instead.
TBassNativePlaybackDeviceMode ModeArgument(const TScriptCall& iCall) {
    const qint64 value = iCall.Int(0);
    if (value < 0 || value > cMultichannelSoftwareMixing)
        throw ERangeError(QStringLiteral("Range check error: %1").arg(value));
    return value == 0 ? TBassNativePlaybackDeviceMode::bndmHardwareMixing
                      : TBassNativePlaybackDeviceMode::bndmSoftwareMixing;
}

// The types first: the interfaces' methods are declared with them.
class TBassTypesImport final : public TScriptImport {
public:
    // The order inside matters as well: a record can only name types that are already declared, so
    // TDSPParameterType comes before TDSPParameter, and that before its list type.
    void Declare(TScriptEngine& ioEngine) override {
        // These values are given one by one because they have a gap at 2, which numbering by
        // position, as in DeclareOrdinals, could not produce.
        ioEngine.AddIntConstant(QStringLiteral("BASS_FILE_CLOSE"), 0);
        ioEngine.AddIntConstant(QStringLiteral("BASS_FILE_READ"), 1);
        ioEngine.AddIntConstant(QStringLiteral("BASS_FILE_LEN"), 3);
        ioEngine.AddIntConstant(QStringLiteral("BASS_FILE_SEEK"), 4);
        // A fixed text for scripts that read it; the backend in use is not asked.
        ioEngine.AddConstant(QStringLiteral("BASS_NATIVE_AUDIO_NAME"), QStringLiteral("DirectSound"));
        // The second argument names the set type that goes with the enumeration. The method
        // signatures in TBassInterfacesImport use these set names, so both spellings must stay the
        // same.
        DeclareEnum<TBassNativePlaybackDeviceOption>(ioEngine, "TBassNativePlaybackDeviceOptions");
        DeclareEnum<TBassNativeRecordDeviceOption>(ioEngine, "TBassNativeRecordDeviceOptions");
        DeclareEnum<TBassNativePlaybackDeviceMode>(ioEngine, "TBassNativePlaybackDeviceModes");
        // Added by hand because the C++ enumeration has no such value. ModeArgument uses the same
        // constant as its upper limit, so what scripts can name and what is accepted stay in step.
        ioEngine.AddIntConstant(QStringLiteral("bndmMultichannelSoftwareMixing"),
                                cMultichannelSoftwareMixing);
        DeclareEnum<TBassOption>(ioEngine, "TBassOptions");
        // The streaming module's channel modes, which this module does not see.
        DeclareOrdinals(ioEngine, "TAudioMode", {"amMono", "amStereo", "amJointStereo"});
        DeclareEnum<TEncoderStereoMode>(ioEngine);
        DeclareEnum<TEncoderFileFormat>(ioEngine);
        // There is no WMA encoder here; scripts written for one still compile.
        DeclareOrdinals(ioEngine, "TEncoderWMAOption", {"ewoWMAPro", "ewoVariableBitrate"},
                        "TEncoderWMAOptions");
        // TLevelArray is not declared in this import, so the engine has to know it from elsewhere.
        ioEngine.AddType(
            QStringLiteral("TBassLevelData = record ChannelCount : integer; Levels : TLevelArray; "
                           "TempLevels : TLevelArray; WindowSize : integer; CurSample : integer; "
                           "NextChannel : integer; DSP : cardinal; end"));
        DeclareEnum<TBassDSPPluginCapability>(ioEngine, "TBassDSPPluginCapabilities");
        DeclareEnum<TDSPParameterType>(ioEngine);
        // The language has no variants: the values are numbers, as the plug-ins' are.
        ioEngine.AddType(
            QStringLiteral("TDSPParameter = record Name : string; Description : string; "
                           "ParamType : TDSPParameterType; MinValue : double; MaxValue : double; "
                           "DefaultValue : double; end"));
        ioEngine.AddType(QStringLiteral("TDSPParameterList = array of TDSPParameter"));
        ioEngine.AddType(QStringLiteral("TDSPParameterValues = array of double"));
        // Sets are passed as their bits, so 0 is the empty set: no option is on by default.
        ioEngine.AddIntConstant(QStringLiteral("DefaultBassOptions"), 0);
        // The devices' own default, not a number of another system.
        ioEngine.AddIntConstant(
            QStringLiteral("DefaultBassNativePlaybackDeviceOptions"),
            qint64(
                TBassNativePlaybackDeviceOptions{TBassNativePlaybackDeviceOption::bnpdoSampleFloat}.Bits()));
        ioEngine.AddIntConstant(QStringLiteral("DefaultBassNativeRecordDeviceOptions"), 0);
        ioEngine.AddIntConstant(QStringLiteral("cdDSPParameter"), 4096);
    }
};

// Declares the interfaces, each with a table that pairs a signature in the script language with
// the lambda that serves it. The C++ compiler does not compare the two, so a changed parameter or
// result type must be changed by hand on both sides. The two device interfaces come before the
// module, because the module's methods return them.
class TBassInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        using P = IBassNativePhysicalPlaybackDevice;
        ioEngine.AddInterface(QStringLiteral("IBassNativePhysicalPlaybackDevice"),
                              InterfaceGuid("IBassNativePhysicalPlaybackDevice"),
                              QStringLiteral("IUpdateObject"), ScriptSupports<P>());
        // The methods are attached by the interface's name, so the string must match the one given
        // to AddInterface just above.
        DeclareScriptMethods<P>(
            ioEngine, "IBassNativePhysicalPlaybackDevice",
            {
                {"Function GetDeviceIndex : integer",
                 [](P& d, TScriptCall& c) { c.ReturnInt(d.GetDeviceIndex()); }},
                {"Function GetDeviceName : string",
                 [](P& d, TScriptCall& c) { c.ReturnString(d.GetDeviceName()); }},
                {"Function GetSummary : string",
                 [](P& d, TScriptCall& c) { c.ReturnString(d.GetSummary()); }},
                {"Function GetMode : TBassNativePlaybackDeviceMode",
                 [](P& d, TScriptCall& c) { c.ReturnInt(int(d.GetMode())); }},
                {"Procedure SetMode( iValue : TBassNativePlaybackDeviceMode)",
                 [](P& d, TScriptCall& c) { d.SetMode(ModeArgument(c)); }},
                {"Function GetSampleRate : integer",
                 [](P& d, TScriptCall& c) { c.ReturnInt(d.GetSampleRate()); }},
                {"Procedure SetSampleRate( iValue : integer)",
                 [](P& d, TScriptCall& c) { d.SetSampleRate(int(c.Int(0))); }},
                {"Function GetBufferSize : integer",
                 [](P& d, TScriptCall& c) { c.ReturnInt(d.GetBufferSize()); }},
                {"Procedure SetBufferSize( iValue : integer)",
                 [](P& d, TScriptCall& c) { d.SetBufferSize(int(c.Int(0))); }},
                {"Function GetMixerBufferSize : integer",
                 [](P& d, TScriptCall& c) { c.ReturnInt(d.GetMixerBufferSize()); }},
                {"Procedure SetMixerBufferSize( iValue : integer)",
                 [](P& d, TScriptCall& c) { d.SetMixerBufferSize(int(c.Int(0))); }},
                {"Function GetOptions : TBassNativePlaybackDeviceOptions",
                 [](P& d, TScriptCall& c) { c.ReturnInt(qint64(d.GetOptions().Bits())); }},
                {"Procedure SetOptions( iValue : TBassNativePlaybackDeviceOptions)",
                 [](P& d, TScriptCall& c) {
                     // The script's integer is taken as the bits of the set, the reverse of what
                     // GetOptions returns. A script can therefore read the options, change some
                     // bits and write the number back.
                     d.SetOptions(TBassNativePlaybackDeviceOptions::FromBits(TSetBits(c.Int(0))));
                 }},
            });

        using R = IBassNativeRecordDevice;
        ioEngine.AddInterface(QStringLiteral("IBassNativeRecordDevice"),
                              InterfaceGuid("IBassNativeRecordDevice"), QStringLiteral("IUpdateObject"),
                              ScriptSupports<R>());
        DeclareScriptMethods<R>(
            ioEngine, "IBassNativeRecordDevice",
            {
                {"Function GetDeviceName : string",
                 [](R& d, TScriptCall& c) { c.ReturnString(d.GetDeviceName()); }},
                {"Function GetSampleRate : integer",
                 [](R& d, TScriptCall& c) { c.ReturnInt(d.GetSampleRate()); }},
                {"Procedure SetSampleRate( iValue : integer)",
                 [](R& d, TScriptCall& c) { d.SetSampleRate(int(c.Int(0))); }},
                {"Function GetChannels : integer",
                 [](R& d, TScriptCall& c) { c.ReturnInt(d.GetChannels()); }},
                {"Procedure SetChannels( iValue : integer)",
                 [](R& d, TScriptCall& c) { d.SetChannels(int(c.Int(0))); }},
                {"Function GetOptions : TBassNativeRecordDeviceOptions",
                 [](R& d, TScriptCall& c) { c.ReturnInt(qint64(d.GetOptions().Bits())); }},
                {"Procedure SetOptions( iValue : TBassNativeRecordDeviceOptions)",
                 [](R& d, TScriptCall& c) {
                     d.SetOptions(TBassNativeRecordDeviceOptions::FromBits(TSetBits(c.Int(0))));
                 }},
            });

        using M = IBassAudioModule;
        // Scripts get a part of the module only: the update period, the network options and the
        // asynchronous file buffer have no entry in this table.
        ioEngine.AddInterface(QStringLiteral("IBassAudioModule"), InterfaceGuid("IBassAudioModule"),
                              QStringLiteral("IModule"), ScriptSupports<M>());
        // Device indexes pass through unchanged, so scripts meet the module's two ways of
        // counting. With three outputs and three inputs, GetPlaybackDevice takes 1 to 3 while
        // GetRecordDevice takes 0 to 2.
        DeclareScriptMethods<M>(
            ioEngine, "IBassAudioModule",
            {
                {"Function GetOptions : TBassOptions",
                 [](M& m, TScriptCall& c) { c.ReturnInt(qint64(m.GetOptions().Bits())); }},
                {"Procedure SetOptions( iValue : TBassOptions)",
                 [](M& m, TScriptCall& c) { m.SetOptions(TBassOptions::FromBits(TSetBits(c.Int(0)))); }},
                {"Function GetDefaultRecordingPrebufferLength : integer",
                 [](M& m, TScriptCall& c) { c.ReturnInt(m.GetDefaultRecordingPrebufferLength()); }},
                {"Procedure SetDefaultRecordingPrebufferLength( iValue : integer)",
                 [](M& m, TScriptCall& c) { m.SetDefaultRecordingPrebufferLength(int(c.Int(0))); }},
                {"Function GetPlaybackDeviceCount : integer",
                 [](M& m, TScriptCall& c) { c.ReturnInt(m.GetPlaybackDeviceCount()); }},
                {"Function GetPlaybackDevice( iIndex : integer) : IBassNativePhysicalPlaybackDevice",
                 [](M& m, TScriptCall& c) { c.ReturnObject(ToScript(m.GetPlaybackDevice(int(c.Int(0))))); }},
                {"Function GetRecordDeviceCount : integer",
                 [](M& m, TScriptCall& c) { c.ReturnInt(m.GetRecordDeviceCount()); }},
                {"Function GetRecordDevice( iIndex : integer) : IBassNativeRecordDevice",
                 [](M& m, TScriptCall& c) { c.ReturnObject(ToScript(m.GetRecordDevice(int(c.Int(0))))); }},
                {"Function GetPlugins : IStrings",
                 [](M& m, TScriptCall& c) { c.ReturnObject(ToScript(m.GetPlugins())); }},
            });
    }
};

} // namespace

void TBassAudioScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    // The types import has to be added before the interfaces import, whose signatures name its
    // types. Each script gets import objects of its own and takes over their ownership.
    iScript->AddPSPlugin(std::make_unique<TBassTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TBassInterfacesImport>());
}
