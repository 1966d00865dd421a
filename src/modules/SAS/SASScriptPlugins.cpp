/*
 * Makes the SAS remotes and actions usable from scripts, and passes the console's events on to
 * script handlers. While a script is set up, one plugin gives it an import that registers
 * constants, types and interfaces with the engine, and adds a function that looks up a remote by
 * index. Each registered method is a small lambda that reads the script's arguments, casts them to
 * the C++ types, calls the C++ interface and returns the result. The notification plugin works the
 * other way: after compilation it looks up the script's handlers, and for each message it picks
 * one by message type and calls it with the remote that sent it. Both plugins find remotes through
 * the same filtered walk over the controller's list, which is repeated on each use and not cached.
 */
#include "modules/SAS/SASScriptPlugins.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/SAS/SASActions.h"
#include "modules/SAS/SASRemote.h"
#include "modules/SAS/SASTypes.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

using C = TScriptCall;

// The SAS remotes of the list, in its order: the numbering of "SASRemote" and of the actions.
std::vector<ISASRemotePtr> SASRemotes(const IInstanceDataPtr& iInstance) {
    // Entries that are not SAS remotes are skipped and take no number: in a list of one other
    // remote followed by two SAS remotes, index 0 is the second entry. The shared pointers keep
    // the remotes alive while the caller works with the result.
    std::vector<ISASRemotePtr> remotes;
    const IRemoteControllerPtr controller = iInstance->GetRemoteController();
    for (int i = 0; i < controller->GetCount(); ++i)
        if (const auto remote = std::dynamic_pointer_cast<ISASRemote>(controller->GetListItem(i)))
            remotes.push_back(remote);
    return remotes;
}

// Builds a new list on each call, so a script that edits the result changes only its own copy. To
// change the remote's other sources it has to hand the list back through SetOtherSources.
IStringsPtr ToStrings(const QStringList& iLines) {
    auto strings = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        strings->Add(line);
    return strings;
}

// An object that does not give an IStrings leads to an empty list and not to an error, so
// SetOtherSources is then called with no sources.
QStringList FromStrings(const std::shared_ptr<void>& iObject) {
    QStringList lines;
    if (const auto strings = FromScript<IStrings>(iObject))
        for (int i = 0; i < strings->GetCount(); ++i)
            lines << strings->GetItem(i);
    return lines;
}

// The interfaces, types and constants of the SAS console for scripts.
class TSASScriptImport final : public TScriptImport {
public:
    // Plain types and constants are added before the interfaces, whose method declarations use
    // these names: TSASPlayerOptions in GetPlayerOptions and RawByteString in SendCommand. Keep a
    // new type above the two Declare calls if a method mentions it.
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddIntConstant(QStringLiteral("SAS_MAX_GPI"), SAS_MAX_GPI);
        for (const auto& [name, code] : cCommands)
            ioEngine.AddIntConstant(QString::fromLatin1(name), code);
        ioEngine.AddType(QStringLiteral("TSASPlayerOption = Integer"));
        // The two option constants are ordinals, not masks: spoPFL is 0 and would vanish if it
        // were combined with "or". A script has to turn an ordinal into a bit before it builds a
        // TSASPlayerOptions value.
        ioEngine.AddIntConstant(QStringLiteral("spoPFL"), 0);
        ioEngine.AddIntConstant(QStringLiteral("spoUsePause"), 1);
        // Sets travel as their bits: the script language has no sets.
        ioEngine.AddType(QStringLiteral("TSASPlayerOptions = Integer"));
        // This is a set value, in which 1 means that the lowest bit alone is set. It is the same
        // number as spoUsePause but not the same thing, since that one is an ordinal.
        ioEngine.AddIntConstant(QStringLiteral("DefaultSASPlayerOptions"), 1);
        ioEngine.AddType(QStringLiteral("RawByteString = AnsiString"));
        DeclareRemote(ioEngine);
        DeclareActions(ioEngine);
    }

