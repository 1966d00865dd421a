#include "modules/DBLite/DBLiteScriptPlugin.h"

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Access/DBConnection.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/LineBasedDBExporter.h"
#include "DB/Access/LineBasedDBImporter.h"
#include "DB/Actions/BaseDBAction.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/Backend/DBBackend.h"
#include "DB/Backend/SQLDBBackend.h"
#include "DB/Generation/DBPlaylistGenerator.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBTemplateItem.h"
#include "DB/Templates/DBTemplateItemMetadata.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/RegionContainerDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "Classes/Scripting/ScriptStream.h"
#include "Platform/Script/ScriptEngine.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <type_traits>
#include <utility>

namespace {

// ---- values between the script and the database objects -----------------------------------

template <class T>
struct TIsEnumSet : std::false_type {};
template <class E>
struct TIsEnumSet<TEnumSet<E>> : std::true_type {};

template <class T>
struct TIsShared : std::false_type {};
template <class I>
struct TIsShared<std::shared_ptr<I>> : std::true_type {
    using Interface = I;
};

// Argument iIndex of the call as the C++ type T; an enumeration value outside its type is
// refused rather than handed on. A stream is its device, which the call's argument keeps.
template <class T>
decltype(auto) Arg(const TScriptCall& iCall, std::size_t iIndex) {
    if constexpr (std::is_same_v<T, QIODevice>) {
        return ScriptStreamDevice(iCall.Object(iIndex));
    } else if constexpr (std::is_same_v<T, QString>) {
        return iCall.String(iIndex);
    } else if constexpr (std::is_same_v<T, bool>) {
        return iCall.Bool(iIndex);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(iCall.Float(iIndex));
    } else if constexpr (std::is_enum_v<T>) {
        const qint64 value = iCall.Int(iIndex);
        if (value < 0 || value >= EnumCount<T>())
            throw Exception(QStringLiteral("Invalid %1: %2").arg(EnumTypeOf(T{})->TypeName).arg(value));
        return T(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(iCall.Int(iIndex));
    } else if constexpr (TIsEnumSet<T>::value) {
        return T::FromBits(static_cast<TSetBits>(ScriptSetLowBits(iCall.String(iIndex))));
    } else {
        static_assert(TIsShared<T>::value, "no script form");
        using I = typename TIsShared<T>::Interface;
        T object = FromScript<I>(iCall.Object(iIndex));
        // The database's methods work on the objects they are given; only a progress
        // indicator, an upload document and the caller's permissions may be left out.
        constexpr bool cOptional = std::is_same_v<I, IProgressIndicator> ||
                                   std::is_same_v<I, IPersistentStorage> || std::is_same_v<I, IDBPermissions>;
        if constexpr (!cOptional) {
            if (!object)
                throw Exception(QStringLiteral("Argument %1 is nil or not of its interface").arg(iIndex + 1));
        }
        return object;
    }
}

// An object argument that may be nil.
template <class I>
std::shared_ptr<I> OptionalArg(const TScriptCall& iCall, std::size_t iIndex) {
    return FromScript<I>(iCall.Object(iIndex));
}

template <class T>
void Return(TScriptCall& ioCall, const T& iValue) {
    if constexpr (std::is_same_v<T, QString>) {
        ioCall.ReturnString(iValue);
    } else if constexpr (std::is_same_v<T, bool>) {
        ioCall.ReturnBool(iValue);
    } else if constexpr (std::is_floating_point_v<T>) {
        ioCall.ReturnFloat(iValue);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        ioCall.ReturnInt(static_cast<qint64>(iValue));
    } else if constexpr (TIsEnumSet<T>::value) {
        ioCall.ReturnString(ScriptSetFromLowBits(iValue.Bits()));
    } else {
        static_assert(TIsShared<T>::value, "no script form");
        ioCall.ReturnObject(ToScript(iValue));
    }
}

template <class I, class R, class... A, std::size_t... N>
void Invoke(TScriptCall& ioCall, R (I::*iMethod)(A...), std::index_sequence<N...>) {
    I& self = *ScriptSelf<I>(ioCall.fSelf);
    if constexpr (std::is_void_v<R>)
        (self.*iMethod)(Arg<std::decay_t<A>>(ioCall, N)...);
    else
        Return(ioCall, (self.*iMethod)(Arg<std::decay_t<A>>(ioCall, N)...));
}

// A script method that calls the object's own method with the script's arguments in order.
template <class I, class R, class... A>
TScriptNative Call(R (I::*iMethod)(A...)) {
    return [iMethod](TScriptCall& ioCall) { Invoke(ioCall, iMethod, std::index_sequence_for<A...>{}); };
}

template <class I>
I& Self(const TScriptCall& iCall) {
    return *ScriptSelf<I>(iCall.fSelf);
}

// The storage's file names and their item IDs, handed back in the two out parameters.
template <class I>
TScriptNative FilenamesForStorage() {
    return [](TScriptCall& ioCall) {
        IStringsPtr filenames;
        IStringsPtr ids;
        Self<I>(ioCall).GetFilenamesForStorage(ioCall.String(0), filenames, ids);
        ioCall.fArgs.at(1).fRef = ToScript(filenames);
        ioCall.fArgs.at(2).fRef = ToScript(ids);
    };
}

// The status flags are declared to scripts fixed start, infinite, overflow; the system keeps
// overflow before infinite. The two middle bits change places on the way.
TSetBits SwapStatusFlagBits(TSetBits iBits) {
    const TSetBits second = (iBits >> 1) & 1U;
    const TSetBits third = (iBits >> 2) & 1U;
    return (iBits & ~TSetBits{6}) | (second << 2) | (third << 1);
}

// ---- the declarations ------------------------------------------------------------------------

class TDeclarer {
public:
    TDeclarer(TScriptEngine& ioEngine, QStringList& ioRefused) : fEngine(ioEngine), fRefused(ioRefused) {}

    template <class I>
    void Interface(const char* iName, const char* iParent, const char* iGuid) {
        Interface(iName, iParent, iGuid, ScriptSupports<I>());
    }
    void Interface(const char* iName, const char* iParent, const char* iGuid, TScriptSupports iSupports) {
        fInterface = QString::fromLatin1(iName);
        const QString parent = qstrcmp(iParent, "IUnknown") == 0 ? QString() : QString::fromLatin1(iParent);
        if (!fEngine.AddInterface(fInterface, QString::fromLatin1(iGuid), parent, std::move(iSupports)))
            fRefused << fInterface;
    }
    // A method of the interface declared last.
    void operator()(const char* iDeclaration, TScriptNative iCode) {
        if (!fEngine.AddInterfaceMethod(fInterface, QString::fromLatin1(iDeclaration), std::move(iCode)))
            fRefused << fInterface + QLatin1Char('.') + QString::fromLatin1(iDeclaration);
    }
    void Type(const QString& iDeclaration) {
        if (!fEngine.AddType(iDeclaration))
            fRefused << iDeclaration;
    }
    void Int(const char* iName, qint64 iValue) {
        if (!fEngine.AddIntConstant(QString::fromLatin1(iName), iValue))
            fRefused << QString::fromLatin1(iName);
    }
    // An enumeration by its value names, the first ordinal 0, and its set type when named.
    void Enum(const char* iName, const char* iSetName, std::initializer_list<const char*> iValues) {
        Type(QString::fromLatin1(iName) + QStringLiteral(" = 0..%1").arg(iValues.size() - 1));
        qint64 ordinal = 0;
        for (const char* value : iValues)
            Int(value, ordinal++);
        if (iSetName)
            Set(iSetName, iName);
    }
    void Set(const char* iName, const char* iOf) {
        Type(QString::fromLatin1(iName) + QStringLiteral(" = set of ") + QString::fromLatin1(iOf));
    }

private:
    TScriptEngine& fEngine;
    QStringList& fRefused;
    QString fInterface;
};

void DeclareTemplates(TDeclarer& d) {
    TDeclarer& m = d;
    using T = IDBTemplateItem;
    d.Interface<IDBTemplateItem>("IDBTemplateItem", "IPersistentListItem",
                                 "{2B5A493D-54D3-4D13-A8DB-E6734665DC85}");
    m("Function GetCapabilities : TDBTemplateItemCapabilities", Call(&T::GetCapabilities));
    m("Function GetTiming : TTiming", Call(&T::GetTiming));
    m("Procedure SetTiming( iValue : TTiming)", Call(&T::SetTiming));
    m("Function GetFixTime : TDateTime", Call(&T::GetFixTime));
    m("Procedure SetFixTime( iValue : TDateTime)", Call(&T::SetFixTime));
    m("Function GetFixTimeFrame : integer", Call(&T::GetFixTimeFrame));
    m("Procedure SetFixTimeFrame( iValue : integer)", Call(&T::SetFixTimeFrame));
    m("Function GetDuration : TTimeValue", Call(&T::GetDuration));
    m("Procedure SetDuration( iValue : TTimeValue)", Call(&T::SetDuration));
    m("Function GetInfinite : boolean", Call(&T::GetInfinite));
    m("Procedure SetInfinite( iValue : boolean)", Call(&T::SetInfinite));
    m("Function GetOpener : string", Call(&T::GetOpener));
    m("Procedure SetOpener( iValue : string)", Call(&T::SetOpener));
    m("Function GetCloser : string", Call(&T::GetCloser));
    m("Procedure SetCloser( iValue : string)", Call(&T::SetCloser));
    m("Function GetOptions : TDBTemplateItemOptions", Call(&T::GetOptions));
    m("Procedure SetOptions( iValue : TDBTemplateItemOptions)", Call(&T::SetOptions));
    m("Function GetHourRestrictions : string", Call(&T::GetHourRestrictions));
    m("Procedure SetHourRestrictions( iValue : string)", Call(&T::SetHourRestrictions));

    d.Interface<ISpecificDBTemplateItem>("ISpecificDBTemplateItem", "IDBTemplateItem",
                                         "{687210A9-C4EF-4289-AD4C-C34ACF9124A2}");
    m("Function GetItem : string", Call(&ISpecificDBTemplateItem::GetItem));
    m("Procedure SetItem( iValue : string)", Call(&ISpecificDBTemplateItem::SetItem));

    using R = IBaseRandomDBTemplateItem;
    d.Interface<R>("IBaseRandomDBTemplateItem", "IDBTemplateItem", "{187C21EF-0364-4DBC-BED7-12AB6F52940E}");
    m("Function GetFolder : string", Call(&R::GetFolder));
    m("Procedure SetFolder( iValue : string)", Call(&R::SetFolder));
    m("Function GetItemType : TPlaylistItemType", Call(&R::GetItemType));
    m("Procedure SetItemType( iValue : TPlaylistItemType)", Call(&R::SetItemType));
    m("Function GetAttributes : IStrings", Call(&R::GetAttributes));
    d.Interface<IRandomDBTemplateItem>("IRandomDBTemplateItem", "IBaseRandomDBTemplateItem",
                                       "{D62C99A5-C504-4F49-A4D9-8286CCDDBF5F}");
    d.Interface<IRandomFillDBTemplateItem>("IRandomFillDBTemplateItem", "IBaseRandomDBTemplateItem",
                                           "{4E9C2D5A-8985-4D43-A8FF-5E2E158A3F66}");

    using S = ISubPlaylistDBTemplateItem;
    d.Interface<S>("ISubPlaylistDBTemplateItem", "IDBTemplateItem", "{489FD56C-491B-4296-A73B-8A143D9A8814}");
    m("Function GetSubPlaylist : integer", Call(&S::GetSubPlaylist));
    m("Procedure SetSubPlaylist( iValue : integer)", Call(&S::SetSubPlaylist));
    using SC = ISubPlaylistContainerDBTemplateItem;
    d.Interface<SC>("ISubPlaylistContainerDBTemplateItem", "ISubPlaylistDBTemplateItem",
                    "{440AEC9E-D5F3-4A12-BD83-ECE89318A497}");
    m("Function GetTitle : string", Call(&SC::GetTitle));
    m("Procedure SetTitle( iValue : string)", Call(&SC::SetTitle));
    m("Function GetArtist : string", Call(&SC::GetArtist));
    m("Procedure SetArtist( iValue : string)", Call(&SC::SetArtist));
    m("Function GetItemType : TPlaylistItemType", Call(&SC::GetItemType));
    m("Procedure SetItemType( iValue : TPlaylistItemType)", Call(&SC::SetItemType));
    d.Interface<INextFromSubPlaylistDBTemplateItem>("INextFromSubPlaylistDBTemplateItem",
                                                    "ISubPlaylistDBTemplateItem",
                                                    "{A3348881-A712-4AD2-954A-1673CD6D6125}");
    d.Interface<IAllFromSubPlaylistDBTemplateItem>("IAllFromSubPlaylistDBTemplateItem",
                                                   "ISubPlaylistDBTemplateItem",
                                                   "{D7344281-EBA5-4A4D-B2B9-5CFB1DE05BAA}");

    using RC = IRegionContainerDBTemplateItem;
    d.Interface<RC>("IRegionContainerDBTemplateItem", "IDBTemplateItem",
                    "{A53CD70A-5381-45AB-96FF-F9BEA074E328}");
    m("Function GetSubPlaylist( iRegion : byte) : integer", Call(&RC::GetSubPlaylist));
    m("Procedure SetSubPlaylist( iRegion : byte; iValue : integer)", Call(&RC::SetSubPlaylist));
    m("Function GetTitle : string", Call(&RC::GetTitle));
    m("Procedure SetTitle( iValue : string)", Call(&RC::SetTitle));
    m("Function GetArtist : string", Call(&RC::GetArtist));
    m("Procedure SetArtist( iValue : string)", Call(&RC::SetArtist));
    m("Function GetItemType : TPlaylistItemType", Call(&RC::GetItemType));
    m("Procedure SetItemType( iValue : TPlaylistItemType)", Call(&RC::SetItemType));
    m("Function GetAutoFillMethod : TAutoFillMethod", Call(&RC::GetAutoFillMethod));
    m("Procedure SetAutoFillMethod( iValue : TAutoFillMethod)", Call(&RC::SetAutoFillMethod));

    d.Interface<IMusicDBTemplateItem>("IMusicDBTemplateItem", "IDBTemplateItem",
                                      "{5DAB8D86-672A-48FE-A53E-03AF62531A49}");
    d.Interface<IMusicOneSongDBTemplateItem>("IMusicOneSongDBTemplateItem", "IMusicDBTemplateItem",
                                             "{18B3AD16-EE2C-47D5-A280-A0D193D8564B}");
    d.Interface<IMusicFillDBTemplateItem>("IMusicFillDBTemplateItem", "IMusicDBTemplateItem",
                                          "{4C07A023-A537-485F-AD95-C16D0E65BC5E}");
    d.Interface<IMusicBlockDBTemplateItem>("IMusicBlockDBTemplateItem", "IMusicDBTemplateItem",
                                           "{3A1CB561-6F02-4E37-AE18-23E042EA3857}");
    d.Interface<IBaseDummyDBTemplateItem>("IBaseDummyDBTemplateItem", "IDBTemplateItem",
                                          "{DCF4C919-E78F-4ECC-8AFE-CFDE33B3F259}");
    d.Interface<IDummyDBTemplateItem>("IDummyDBTemplateItem", "IBaseDummyDBTemplateItem",
                                      "{2FE35BF3-3CFD-42CD-A990-C656D8189F90}");
    d.Interface<IStartOfHourDBTemplateItem>("IStartOfHourDBTemplateItem", "IBaseDummyDBTemplateItem",
                                            "{A254A81E-A2CC-4021-B94C-913014843C2E}");
    d.Interface<IEndOfHourDBTemplateItem>("IEndOfHourDBTemplateItem", "IBaseDummyDBTemplateItem",
                                          "{8E50AF66-2AEE-466B-A3D9-4227538FEB49}");

    using MD = IDBTemplateItemMetadata;
    d.Interface<MD>("IDBTemplateItemMetadata", "IPersistentListItem",
                    "{FAB6C1DA-4244-4921-817A-B13F772DE9E8}");
    m("Function GetCalculatedDuration( iType : TDBTemplateItemDurationType) : TTimeValue",
      Call(&MD::GetCalculatedDuration));
    m("Procedure SetCalculatedDuration( iType : TDBTemplateItemDurationType; iValue : TTimeValue)",
      Call(&MD::SetCalculatedDuration));
    m("Function GetStatusFlags : TDBTemplateItemStatusFlags", [](TScriptCall& c) {
        c.ReturnString(ScriptSetFromLowBits(SwapStatusFlagBits(Self<MD>(c).GetStatusFlags().Bits())));
    });
    m("Procedure SetStatusFlags( iValue : TDBTemplateItemStatusFlags)", [](TScriptCall& c) {
        Self<MD>(c).SetStatusFlags(TDBTemplateItemStatusFlags::FromBits(
            SwapStatusFlagBits(static_cast<TSetBits>(ScriptSetLowBits(c.String(0))))));
    });

    using HT = IDBTemplate;
    d.Interface<HT>("IDBTemplate", "IPersistentList", "{B97B4DA1-FC7E-4408-B02E-88FACDBC4B23}");
    m("Function GetID : string", Call(&HT::GetID));
    m("Procedure SetID( iValue : string)", Call(&HT::SetID));
    m("Function GetName : string", Call(&HT::GetName));
    m("Procedure SetName( iValue : string)", Call(&HT::SetName));
    m("Function GetDescription : string", Call(&HT::GetDescription));
    m("Procedure SetDescription( iValue : string)", Call(&HT::SetDescription));
    m("Function GetItem( iIndex : Integer) : IDBTemplateItem", Call(&HT::GetItem));
    m("Function GetMetadata( iIndex : integer) : IDBTemplateItemMetadata", Call(&HT::GetMetadata));

    d.Interface<IDBMusicBlockConfigItem>("IDBMusicBlockConfigItem", "IPersistentListItem",
                                         "{1E7B59BE-AA7B-4DE5-842B-F305C462C62D}");
    m("Function GetAttributes : IStrings", Call(&IDBMusicBlockConfigItem::GetAttributes));
    d.Interface<IDBMusicBlockConfig>("IDBMusicBlockConfig", "IPersistentList",
                                     "{5A697F65-7573-4CF4-AE7E-0ABE11F603A0}");
    m("Function GetItem( iIndex : integer) : IDBMusicBlockConfigItem", Call(&IDBMusicBlockConfig::GetItem));
    d.Interface<IDBTransitionRule>("IDBTransitionRule", "IPersistentListItem",
                                   "{7A176F4A-20DB-41E6-8E3D-E96D0A6801CA}");
    d.Interface<IDBTransitionRuleList>("IDBTransitionRuleList", "IPersistentList",
                                       "{4D227BD6-5BFE-4489-99FE-0046623029DF}");
    m("Function GetItem( iIndex : integer) : IDBTransitionRule", Call(&IDBTransitionRuleList::GetItem));

    using MT = IDBMusicTemplate;
    d.Interface<MT>("IDBMusicTemplate", "ISerializable", "{AFF178C3-250C-48E3-A9A7-ABCDB8E907B1}");
    m("Function GetID : string", Call(&MT::GetID));
    m("Procedure SetID( iValue : string)", Call(&MT::SetID));
    m("Function GetBlockConfig( iBlock : integer) : IDBMusicBlockConfig", Call(&MT::GetBlockConfig));
    using TT = IDBTransitionTemplate;
    d.Interface<TT>("IDBTransitionTemplate", "ISerializable", "{21E1D56C-3D96-4A92-B3CB-C5C8D5400750}");
    m("Function GetID : string", Call(&TT::GetID));
    m("Procedure SetID( iValue : string)", Call(&TT::SetID));
    m("Function GetRules : IDBTransitionRuleList", Call(&TT::GetRules));

    // No object of the program is a list of hour templates (the database hands them out one
    // by one); the type is there for the scripts that name it, and its entries are templates.
    d.Interface("IDBTemplateList", "IPersistentList", "{9B1272FD-1727-4507-873D-6BE8723454C0}",
                [](const std::shared_ptr<void>&) { return false; });
    m("Function GetItem( iIndex : Integer) : IDBTemplate", [](TScriptCall& c) {
        c.ReturnObject(ToScript(std::dynamic_pointer_cast<IDBTemplate>(
            Self<IPersistentList>(c).GetPersistentListItem(int(c.Int(0))))));
    });
}

void DeclareBackends(TDeclarer& d) {
    TDeclarer& m = d;
    d.Interface<IDBBackend>("IDBBackend", "IUnknown", "{53814BCB-288A-4794-8AAD-B3CD9258FA52}");
    m("Function GetUserLevel : TDBUserLevel", Call(&IDBBackend::GetUserLevel));
    m("Function ProcessRequest( iMethod, iURL : string; iStation : string; iUserLevel : TDBUserLevel; "
      "iPermissions "
      ": IDBPermissions; iUploadDocument : IPersistentStorage; iParameters : IStrings; iProgressIndicator : "
      "IProgressIndicator) : IPersistentStorage",
      [](TScriptCall& c) {
          // No parameters and an empty list mean the same to a request.
          Return(c, Self<IDBBackend>(c).ProcessRequest(
                        c.String(0), c.String(1), c.String(2), Arg<TDBUserLevel>(c, 3),
                        OptionalArg<IDBPermissions>(c, 4), OptionalArg<IPersistentStorage>(c, 5),
                        OptionalArg<IStrings>(c, 6), OptionalArg<IProgressIndicator>(c, 7)));
      });
    m("Function IsConnectionAlive : boolean", Call(&IDBBackend::IsConnectionAlive));

    // The SQL connection's type comes from the SQL layer's own plug-in; without that module
    // the method is not offered.
    d.Interface<ISQLDBBackend>("ISQLDBBackend", "IDBBackend", "{16E70816-CFFC-4471-8D0E-E91381D6E1C0}");
    m("Function GetConnection : ISQLConnection", Call(&ISQLDBBackend::GetConnection));
    m("Procedure GetFilenamesForStorage( iStorage : string; out oFilenames : IStrings; out oIDs : IStrings)",
      FilenamesForStorage<ISQLDBBackend>());
}

void DeclareConnections(TDeclarer& d, const std::weak_ptr<IInstanceData>& iInstance) {
    TDeclarer& m = d;
    using C = IDBConnection;
    d.Interface<C>("IDBConnection", "IDatabase", "{2F5F4478-F760-4F14-BA8F-B7820D588A8F}");
    m("Function GetDBCapabilities : TDBCapabilities", Call(&C::GetDBCapabilities));
    m("Function GetUser : string", Call(&C::GetUser));
    m("Procedure SetUser( iValue : string)", Call(&C::SetUser));
    // Offered because scripts are the station's own trusted local code, run in the program
    // beside the connection, that may read the login it could have configured. Nothing hands
    // it on: the REST server has no call for it, and a remote command runs only the script
    // files of the run-script folder, never a text it brings.
    m("Function GetPassword : string", Call(&C::GetPassword));
    m("Procedure SetPassword( iValue : string)", Call(&C::SetPassword));
    m("Function GetDatabaseID : string", Call(&C::GetDatabaseID));
    m("Procedure SetDatabaseID( iValue : string)", Call(&C::SetDatabaseID));
    m("Function GetStation : string", Call(&C::GetStation));
    m("Procedure SetStation( iValue : string)", Call(&C::SetStation));
    m("Function GetOptions : TDBOptions", Call(&C::GetOptions));
    m("Procedure SetOptions( iValue : TDBOptions)", Call(&C::SetOptions));
    m("Function GetPlaylistCacheHours : integer", Call(&C::GetPlaylistCacheHours));
    m("Procedure SetPlaylistCacheHours( iValue : integer)", Call(&C::SetPlaylistCacheHours));
    m("Function GetPlaylistCacheInterval : integer", Call(&C::GetPlaylistCacheInterval));
    m("Procedure SetPlaylistCacheInterval( iValue : integer)", Call(&C::SetPlaylistCacheInterval));
    m("Function GetUserLevel : TDBUserLevel", Call(&C::GetUserLevel));
    m("Function CreateBackend( iUser, iPassword : string) : IDBBackend", Call(&C::CreateBackend));
    m("Function GetBackend : IDBBackend", Call(&C::GetBackend));
    m("Function GetStations : IStrings", Call(&C::GetStations));
    m("Function GetStorages : IStrings", Call(&C::GetStorages));
    m("Function GetStorageLocation( iStorage : string) : string", Call(&C::GetStorageLocation));
    m("Function GetFolders( iIncludeUnsorted : boolean) : IStrings", Call(&C::GetFolders));
    m("Function GetOverrideLocations : IStrings", Call(&C::GetOverrideLocations));
    m("Procedure SetOverrideLocations( iValue : IStrings)", Call(&C::SetOverrideLocations));
    m("Function GetBackupLocations : IStrings", Call(&C::GetBackupLocations));
    m("Procedure SetBackupLocations( iValue : IStrings)", Call(&C::SetBackupLocations));
    m("Function GetPlaylistStandardAttributes : IStandardAttributeList",
      Call(&C::GetPlaylistStandardAttributes));
    m("Function AdvertisingModuleAvailable : boolean", Call(&C::AdvertisingModuleAvailable));
    m("Procedure ConnectWithLogin( iUser, iPassword : string)", Call(&C::ConnectWithLogin));
    m("Function CreatePlaylistItemEx( iID : string; iExternal : boolean) : IPlaylistItem",
      Call(&C::CreatePlaylistItemEx));
    m("Function SavePlaylistItemEx( iItem : IPlaylistItem; iOptions : TDBSaveOptions; iDefaultFolder : "
      "string) : "
      "IPlaylistItem",
      Call(&C::SavePlaylistItemEx));
    m("Procedure DeleteItem( iItem : IPlaylistItem)", Call(&C::DeleteItem));
    m("Procedure DeleteItemByID( iID : string)", Call(&C::DeleteItemByID));
    m("Procedure DeleteItemsByID( iIDs : IStrings; var oFilenames : IStrings)", [](TScriptCall& c) {
        IStringsPtr filenames = FromScript<IStrings>(c.Object(1));
        Self<C>(c).DeleteItemsByID(Arg<IStringsPtr>(c, 0), filenames);
        c.fArgs.at(1).fRef = ToScript(filenames);
    });
    m("Function GetPlaylistEx( iSlot : TDateTime; iStation : string; iSubPlaylist : integer) : IPlaylist",
      Call(&C::GetPlaylistEx));
    m("Procedure SavePlaylist( iSlot : TDateTime; iSubPlaylist : integer; iPlaylist : IPlaylist)",
      Call(&C::SavePlaylist));
    m("Function GetPlaylistAttributes( iSlot : TDateTime) : IStrings", Call(&C::GetPlaylistAttributes));
    m("Procedure SavePlaylistAttributes( iSlot : TDateTime; iAttributes : IStrings)",
      Call(&C::SavePlaylistAttributes));
    m("Function LoadTemplate( iID : string) : IDBTemplate", Call(&C::LoadTemplate));
    m("Function LoadMusicTemplate( iID : string) : IDBMusicTemplate", Call(&C::LoadMusicTemplate));
    // The hour that begins now, made as the database window makes one; the warnings of the
    // run go with the items it could not fill (error items).
    m("Function GeneratePlaylist( iTemplateID : string; iMusicTemplateID : string; iTargetDuration : "
      "TTimeValue) : "
      "IPlaylist",
      [iInstance](TScriptCall& c) {
          const IInstanceDataPtr instance = iInstance.lock();
          if (!instance)
              throw Exception(QStringLiteral("The program is ending"));
          const IDBConnectionPtr database = ScriptSelf<C>(c.fSelf);
          const TDateTime slot = TruncateToHour(instance->FakeNow());
          TDBPlaylistGenerator generator(instance, database, slot, QString());
          IStringsPtr warnings;
          c.ReturnObject(ToScript(
              generator.GenerateSinglePlaylist(c.String(0), c.String(1), slot, c.Float(2), warnings)));
      });
    m("Function GetConfigValue( iName : string; iDefault : string) : string", Call(&C::GetConfigValue));
    m("Procedure SetConfigValue( iName : string; iValue : string)", Call(&C::SetConfigValue));
    m("Function GetStationConfigValue( iName : string; iDefault : string) : string",
      Call(&C::GetStationConfigValue));
    m("Procedure SetStationConfigValue( iName : string; iValue : string)", Call(&C::SetStationConfigValue));
    m("Function ProcessRequest( iMethod, iURL : string; iUploadDocument : IPersistentStorage; iParameters : "
      "IStrings; "
      "iProgressIndicator : IProgressIndicator) : IPersistentStorage",
      [](TScriptCall& c) {
          Return(c, Self<C>(c).ProcessRequest(c.String(0), c.String(1), OptionalArg<IPersistentStorage>(c, 2),
                                              OptionalArg<IStrings>(c, 3),
                                              OptionalArg<IProgressIndicator>(c, 4)));
      });
    m("Function UploadFile( iLocalFilename : string; iItem : IFilePlaylistItem; iStorage : string; iFilename "
      ": "
      "string; iFolder : string; iReplaceID : string; iOverwritePolicy : TDBOverwritePolicy; "
      "iProgressIndicator : "
      "IProgressIndicator) : IFilePlaylistItem",
      Call(&C::UploadFile));
    m("Function UploadFileFromStream( iStream : TStream; iLength : int64; iItem : IFilePlaylistItem; "
      "iStorage : "
      "string; iFilename : string; iFolder : string; iReplaceID : string; iOverwritePolicy : "
      "TDBOverwritePolicy; "
      "iProgressIndicator : IProgressIndicator) : IFilePlaylistItem",
      Call(&C::UploadFileFromStream));
    m("Procedure DeleteFile( iFilename : string)", Call(&C::DeleteFile));
    m("Function GetFolderContent( iID : string) : IPlaylist", Call(&C::GetFolderContent));
    m("Procedure DeleteAllItemsFromFolder( iID : string)", Call(&C::DeleteAllItemsFromFolder));
    m("Function CreateFolder( iName : string; iParent : string) : string", Call(&C::CreateFolder));
    m("Procedure AddItemToFolder( iItem : string; iFolder : string)", Call(&C::AddItemToFolder));

    d.Interface<ILocalDBConnection>("ILocalDBConnection", "IDBConnection",
                                    "{EE6BB5E8-9A81-4F7E-8453-4A4F6F9B52D3}");
    m("Procedure GetFilenamesForStorage( iStorage : string; out oFilenames : IStrings; out oIDs : IStrings)",
      FilenamesForStorage<ILocalDBConnection>());
    using P = IDBConnectionPro;
    d.Interface<P>("IDBConnectionPro", "ILocalDBConnection", "{4E49ADFB-2D9C-47A5-9ED5-E4BF4C8883B4}");
    m("Function GetHost : string", Call(&P::GetHost));
    m("Procedure SetHost( iValue : string)", Call(&P::SetHost));
    m("Function GetDatabase : string", Call(&P::GetDatabase));
    m("Procedure SetDatabase( iValue : string)", Call(&P::SetDatabase));
    d.Interface<IDBConnectionProPG>("IDBConnectionProPG", "IDBConnectionPro",
                                    "{35B4D7D9-856D-4C9B-99C0-81D6FF5511C9}");
    d.Interface<IDBConnectionProMSSQL>("IDBConnectionProMSSQL", "IDBConnectionPro",
                                       "{62DFC532-1B6A-4863-A658-B06EA5946EB4}");
    using L = IDBConnectionLite;
    d.Interface<L>("IDBConnectionLite", "ILocalDBConnection", "{2393E23B-A05A-452E-BC04-0E87492EC41E}");
    m("Function GetFilename : string", Call(&L::GetFilename));
    m("Procedure SetFilename( iValue : string)", Call(&L::SetFilename));
    m("Function GetSynchronousMode : string", Call(&L::GetSynchronousMode));
    m("Procedure SetSynchronousMode( iValue : string)", Call(&L::SetSynchronousMode));
}

void DeclareFiltersAndActions(TDeclarer& d) {
    TDeclarer& m = d;
    // What the importers and exporters have in common; the system keeps no interface of it.
    d.Interface("IDBStorage", "IUnknown", "{5343B272-BD7B-4403-A1D3-349DA6A7D72E}",
                [](const std::shared_ptr<void>& iObject) {
                    return FromScript<IDBImporter>(iObject) != nullptr ||
                           FromScript<IDBExporter>(iObject) != nullptr;
                });
    d.Interface<IDBImporter>("IDBImporter", "IDBStorage", "{739C2C59-0585-44AA-A6D3-5F3CBDC37294}");
    // The file's items go to the two playlists (either may be nil), the caller saves them.
    m("Procedure ImportFile( iDatabase : IDBConnection; iFilename : string; iPlaylistModified, iPlaylistNew "
      ": "
      "IPlaylist; iProgressIndicator : IProgressIndicator)",
      [](TScriptCall& c) {
          std::vector<IPlaylistItemPtr> added;
          std::vector<IPlaylistItemPtr> modified;
          Self<IDBImporter>(c).ImportFile(Arg<IDBConnectionPtr>(c, 0), c.String(1),
                                          OptionalArg<IProgressIndicator>(c, 4), added, modified);
          for (const auto& [list, items] : {std::pair(FromScript<IPlaylist>(c.Object(2)), &modified),
                                            std::pair(FromScript<IPlaylist>(c.Object(3)), &added)}) {
              if (list) {
                  for (const IPlaylistItemPtr& item : *items)
                      list->Add(item);
              }
          }
      });
    d.Interface<IDBExporter>("IDBExporter", "IDBStorage", "{C961AA37-0D69-4FE4-813F-C9265FDE6AED}");
    m("Procedure ExportAll( iDatabase : IDBConnection; iFilename : string; iProgressIndicator : "
      "IProgressIndicator)",
      Call(&IDBExporter::ExportAll));
    m("Procedure ExportIDs( iDatabase : IDBConnection; iIDs : IStrings; iFilename : string; "
      "iProgressIndicator : "
      "IProgressIndicator)",
      Call(&IDBExporter::ExportIDs));

    d.Interface<IDBAddablePlaylistItem>("IDBAddablePlaylistItem", "IPlaylistItem",
                                        "{4FAC831D-72F9-490A-9E6E-EF66CF734198}");
    d.Interface<IDBAction>("IDBAction", "IDatabaseAction", "{E94D3D18-BAC4-427D-906B-E931F755716F}");
    using G = IDBGeneratePlaylistsAction;
    d.Interface<G>("IDBGeneratePlaylistsAction", "IDBAction", "{22EA6D74-934C-43C5-B3D0-50F7475FCDA9}");
    m("Function GetHours : integer", Call(&G::GetHours));
    m("Procedure SetHours( iValue : integer)", Call(&G::SetHours));
    m("Function GetIncludeCurrent : boolean", Call(&G::GetIncludeCurrent));
    m("Procedure SetIncludeCurrent( iValue : boolean)", Call(&G::SetIncludeCurrent));
    m("Function GetOverwrite : boolean", Call(&G::GetOverwrite));
    m("Procedure SetOverwrite( iValue : boolean)", Call(&G::SetOverwrite));
}

class TDBTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override { DeclareDBScriptTypes(ioEngine); }
    // The database's request errors as the classes of the same names. Nothing of the system
    // raises EAccessDenied or ERequestError (a refused login or a server's failure is an
    // EMessage): scripts may raise and catch them.
    QString ExceptionClassOf(const std::exception& iError) const override {
        if (dynamic_cast<const E403*>(&iError))
            return QStringLiteral("E403");
        if (dynamic_cast<const E404*>(&iError))
            return QStringLiteral("E404");
        if (dynamic_cast<const EInvalidRequest*>(&iError))
            return QStringLiteral("EInvalidRequest");
        if (dynamic_cast<const EInvalidItem*>(&iError))
            return QStringLiteral("EInvalidItem");
        if (dynamic_cast<const EStorageNotFound*>(&iError))
            return QStringLiteral("EStorageNotFound");
        return {};
    }
};

class TDBInterfacesImport final : public TScriptImport {
public:
    explicit TDBInterfacesImport(std::weak_ptr<IInstanceData> iInstance) : fInstance(std::move(iInstance)) {}
    void Declare(TScriptEngine& ioEngine) override { DeclareDBScriptInterfaces(ioEngine, fInstance); }

private:
    const std::weak_ptr<IInstanceData> fInstance;
};

} // namespace

