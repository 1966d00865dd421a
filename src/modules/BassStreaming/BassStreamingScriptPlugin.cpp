/*
 * Makes the encoder, its connection list and its connections usable from scripts. OnCreate adds
 * two imports to a script: one declares the enum types and constants, the other the interfaces
 * with a handler for each method. OnCompile adds the function Encoder, through which a script gets
 * hold of the encoder and, by GetConnections, of its connections. A handler takes the C++ object
 * from the call's fSelf, converts the arguments by position, calls the C++ method and puts a
 * result, if there is one, back into the call.
 */
#include "modules/BassStreaming/BassStreamingScriptPlugin.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"
#include "modules/BassStreaming/EncoderActions.h"
#include "modules/BassStreaming/EncoderConnectionInterfaces.h"
#include "Platform/Script/ScriptEngine.h"

#include <QUuid>

namespace {

// A stable identifier of an interface, made from its name.
QString GuidOf(const char* iName) {
    // A version 5 UUID is computed from the namespace and the name alone, so a name gives the same
    // identifier in every run. Changing this namespace changes the identifiers of all interfaces
    // declared below; renaming an interface changes its own.
    static const QUuid cNamespace(QStringLiteral("{8b2f6c1e-5d3a-4f90-a7e4-1c9b0d2e6f35}"));
    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();
}

// Reads an argument as an enum value and throws when it is out of range. It relies on the enum's
// values running from 0 without gaps: with six values, 0 to 5 pass, while -1 and 6 throw. The test
// is made on the 64-bit number, before the cast, because a large number could otherwise be cut
// down to a valid value.
template <class E>
E EnumArgument(const TScriptCall& iCall, std::size_t iIndex) {
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCount<E>())
        throw EMessage(QStringLiteral("Invalid %1: %2").arg(EnumTypeOf(E{})->TypeName).arg(value));
    return E(value);
}

// The method declarations of the other import use these type names as plain text, so a type
// renamed here has to be renamed there as well.
class TBassStreamingTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        // Where a second name is given, it is that of the set type over the enum. The declarations
        // of GetAllowedAudioFormats and GetOptions, for example, use TBassStreamingFormats and
        // TEncoderOptions.
        DeclareEnum<TBassStreamingFormat>(ioEngine, "TBassStreamingFormats");
        DeclareEnum<TEncoderState>(ioEngine);
        DeclareEnum<TEncoderConnectionState>(ioEngine);
        DeclareEnum<TEncoderOption>(ioEngine, "TEncoderOptions");
        DeclareEnum<TEncoderDSPHook>(ioEngine);
        DeclareEnum<TBassStreamingMixer>(ioEngine);
        DeclareEnum<TEncoderInput>(ioEngine, "TEncoderInputs");
        // Plain numbers that scripts of older versions rely on; they are not the bits of the
        // sets they are named after.
        for (const auto& [name, value] :
             {std::pair{"DefaultEncoderOptions", 6}, std::pair{"AllBassStreamingFormats", 3},
              std::pair{"MicInputs", 3}, std::pair{"RecordInputs", 7}, std::pair{"MixerInputs", 3},
              std::pair{"MixerOutputs", 3}})
            ioEngine.AddIntConstant(QString::fromLatin1(name), value);
        // Scripts see only the names. The values taken from C++ constants follow those constants
        // when they change, while the two written as hex literals stay as they are.
        ioEngine.AddIntConstant(QStringLiteral("cdECGeneral"), cdEncoderConnectionSettings);
        ioEngine.AddIntConstant(QStringLiteral("cdECState"), cdEncoderConnectionState);
        ioEngine.AddIntConstant(QStringLiteral("cdECConnectionDetails"), 0x4004);
        ioEngine.AddIntConstant(QStringLiteral("cdECMetadata"), 0x8004);
        ioEngine.AddIntConstant(QStringLiteral("cdECListeners"), cdEncoderConnectionListeners);
    }
};