private:
    template <class I>
    static void Interface(TScriptEngine& ioEngine, const char* iName, const char* iGuid,
                          const char* iParent) {
        ioEngine.AddInterface(QString::fromLatin1(iName), QString::fromLatin1(iGuid),
                              QString::fromLatin1(iParent), ScriptSupports<I>());
    }
    template <class I>
    static void Method(TScriptEngine& ioEngine, const char* iInterface, const char* iDeclaration,
                       std::function<void(I&, C&)> iCode) {
        ioEngine.AddInterfaceMethod(
            QString::fromLatin1(iInterface), QString::fromLatin1(iDeclaration),
            [code = std::move(iCode)](C& ioCall) { code(*ScriptSelf<I>(ioCall.fSelf), ioCall); });
    }

    // In each entry the Pascal declaration and the lambda must be kept in step by hand, as the C++
    // compiler cannot compare them. Argument indexes start at 0 with the first declared parameter,
    // and self is not counted: SetPlayerSourceName reads the playlist from 0, the player from 1
    // and the name from 2.
    static void DeclareRemote(TScriptEngine& e) {
        using R = ISASRemote;
        const char* const n = "ISASRemote";
        Interface<R>(e, n, "{4D68E450-4D2D-4159-999F-B197B4B045FB}", "IRemote");
        Method<R>(e, n, "Function GetPlayerSourceName( iPlaylist, iPlayer : integer) : string",
                  [](R& r, C& c) { c.ReturnString(r.GetPlayerSourceName(int(c.Int(0)), int(c.Int(1)))); });
        Method<R>(e, n, "Procedure SetPlayerSourceName( iPlaylist, iPlayer : integer; iValue : string)",
                  [](R& r, C& c) { r.SetPlayerSourceName(int(c.Int(0)), int(c.Int(1)), c.String(2)); });
        // Returns the set as an integer of bits, the same form that SetPlayerOptions takes, so a
        // script can read the options, change one bit and write the number back.
        Method<R>(
            e, n, "Function GetPlayerOptions( iPlaylist, iPlayer : integer) : TSASPlayerOptions",
            [](R& r, C& c) { c.ReturnInt(qint64(r.GetPlayerOptions(int(c.Int(0)), int(c.Int(1))).Bits())); });
        Method<R>(e, n,
                  "Procedure SetPlayerOptions( iPlaylist, iPlayer : integer; iValue : TSASPlayerOptions)",
                  [](R& r, C& c) {
                      // The mask drops bits that belong to no option, so a script's arbitrary
                      // integer cannot put unknown members into the set. If All() covers bits 0
                      // and 1, a script's 7 becomes 3, and -1 selects all options.
                      r.SetPlayerOptions(
                          int(c.Int(0)), int(c.Int(1)),
                          TSASPlayerOptions::FromBits(TSetBits(c.Int(2)) & TSASPlayerOptions::All().Bits()));
                  });
        Method<R>(e, n, "Function GetGPIOnCommand( iIndex : integer) : string",
                  [](R& r, C& c) { c.ReturnString(r.GetGPIOnCommand(int(c.Int(0)))); });
        Method<R>(e, n, "Procedure SetGPIOnCommand( iIndex : integer; iValue : string)",
                  [](R& r, C& c) { r.SetGPIOnCommand(int(c.Int(0)), c.String(1)); });
        Method<R>(e, n, "Function GetGPIOffCommand( iIndex : integer) : string",
                  [](R& r, C& c) { c.ReturnString(r.GetGPIOffCommand(int(c.Int(0)))); });
        Method<R>(e, n, "Procedure SetGPIOffCommand( iIndex : integer; iValue : string)",
                  [](R& r, C& c) { r.SetGPIOffCommand(int(c.Int(0)), c.String(1)); });
        Method<R>(e, n, "Function GetOtherSources : IStrings",
                  [](R& r, C& c) { c.ReturnObject(ToScript(ToStrings(r.GetOtherSources()))); });
        Method<R>(e, n, "Procedure SetOtherSources( iValue : IStrings)",
                  [](R& r, C& c) { r.SetOtherSources(FromStrings(c.Object(0))); });
        Method<R>(e, n, "Function GetVTPlayerASource : string",
                  [](R& r, C& c) { c.ReturnString(r.GetVTPlayerASource()); });
        Method<R>(e, n, "Procedure SetVTPlayerASource( iValue : string)",
                  [](R& r, C& c) { r.SetVTPlayerASource(c.String(0)); });
        Method<R>(e, n, "Function GetVTPlayerBSource : string",
                  [](R& r, C& c) { c.ReturnString(r.GetVTPlayerBSource()); });
        Method<R>(e, n, "Procedure SetVTPlayerBSource( iValue : string)",
                  [](R& r, C& c) { r.SetVTPlayerBSource(c.String(0)); });
        Method<R>(e, n, "Function GetVTMicSource : string",
                  [](R& r, C& c) { c.ReturnString(r.GetVTMicSource()); });
        Method<R>(e, n, "Procedure SetVTMicSource( iValue : string)",
                  [](R& r, C& c) { r.SetVTMicSource(c.String(0)); });
        // The data is converted from the script's string to ANSI bytes before it is sent, as the
        // remote takes a byte array. The cast keeps the low eight bits of the command code: 257
        // would become 1.
        Method<R>(e, n, "Procedure SendCommand( iCommand : byte; iData : RawByteString)",
                  [](R& r, C& c) { r.SendCommand(quint8(c.Int(0)), StringToAnsi(c.String(1))); });
        Method<R>(e, n, "Function GetFader( iSourceName : string) : byte",
                  [](R& r, C& c) { c.ReturnInt(r.GetFader(c.String(0))); });
        Method<R>(e, n, "Function GetAllSources : IStrings",
                  [](R& r, C& c) { c.ReturnObject(ToScript(ToStrings(r.GetAllSources()))); });
        // The level is a signed byte, and the cast does not clamp: a 200 in the argument would
        // become -56.
        Method<R>(e, n, "Procedure SetFaderInputGain( iSourceName : string; iLevel : ShortInt)",
                  [](R& r, C& c) { r.SetFaderInputGain(c.String(0), qint8(c.Int(1))); });
        // The level is narrowed as for the input gain. The fade time keeps its low 16 bits, so
        // 65535 is the longest time that can be passed and 65536 would become 0.
        Method<R>(e, n, "Procedure SetFaderLevel( iSourceName : string; iLevel : ShortInt; iFadeTime : word)",
                  [](R& r, C& c) { r.SetFaderLevel(c.String(0), qint8(c.Int(1)), quint16(c.Int(2))); });
        Method<R>(e, n, "Procedure SetPrelisten1On( iSourceName : string)",
                  [](R& r, C& c) { r.SetPrelisten1On(c.String(0)); });
        Method<R>(e, n, "Procedure SetPrelisten1Off( iSourceName : string)",
                  [](R& r, C& c) { r.SetPrelisten1Off(c.String(0)); });
        Method<R>(e, n, "Procedure SetGPI( iNumber, iValue : byte)",
                  [](R& r, C& c) { r.SetGPI(int(c.Int(0)), quint8(c.Int(1))); });
        Method<R>(e, n, "Procedure SetFaderStart( iSourceName : string; iStatus : byte)",
                  [](R& r, C& c) { r.SetFaderStart(c.String(0), quint8(c.Int(1))); });
        // Has no result for the script; the status itself is read with GetFaderStatus. The same
        // split holds for FetchFaderLevel and GetFaderLevel.
        Method<R>(e, n, "Procedure FetchFaderStatus( iSourceName : string)",
                  [](R& r, C& c) { r.FetchFaderStatus(c.String(0)); });
        Method<R>(e, n, "Function GetFaderStatus( iSourceName : string) : byte",
                  [](R& r, C& c) { c.ReturnInt(r.GetFaderStatus(c.String(0))); });
        Method<R>(e, n, "Procedure FetchFaderLevel( iSourceName : string)",
                  [](R& r, C& c) { r.FetchFaderLevel(c.String(0)); });
        // The signed byte is widened with its sign, so a level of -56 reaches the script as -56
        // and not as 200.
        Method<R>(e, n, "Function GetFaderLevel( iSourceName : string) : ShortInt",
                  [](R& r, C& c) { c.ReturnInt(r.GetFaderLevel(c.String(0))); });

        using S = ISerialSASRemote;
        // Names ISASRemote as its parent, which is why that interface is registered first. Only
        // what is specific to the line is declared here; the console's methods come from the
        // parent.
        Interface<S>(e, "ISerialSASRemote", "{5AFDB5EA-3A10-44D3-BD85-CF196BE14FF0}", n);
        Method<S>(e, "ISerialSASRemote", "Function GetPort : string",
                  [](S& r, C& c) { c.ReturnString(r.GetPort()); });
        Method<S>(e, "ISerialSASRemote", "Procedure SetPort( iValue : string)",
                  [](S& r, C& c) { r.SetPort(c.String(0)); });
        using P = IIPSASRemote;
        Interface<P>(e, "IIPSASRemote", "{9ED31702-B9B4-4EFE-A4D9-A64189F703C4}", n);
        Method<P>(e, "IIPSASRemote", "Function GetHost : string",
                  [](P& r, C& c) { c.ReturnString(r.GetHost()); });
        Method<P>(e, "IIPSASRemote", "Procedure SetHost( iValue : string)",
                  [](P& r, C& c) { r.SetHost(c.String(0)); });
        // The port is an integer here but a string on ISerialSASRemote, so the two GetPort and
        // SetPort pairs are not interchangeable and stay out of the common parent.
        Method<P>(e, "IIPSASRemote", "Function GetPort : integer",
                  [](P& r, C& c) { c.ReturnInt(r.GetPort()); });
        Method<P>(e, "IIPSASRemote", "Procedure SetPort( iValue : integer)",
                  [](P& r, C& c) { r.SetPort(qint32(c.Int(0))); });
    }

    // Interfaces are registered from the base down, each after the parent it names: ISASAction,
    // ISASSourceAction, ISASSourceLevelAction, then ISASSetFaderLevelAction. Keep this order when
    // adding one.
    static void DeclareActions(TScriptEngine& e) {
        // Has no methods of its own; it is the common parent of the source actions and the GPI
        // actions.
        Interface<ISASAction>(e, "ISASAction", "{5C225645-D3C2-4422-864C-DAA76AA13AA7}", "IRemoteAction");
        using A = ISASSourceAction;
        Interface<A>(e, "ISASSourceAction", "{FA56E612-4453-4B89-8EA4-DB54CC32DAE0}", "ISASAction");
        Method<A>(e, "ISASSourceAction", "Function GetSourceName : string",
                  [](A& a, C& c) { c.ReturnString(a.GetSourceName()); });
        Method<A>(e, "ISASSourceAction", "Procedure SetSourceName( iValue : string)",
                  [](A& a, C& c) { a.SetSourceName(c.String(0)); });
        using L = ISASSourceLevelAction;
        Interface<L>(e, "ISASSourceLevelAction", "{99BA79EA-ACC0-4B8F-8289-935B451B178B}",
                     "ISASSourceAction");
        Method<L>(e, "ISASSourceLevelAction", "Function GetLevel : integer",
                  [](L& a, C& c) { c.ReturnInt(a.GetLevel()); });
        // The level is an integer on the action, wider than the signed byte that the remote's
        // SetFaderLevel and SetFaderInputGain take.
        Method<L>(e, "ISASSourceLevelAction", "Procedure SetLevel( iValue : integer)",
                  [](L& a, C& c) { a.SetLevel(qint32(c.Int(0))); });
        using F = ISASSetFaderLevelAction;
        Interface<F>(e, "ISASSetFaderLevelAction", "{3E1C192C-35CF-4ECD-987E-60CDA3F5B1BB}",
                     "ISASSourceLevelAction");
        Method<F>(e, "ISASSetFaderLevelAction", "Function GetFadeTime : integer",
                  [](F& a, C& c) { c.ReturnInt(a.GetFadeTime()); });
        Method<F>(e, "ISASSetFaderLevelAction", "Procedure SetFadeTime( iValue : integer)",
                  [](F& a, C& c) { a.SetFadeTime(qint32(c.Int(0))); });
        // Adds no methods, since source name and level are inherited. It is registered all the
        // same, so that a script can tell this action from the fader level action, which has the
        // same parent.
        Interface<ISASSetFaderInputGainAction>(e, "ISASSetFaderInputGainAction",
                                               "{6F0928BD-3CC8-4C51-AA68-9736D4AB8B76}",
                                               "ISASSourceLevelAction");
        // On and off are separate interfaces without a state property: the kind of action is
        // itself the state. The fader start and GPI actions below follow the same pattern.
        Interface<ISASSetPFLOnAction>(e, "ISASSetPFLOnAction", "{F251BBB8-DFCB-4BFF-B8A1-FF56D31302BD}",
                                      "ISASSourceAction");
        Interface<ISASSetPFLOffAction>(e, "ISASSetPFLOffAction", "{515BA2A4-5EAB-43E1-8BC2-69F1E74C778A}",
                                       "ISASSourceAction");
        Interface<ISASSetFaderStartOnAction>(e, "ISASSetFaderStartOnAction",
                                             "{975E7EA8-95B5-4747-8AD1-7D3B1E548D5B}", "ISASSourceAction");
        Interface<ISASSetFaderStartOffAction>(e, "ISASSetFaderStartOffAction",
                                              "{96259C73-EFA5-4A5F-9330-4103A858D9BE}", "ISASSourceAction");
        using G = ISASSetGPIAction;
        // Holds the number for both GPI actions, so the on and off interfaces below need only name
        // it as their parent.
        Interface<G>(e, "ISASSetGPIAction", "{4BDF7DC2-FE1B-4E49-8F7A-F283E4C5C301}", "ISASAction");
        Method<G>(e, "ISASSetGPIAction", "Function GetNumber : integer",
                  [](G& a, C& c) { c.ReturnInt(a.GetNumber()); });
        Method<G>(e, "ISASSetGPIAction", "Procedure SetNumber( iValue : integer)",
                  [](G& a, C& c) { a.SetNumber(qint32(c.Int(0))); });
        Interface<ISASSetGPIOnAction>(e, "ISASSetGPIOnAction", "{8A1F1200-B24F-4D2A-B944-37444C26228C}",
                                      "ISASSetGPIAction");
        Interface<ISASSetGPIOffAction>(e, "ISASSetGPIOffAction", "{782935AE-1156-40A3-A299-762217473B91}",
                                       "ISASSetGPIAction");
    }

    // Declare walks this table to create one script constant per entry; it may stand below its use
    // because member function bodies see the whole class. The size is deduced, so a new code needs
    // just one line here. A code left out has no name in scripts, though SendCommand still accepts
    // its number.
    static constexpr std::pair<const char*, quint8> cCommands[] = {
        {"SAS_GET_DEVSTATUS", SAS_GET_DEVSTATUS},
        {"SAS_DEVSTATUS", SAS_DEVSTATUS},
        {"SAS_GET_FADERSTATUS", SAS_GET_FADERSTATUS},
        {"SAS_FADERSTATUS", SAS_FADERSTATUS},
        {"SAS_GET_SAS_INPUTROUTING", SAS_GET_SAS_INPUTROUTING},
        {"SAS_INPUTROUTING", SAS_INPUTROUTING},
        {"SAS_SELECT_SOURCE", SAS_SELECT_SOURCE},
        {"SAS_SOURCE_SELECTED", SAS_SOURCE_SELECTED},
        {"SAS_DESELECT_SOURCE", SAS_DESELECT_SOURCE},
        {"SAS_SOURCE_DESELECTED", SAS_SOURCE_DESELECTED},
        {"SAS_SET_FADER_INPUT_GAIN", SAS_SET_FADER_INPUT_GAIN},
        {"SAS_BUTTON_PUSHED", SAS_BUTTON_PUSHED},
        {"SAS_BUTTON_RELEASED", SAS_BUTTON_RELEASED},
        {"SAS_SET_FADER_LEVEL", SAS_SET_FADER_LEVEL},
        {"SAS_SET_SAS_INPUTROUTING", SAS_SET_SAS_INPUTROUTING},
        {"SAS_SET_DISPLAY", SAS_SET_DISPLAY},
        {"SAS_SET_FADER_DISPLAY_1", SAS_SET_FADER_DISPLAY_1},
        {"SAS_SET_FADER_DISPLAY_2", SAS_SET_FADER_DISPLAY_2},
        {"SAS_SET_BUTTONTEXT", SAS_SET_BUTTONTEXT},
        {"SAS_SET_BUTTONLIGHT", SAS_SET_BUTTONLIGHT},
        {"SAS_SET_FADER_READY", SAS_SET_FADER_READY},
        {"SAS_SET_PRELISTEN1_ON", SAS_SET_PRELISTEN1_ON},
        {"SAS_SET_PRELISTEN1_OFF", SAS_SET_PRELISTEN1_OFF},
        {"SAS_CHANNEL_BUTTON_PUSHED", SAS_CHANNEL_BUTTON_PUSHED},
        {"SAS_SET_CHANNEL_BUTTONLIGHT", SAS_SET_CHANNEL_BUTTONLIGHT},
        {"SAS_SET_CHANNEL_BUTTONTEXT", SAS_SET_CHANNEL_BUTTONTEXT},
        {"SAS_STOP_PLAYTIME", SAS_STOP_PLAYTIME},
        {"SAS_START_PLAYTIME", SAS_START_PLAYTIME},
        {"SAS_GET_FADER_LEVEL", SAS_GET_FADER_LEVEL},
        {"SAS_FADER_LEVEL", SAS_FADER_LEVEL},
        {"SAS_RESET_FADER_READY", SAS_RESET_FADER_READY},
        {"SAS_SET_GPI", SAS_SET_GPI},
        {"SAS_GPI_EVENT", SAS_GPI_EVENT},
        {"SAS_SET_PROTOCOL", SAS_SET_PROTOCOL},
        {"SAS_SOURCE_STATUS", SAS_SOURCE_STATUS},
        {"SAS_NEXT_SOURCE", SAS_NEXT_SOURCE},
        {"SAS_SET_NEXT_BUTTONLIGHT", SAS_SET_NEXT_BUTTONLIGHT},
        {"SAS_ACCESS_FADER", SAS_ACCESS_FADER},
        {"SAS_SET_FADER_AUX_MODE", SAS_SET_FADER_AUX_MODE},
        {"SAS_DESKSTATUS", SAS_DESKSTATUS},
        {"SAS_SET_ZI", SAS_SET_ZI},
        {"SAS_GET_FADER_INPUT_GAIN", SAS_GET_FADER_INPUT_GAIN},
        {"SAS_FADER_INPUT_GAIN", SAS_FADER_INPUT_GAIN},
        {"SAS_SET_FADER_START", SAS_SET_FADER_START},
        {"SAS_SET_NEXT_TEXT", SAS_SET_NEXT_TEXT},
        {"SAS_SET_PRELISTEN2_ON", SAS_SET_PRELISTEN2_ON},
        {"SAS_SET_PRELISTEN2_OFF", SAS_SET_PRELISTEN2_OFF},
        {"SAS_GET_FADER_LEVEL_MANUAL", SAS_GET_FADER_LEVEL_MANUAL},
        {"SAS_FADER_LEVEL_MANUAL", SAS_FADER_LEVEL_MANUAL},
        {"SAS_INIT_DOWNLOAD", SAS_INIT_DOWNLOAD},
        {"SAS_NEED_DOWNLOAD", SAS_NEED_DOWNLOAD},
        {"SAS_START_DOWNLOAD", SAS_START_DOWNLOAD},
        {"SAS_ERROR_DOWNLOAD", SAS_ERROR_DOWNLOAD},
        {"SAS_PROGRAM_STARTED", SAS_PROGRAM_STARTED},
        {"SAS_SEND_SES_STATUS", SAS_SEND_SES_STATUS},
        {"SAS_REQUEST_SES_STATUS", SAS_REQUEST_SES_STATUS},
        {"SAS_RESET", SAS_RESET},
        {"SAS_SET_OUTPUT_KS", SAS_SET_OUTPUT_KS},
        {"SAS_OUTPUT_KS", SAS_OUTPUT_KS}};
};

} // namespace