QStringList DeclareDBScriptTypes(TScriptEngine& ioEngine) {
    QStringList refused;
    TDeclarer d(ioEngine, refused);
    for (const char* const name : {"EStorageNotFound", "EInvalidItem", "EAccessDenied", "EInvalidRequest",
                                   "ERequestError", "E404", "E403"})
        ioEngine.AddExceptionClass(QString::fromLatin1(name));
    d.Int("MAX_DB_PLAYLIST_BLOCK", 16);
    d.Int("MAX_DB_AD_BLOCK", 128);
    d.Enum("TDBSaveOption", "TDBSaveOptions", {"soAddItem", "soForceFolder"});
    d.Enum("TDBPlaylistImporterCapability", "TDBPlaylistImporterCapabilities", {"picMultiFile"});
    d.Enum("TDBUserLevel", nullptr,
           {"ulReadOnly", "ulStudio", "ulDJ", "ulFolderManager", "ulManager", "ulAdmin"});
    d.Enum("TDBOption", "TDBOptions",
           {"dboManagementLogin", "dboDBServerLogin", "dboAutoImporterLogin",
            "dboDatabaseButtonInPlayoutWindow", "dboUseExternalIDs", "dboDisableInternalLogging",
            "dboDisableSchedulingTab", "dboDisableHistoryTab", "dboImportVoiceTracks",
            "dboImportVoiceTracksPlayout"});
    d.Enum("TDBBackendOption", "TDBBackendOptions", {"dbboDummy"});
    d.Enum("TDBSchedulerOption", "TDBSchedulerOptions", {"dbsoDummy"});
    d.Enum("TDBCapability", "TDBCapabilities",
           {"dbcLoginCredentials", "dbcPlaylistCaching", "dbcStorageRedirection"});
    d.Enum("TDBTemplateItemDurationType", nullptr, {"tidtOffset", "tidtDuration", "tidtUnderrun"});
    d.Enum("TDBTemplateItemStatusFlag", "TDBTemplateItemStatusFlags",
           {"tisfFixedStart", "tisfInfinite", "tisfOverflow"});
    d.Enum("TDBTemplateItemCapability", "TDBTemplateItemCapabilities", {"ticTiming", "ticOpenerCloser"});
    d.Enum("TDBTemplateItemOption", "TDBTemplateItemOptions", {"tioContainerIfMany", "tioContainerAlways"});
    d.Enum("TDBMusicSource", nullptr, {"msInternal", "msExternal", "msHybrid"});
    d.Set("TDBMusicTemplateKinds", "TDBMusicSource");
    d.Enum("TDBMusicBlockMode", nullptr,
           {"mbmRandom", "mbmExact", "mbmExactRepeat", "mbmOrderRandom", "mbmOrderRandomRepeat"});
    d.Set("TDBMusicTemplateModes", "TDBMusicBlockMode");
    d.Enum("TDBBlockType", nullptr, {"btInternal", "btExternal"});
    d.Enum("TDBMusicBlockConfigItemMode", nullptr, {"imFolder", "imSpecificItem"});
    d.Enum("TDBOverwritePolicy", "TDBOverwritePolicies", {"opRename", "opReplace", "opSkip"});
    d.Int("DBSchemaVersion", 23);
    d.Int("DBProtocolVersion", 14);
    d.Int("cdDBStation", 1);
    d.Int("cdDBStorages", 2);
    if (!ioEngine.AddConstant(QStringLiteral("ccDB"), QStringLiteral("OndalisDB")))
        refused << QStringLiteral("ccDB");
    d.Int("DefaultArtistSeparation", 2);
    d.Int("DefaultArtistSeparationPenalty", 1);
    d.Int("DefaultTitleSeparation", 3);
    d.Int("DefaultTitleSeparationPenalty", 1);
    d.Int("DefaultTrackSeparation", 3);
    d.Int("DefaultTrackSeparationPenalty", 2);
    d.Int("DefaultAdBlockCount", 4);
    // The bit mask of management login, server login and the database button, as scripts
    // have always had it. A new connection starts with other options (the database button and
    // the voice tracks of the playout window); scripts compare against this mask as it is.
    d.Int("DefaultDBOptions", 11);
    d.Int("ConfigDBBackendOptions", 0);
    d.Int("DefaultDBSchedulerOptions", 0);
    d.Int("DB_MAX_SUBPLAYLIST", 64);
    return refused;
}

QStringList DeclareDBScriptInterfaces(TScriptEngine& ioEngine,
                                      const std::weak_ptr<IInstanceData>& iInstance) {
    QStringList refused;
    TDeclarer d(ioEngine, refused);
    d.Interface<IDBLiteModule>("IDBLiteModule", "IModule", "{87076C00-D39F-4673-B7BE-45447F73FD76}");
    d.Interface<IDBPermissions>("IDBPermissions", "IUnknown", "{9010CE8F-2313-48B0-B9EF-3EBE8B5BD97A}");
    DeclareTemplates(d);
    DeclareBackends(d);
    DeclareConnections(d, iInstance);
    DeclareFiltersAndActions(d);
    return refused;
}

void TDBLiteScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TDBTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TDBInterfacesImport>(GetInstance()));
}