// Each interface that derives from another one declared here comes after its parent:
// IEncoderConnection, then IBassEncEncoderConnection, then IBaseShoutcastEncoderConnection and the
// two below it. Keep that order when adding one, since the parent is referred to by name.
class TBassStreamingInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        // The C++ interface appears in no parameter, so it cannot be deduced and each call has to
        // spell it out through operator(). The script name also feeds GuidOf, which ties the
        // identifier to it.
        const auto interface = [&]<class I>(const char* iName, const char* iParent) {
            ioEngine.AddInterface(QString::fromLatin1(iName), GuidOf(iName), QString::fromLatin1(iParent),
                                  ScriptSupports<I>());
        };
        // Pairs a declaration in script syntax with the handler that carries it out. The
        // declaration is only text to C++, so nothing here checks that the two agree: argument 0
        // in the handler is the first declared parameter, and the Return call has to suit the
        // declared result type.
        const auto method = [&](const char* iInterface, const char* iDeclaration, auto iHandler) {
            ioEngine.AddInterfaceMethod(QString::fromLatin1(iInterface), QString::fromLatin1(iDeclaration),
                                        iHandler);
        };

        interface.operator()<IEncoderConnection>("IEncoderConnection", "IConfigObject");
        method("IEncoderConnection", "Function GetCustomCaption : string", [](TScriptCall& ioCall) {
            ioCall.ReturnString(ScriptSelf<IEncoderConnection>(ioCall.fSelf)->GetCustomCaption());
        });
        method("IEncoderConnection", "Procedure SetCustomCaption( iValue : string)", [](TScriptCall& ioCall) {
            ScriptSelf<IEncoderConnection>(ioCall.fSelf)->SetCustomCaption(ioCall.String(0));
        });
        // A set travels between script and C++ as a string, which is why the result goes out
        // through ReturnString and the setter below reads its argument with String.
        method("IEncoderConnection", "Function GetRegions : TSetOfByte", [](TScriptCall& ioCall) {
            ioCall.ReturnString(ByteSetToScript(ScriptSelf<IEncoderConnection>(ioCall.fSelf)->GetRegions()));
        });
        method("IEncoderConnection", "Procedure SetRegions( iValue : TSetOfByte)", [](TScriptCall& ioCall) {
            ScriptSelf<IEncoderConnection>(ioCall.fSelf)->SetRegions(ByteSetFromScript(ioCall.String(0)));
        });
        // An enum result goes back as its ordinal, widened to the script's 64-bit integer.
        method("IEncoderConnection", "Function GetState : TEncoderConnectionState", [](TScriptCall& ioCall) {
            ioCall.ReturnInt(qint64(ScriptSelf<IEncoderConnection>(ioCall.fSelf)->GetState()));
        });
        method("IEncoderConnection", "Function GetListeners : integer", [](TScriptCall& ioCall) {
            ioCall.ReturnInt(ScriptSelf<IEncoderConnection>(ioCall.fSelf)->GetListeners());
        });
        method("IEncoderConnection", "Procedure SetStreamTitle( iTitle : string; iImmediately : boolean)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IEncoderConnection>(ioCall.fSelf)
                       ->SetStreamTitle(ioCall.String(0), ioCall.Bool(1));
               });
        // The region is declared as a byte, and the cast keeps the low eight bits: 3 stays 3,
        // while 256 would become 0.
        method("IEncoderConnection", "Procedure ItemStarted( iItem : IPlaylistItem; iRegion : byte)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IEncoderConnection>(ioCall.fSelf)
                       ->ItemStarted(FromScript<IPlaylistItem>(ioCall.Object(0)), quint8(ioCall.Int(1)));
               });

        interface.operator()<IEncoderConnectionList>("IEncoderConnectionList", "IConfigObjectList");
        // The index is tested at full width before it is narrowed to int. With three connections,
        // 0 to 2 are accepted and -1 or 3 throws; a number such as 4294967296 throws too, where
        // narrowing it first would have turned it into 0. On an empty list every index throws.
        method("IEncoderConnectionList", "Function GetItem( iIndex : integer) : IEncoderConnection",
               [](TScriptCall& ioCall) {
                   const auto list = ScriptSelf<IEncoderConnectionList>(ioCall.fSelf);
                   const qint64 index = ioCall.Int(0);
                   if (index < 0 || index >= list->GetCount())
                       throw EMessage(QStringLiteral("List index out of bounds (%1)").arg(index));
                   ioCall.ReturnObject(ToScript(list->GetItem(int(index))));
               });
        // The list offers SetStreamTitle and ItemStarted with the same parameters as a single
        // connection, so a script can address the list without looping over its items.
        method("IEncoderConnectionList", "Procedure SetStreamTitle( iTitle : string; iImmediately : boolean)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IEncoderConnectionList>(ioCall.fSelf)
                       ->SetStreamTitle(ioCall.String(0), ioCall.Bool(1));
               });
        method("IEncoderConnectionList", "Procedure ItemStarted( iItem : IPlaylistItem; iRegion : byte)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IEncoderConnectionList>(ioCall.fSelf)
                       ->ItemStarted(FromScript<IPlaylistItem>(ioCall.Object(0)), quint8(ioCall.Int(1)));
               });

        interface.operator()<IBassEncEncoderConnection>("IBassEncEncoderConnection", "IEncoderConnection");
        // Read-only for scripts: there is no matching setter among the declarations.
        method("IBassEncEncoderConnection", "Function GetAllowedAudioFormats : TBassStreamingFormats",
               [](TScriptCall& ioCall) {
                   ioCall.ReturnString(ScriptSetFromLowBits(
                       ScriptSelf<IBassEncEncoderConnection>(ioCall.fSelf)->GetAllowedAudioFormats().Bits()));
               });
        interface.operator()<IBaseShoutcastEncoderConnection>("IBaseShoutcastEncoderConnection",
                                                              "IBassEncEncoderConnection");
        method(
            "IBaseShoutcastEncoderConnection", "Function GetIncludeItemTypes : TPlaylistItemTypes",
            [](TScriptCall& ioCall) {
                ioCall.ReturnString(ScriptSetFromLowBits(
                    ScriptSelf<IBaseShoutcastEncoderConnection>(ioCall.fSelf)->GetIncludeItemTypes().Bits()));
            });
        // The argument replaces the whole set of item types. To add one type, a script reads the
        // current set, extends it and passes the result back.
        method("IBaseShoutcastEncoderConnection",
               "Procedure SetIncludeItemTypes( iValue : TPlaylistItemTypes)", [](TScriptCall& ioCall) {
                   ScriptSelf<IBaseShoutcastEncoderConnection>(ioCall.fSelf)
                       ->SetIncludeItemTypes(TPlaylistItemTypes::FromBits(
                           static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0)))));
               });
        // These three add no methods of their own. A script uses what they inherit: the Shoutcast
        // and Icecast connections have the item type filter, while the internal server connection
        // derives one level higher and does not.
        interface.operator()<IShoutcastEncoderConnection>("IShoutcastEncoderConnection",
                                                          "IBaseShoutcastEncoderConnection");
        interface.operator()<IIcecastEncoderConnection>("IIcecastEncoderConnection",
                                                        "IBaseShoutcastEncoderConnection");
        interface.operator()<IInternalServerEncoderConnection>("IInternalServerEncoderConnection",
                                                               "IBassEncEncoderConnection");

        // Derives straight from IEncoderConnection, so GetAllowedAudioFormats is not available on
        // it; the same holds for the local audio connection further down.
        interface.operator()<IAircheckEncoderConnection>("IAircheckEncoderConnection", "IEncoderConnection");
        method("IAircheckEncoderConnection", "Function GetDirectory : string", [](TScriptCall& ioCall) {
            ioCall.ReturnString(ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->GetDirectory());
        });
        method("IAircheckEncoderConnection", "Procedure SetDirectory( iValue : string)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->SetDirectory(ioCall.String(0));
               });
        method("IAircheckEncoderConnection", "Function GetFilenameFormat : string", [](TScriptCall& ioCall) {
            ioCall.ReturnString(ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->GetFilenameFormat());
        });
        method("IAircheckEncoderConnection", "Procedure SetFilenameFormat( iValue : string)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->SetFilenameFormat(ioCall.String(0));
               });
        method("IAircheckEncoderConnection", "Function GetSplitDuration : integer", [](TScriptCall& ioCall) {
            ioCall.ReturnInt(ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->GetSplitDuration());
        });
        // The number is handed on as it comes, without a range test or a change of unit; only its
        // width is cut to int.
        method("IAircheckEncoderConnection", "Procedure SetSplitDuration( iValue : integer)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IAircheckEncoderConnection>(ioCall.fSelf)->SetSplitDuration(int(ioCall.Int(0)));
               });

        interface.operator()<ILocalAudioEncoderConnection>("ILocalAudioEncoderConnection",
                                                           "IEncoderConnection");
        method("ILocalAudioEncoderConnection", "Function GetPlaybackDevice : string",
               [](TScriptCall& ioCall) {
                   ioCall.ReturnString(
                       ScriptSelf<ILocalAudioEncoderConnection>(ioCall.fSelf)->GetPlaybackDevice());
               });
        method(
            "ILocalAudioEncoderConnection", "Procedure SetPlaybackDevice( iValue : string)",
            [](TScriptCall& ioCall) {
                ScriptSelf<ILocalAudioEncoderConnection>(ioCall.fSelf)->SetPlaybackDevice(ioCall.String(0));
            });

        interface.operator()<IBassStreamingEncoder>("IBassStreamingEncoder", "IUpdateObject");
        using TGetter = int (IBassStreamingEncoder::*)();
        using TSetter = void (IBassStreamingEncoder::*)(int);
        // Declares a getter and a setter for each integer setting, so DuckLevel yields
        // GetDuckLevel and SetDuckLevel. The casts give all tuples one type, which a braced list
        // in a range-based for requires. Another setting can join the list if its two methods have
        // these signatures.
        for (const auto& [name, get, set] :
             {std::tuple{"Samplerate", TGetter(&IBassStreamingEncoder::GetSamplerate),
                         TSetter(&IBassStreamingEncoder::SetSamplerate)},
              std::tuple{"DuckLevel", TGetter(&IBassStreamingEncoder::GetDuckLevel),
                         TSetter(&IBassStreamingEncoder::SetDuckLevel)},
              std::tuple{"DuckSpeed", TGetter(&IBassStreamingEncoder::GetDuckSpeed),
                         TSetter(&IBassStreamingEncoder::SetDuckSpeed)},
              std::tuple{"HighPriorityFadeDuration",
                         TGetter(&IBassStreamingEncoder::GetHighPriorityFadeDuration),
                         TSetter(&IBassStreamingEncoder::SetHighPriorityFadeDuration)}}) {
            const QString field = QString::fromLatin1(name);
            // The method pointer is copied into the handler, because the handler is called long
            // after the loop and its tuples are gone. Capturing by reference would leave it
            // dangling.
            ioEngine.AddInterfaceMethod(
                QStringLiteral("IBassStreamingEncoder"),
                QStringLiteral("Function Get%1 : integer").arg(field), [getter = get](TScriptCall& ioCall) {
                    ioCall.ReturnInt((*ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf).*getter)());
                });
            ioEngine.AddInterfaceMethod(QStringLiteral("IBassStreamingEncoder"),
                                        QStringLiteral("Procedure Set%1( iValue : integer)").arg(field),
                                        [setter = set](TScriptCall& ioCall) {
                                            (*ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf).*
                                             setter)(int(ioCall.Int(0)));
                                        });
        }
        // The encoder keeps its inputs in an array indexed by the enum's ordinal, so a script's
        // number goes through EnumArgument before it is passed on as an input. The setter below
        // does the same.
        method("IBassStreamingEncoder", "Function GetInputEnabled( iInput : TEncoderInput) : boolean",
               [](TScriptCall& ioCall) {
                   ioCall.ReturnBool(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)
                                         ->GetInputEnabled(EnumArgument<TEncoderInput>(ioCall, 0)));
               });
        method("IBassStreamingEncoder",
               "Procedure SetInputEnabled( iInput : TEncoderInput; iValue : boolean)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)
                       ->SetInputEnabled(EnumArgument<TEncoderInput>(ioCall, 0), ioCall.Bool(1));
               });
        method("IBassStreamingEncoder", "Function GetLocalOutputEnabled : boolean", [](TScriptCall& ioCall) {
            ioCall.ReturnBool(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetLocalOutputEnabled());
        });
        method("IBassStreamingEncoder", "Procedure SetLocalOutputEnabled( iValue : boolean)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->SetLocalOutputEnabled(ioCall.Bool(0));
               });
        method("IBassStreamingEncoder", "Function GetOptions : TEncoderOptions", [](TScriptCall& ioCall) {
            ioCall.ReturnString(
                ScriptSetFromLowBits(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetOptions().Bits()));
        });
        // As with the item types, the set given replaces the old one entirely, and an option left
        // out of it is switched off.
        method("IBassStreamingEncoder", "Procedure SetOptions( iValue : TEncoderOptions)",
               [](TScriptCall& ioCall) {
                   ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)
                       ->SetOptions(TEncoderOptions::FromBits(
                           static_cast<TSetBits>(ScriptSetLowBits(ioCall.String(0)))));
               });
        method("IBassStreamingEncoder", "Function GetState : TEncoderState", [](TScriptCall& ioCall) {
            ioCall.ReturnInt(qint64(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetState()));
        });
        method("IBassStreamingEncoder", "Procedure Connect( iAsync : boolean)", [](TScriptCall& ioCall) {
            ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->Connect(ioCall.Bool(0));
        });
        method("IBassStreamingEncoder", "Procedure Disconnect",
               [](TScriptCall& ioCall) { ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->Disconnect(); });
        // The encoder returns the pointer to its own list, not a copy, so what a script does with
        // the list acts on the live connections.
        method("IBassStreamingEncoder", "Function GetConnections : IEncoderConnectionList",
               [](TScriptCall& ioCall) {
                   ioCall.ReturnObject(
                       ToScript(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetConnections()));
               });
        method(
            "IBassStreamingEncoder", "Function GetEffectiveChannelCount : integer", [](TScriptCall& ioCall) {
                ioCall.ReturnInt(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetEffectiveChannelCount());
            });
        method(
            "IBassStreamingEncoder", "Function GetEffectiveRegionCount : integer", [](TScriptCall& ioCall) {
                ioCall.ReturnInt(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetEffectiveRegionCount());
            });
        method("IBassStreamingEncoder", "Function GetListeners : integer", [](TScriptCall& ioCall) {
            ioCall.ReturnInt(ScriptSelf<IBassStreamingEncoder>(ioCall.fSelf)->GetListeners());
        });

        // The module's GetEncoder returns null before the module is initialized and after it is
        // finalized, and that pointer goes to ToScript as it is.
        interface.operator()<IBassStreamingModule>("IBassStreamingModule", "IModule");
        method(
            "IBassStreamingModule", "Function GetEncoder : IBassStreamingEncoder", [](TScriptCall& ioCall) {
                ioCall.ReturnObject(ToScript(ScriptSelf<IBassStreamingModule>(ioCall.fSelf)->GetEncoder()));
            });
        // The last two interfaces are declared by name, identifier and parent alone; a script gets
        // no methods for them beyond the inherited ones.
        interface.operator()<IEncoderSwitchInputAction>("IEncoderSwitchInputAction", "IAction");
        interface.operator()<IBassStreamingConfigPage>("IBassStreamingConfigPage", "IUNKNOWN");
    }
};

} // namespace

// The types are added ahead of the interfaces because the interface methods name them in their
// parameters and results, as SetInputEnabled does with TEncoderInput.
void TBassStreamingScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TBassStreamingTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TBassStreamingInterfacesImport>());
}

// Unlike the interface methods, this function belongs to the plugin itself, so its handler
// receives the plugin as iSelf and reaches the instance through it.
void TBassStreamingScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TBassStreamingScriptPlugin>(iScript);
    method("function Encoder: IBassStreamingEncoder;",
           [](TBassStreamingScriptPlugin& iSelf, TScriptCall& ioCall) {
               // The module is looked up when the script calls the function, not when it is
               // compiled, so each call gives the encoder the module holds at that moment.
               ioCall.fResult.fRef =
                   ToScript(FindModule<IBassStreamingModule>(iSelf.GetInstance(), true)->GetEncoder());
           });
}