// Each script gets an import object of its own, and ownership passes to the script with the unique
// pointer.
void TSASScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TSASScriptImport>());
}

// The declaration of SASRemote returns an ISASRemote, a type that comes from the import added in
// OnCreate, so that import has to be in place when the script is compiled.
void TSASScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    ScriptMethodAdder<TSASScriptPlugin>(iScript)(
        "function SASRemote(iIndex: integer): ISASRemote;", [](TSASScriptPlugin& iSelf, C& ioCall) {
            // The list is read anew on each call, so an index follows the current order: once the
            // first of two SAS remotes is removed, SASRemote(0) gives the former second one. A
            // script that needs one particular remote should keep the object and not the index.
            const std::vector<ISASRemotePtr> remotes = SASRemotes(iSelf.GetInstance());
            const qint64 index = ioCall.Int(0);
            // The test is made on the 64-bit value before the cast to an unsigned index. Otherwise
            // -1 would turn into a huge index, and a value cut to 32 bits could pass as valid, as
            // 4294967296 would become 0. With two remotes, 0 and 1 are accepted and 2 raises.
            if (index < 0 || index >= qint64(remotes.size()))
                throw Exception(QStringLiteral("No such remote (%1).").arg(index));
            ioCall.ReturnObject(ToScript(remotes[std::size_t(index)]));
        });
}

// Handlers are optional: DoProcessMessage tests IsBound before it uses one. Each compilation
// assigns all five again, so no handler is kept from an earlier run of this method.
void TSASNotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    fOnSASCommand = iScript->GetProcMethod("ONSASCOMMAND");
    fOnSASPFLOn = iScript->GetProcMethod("ONSASPFLON");
    fOnSASPFLOff = iScript->GetProcMethod("ONSASPFLOFF");
    fOnSASGPIOn = iScript->GetProcMethod("ONSASGPION");
    fOnSASGPIOff = iScript->GetProcMethod("ONSASGPIOFF");
}

// Only hands on to the base class; the choice and call of a handler are in DoProcessMessage.
void TSASNotificationScriptPlugin::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::ProcessMessage(iMessage);
}

// Works in two stages: the message type selects a handler and, for the events with one argument,
// its value; then the sender is looked up and the call is made. A message type that is not listed
// leaves proc null and ends the method without a call.
void TSASNotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    const TScriptProcMethod* proc = nullptr;
    TScriptValue value;
    if (type == QLatin1String("SAS_COMMAND")) {
        // No value is prepared here, because this event has two arguments, which are built at the
        // call below.
        proc = &fOnSASCommand;
    } else if (type == QLatin1String("SAS_PRELISTEN1_ON") || type == QLatin1String("SAS_PRELISTEN1_OFF")) {
        // Both types are already matched in full, so the ending is enough to tell them apart:
        // "SAS_PRELISTEN1_OFF" does not end in "ON".
        proc = type.endsWith(QLatin1String("ON")) ? &fOnSASPFLOn : &fOnSASPFLOff;
        // A message without data still reaches the handler, with an empty source name.
        value =
            TScriptValue::String(iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toString() : QString());
    } else if (type == QLatin1String("SAS_GPI_ON") || type == QLatin1String("SAS_GPI_OFF")) {
        proc = type.endsWith(QLatin1String("ON")) ? &fOnSASGPIOn : &fOnSASGPIOff;
        // GPI numbers start at 1, so the 0 used for a message without data cannot be mistaken for
        // a real input.
        value = TScriptValue::Int(iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toLongLong() : 0);
    }
    // Leaves before the remotes are searched, so messages without a handler in this script cost no
    // walk over the list.
    if (!proc || !proc->IsBound())
        return;
    // Stays null when no SAS remote in the list has the sender's ID, for instance because it has
    // been removed since. The handler is called even then, so the event is not lost.
    ISASRemotePtr sender;
    for (const ISASRemotePtr& remote : SASRemotes(fInstance))
        if (remote->GetObjectID() == iMessage->GetSender())
            sender = remote;
    TScriptValue remote = TScriptValue::Object(ToScript(sender));
    // proc points at one of the members, so comparing addresses identifies the event without
    // testing the type string again. Code and data each have their own fallback: a message with
    // the code alone gives the handler an empty string as data.
    if (proc == &fOnSASCommand) {
        proc->Call({remote,
                    TScriptValue::Int(iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toLongLong() : 0),
                    TScriptValue::String(iMessage->GetDataCount() > 1 ? iMessage->GetData(1).toString()
                                                                      : QString())});
        return;
    }
    // value was set in the same branch as proc, so its type fits the handler: a string for the PFL
    // events and an integer for the GPI events. A new event with one argument has to set both
    // together.
    proc->Call({remote, value});
}
