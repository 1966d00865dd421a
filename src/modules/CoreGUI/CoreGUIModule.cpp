/*
 * Builds the text commands for playlists, players and the browser, and registers the GUI's pages,
 * forms, windows and plug-ins with the instance's factory. Initialize runs the base class first,
 * publishes the album art service, then fills the factory and adds two playback nodes to the
 * device configuration. Finalize takes the service back before the base class finishes. The
 * service pointer is the one field these methods share, and each of them touches it only under the
 * module's lock. The command list is not kept: each call builds a new one from the engine's
 * current counts.
 */
#include "modules/CoreGUI/CoreGUIModule.h"
#include "modules/CoreGUI/AlbumArtService.h"
#include "modules/CoreGUI/CoreGUINotificationScriptPlugin.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/BrowserClasses.h"
#include "GUI/Browsers/BrowserCommand.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Editors/AttributesEditPlaylistItemPageForm.h"
#include "GUI/Editors/ContainerEditPlaylistItemPageForm.h"
#include "GUI/Editors/CueEditorEditPlaylistItemPageForm.h"
#include "GUI/Editors/FileEditPlaylistItemPageForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "GUI/Editors/PlaybackEditPlaylistItemPageForm.h"
#include "GUI/Editors/StreamEditPlaylistItemPageForm.h"
#include "GUI/Editors/TextCueEditorForm.h"
#include "GUI/MainWindow/ConfigMainWindowClass.h"
#include "GUI/MainWindow/TagMainWindowClass.h"
#include "GUI/Players/PlayerOption.h"
#include "GUI/PlaylistView/PlaylistGUIOption.h"
#include "GUI/Settings/Actions/ActionListActionConfigForm.h"
#include "GUI/Settings/Actions/BaseActionConfigForm.h"
#include "GUI/Settings/Actions/ComPortActionConfigForm.h"
#include "GUI/Settings/Actions/DatabaseActionConfigForm.h"
#include "GUI/Settings/Actions/DatabasePlaylistActionConfigForm.h"
#include "GUI/Settings/Actions/DownloadFileActionConfigForm.h"
#include "GUI/Settings/Actions/ExecuteCommandActionConfigForm.h"
#include "GUI/Settings/Actions/StandardActionsConfigPageForm.h"
#include "GUI/Settings/Actions/StringActionConfigForm.h"
#include "GUI/Settings/Actions/URLActionConfigForm.h"
#include "GUI/Settings/Advanced/DataFoldersConfigPageForm.h"
#include "GUI/Settings/Advanced/ModulesConfigPageForm.h"
#include "GUI/Settings/AudioDevices/AudioDevicesConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallFavoritesConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallGeneralConfigPageForm.h"
#include "GUI/Settings/Cartwall/CartwallOptionsConfigPageForm.h"
#include "GUI/Settings/Databases/DatabasesConfigPageForm.h"
#include "GUI/Settings/GUI/BrowserConfigPageForm.h"
#include "GUI/Settings/GUI/CueDataItemConfigForm.h"
#include "GUI/Settings/GUI/CueEditorConfigPageForm.h"
#include "GUI/Settings/GUI/GlobalProgressBarConfigPageForm.h"
#include "GUI/Settings/GUI/GUIConfigPageForm.h"
#include "GUI/Settings/GUI/ScreenObjectsConfigPageForm.h"
#include "GUI/Settings/Logging/LogInterfacesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/DefaultDirectoriesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FeaturesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FileExtensionsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FileImportConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/FileManagementConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/OptionsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/PasswordsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/RepositoryConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SerialPortsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SettingsConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/StandardAttributeConfigForm.h"
#include "GUI/Settings/Miscellaneous/StandardAttributesConfigPageForm.h"
#include "GUI/Settings/Miscellaneous/SystemLogConfigPageForm.h"
#include "GUI/Settings/Remotes/RemotesConfigPageForm.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "GUI/ToolWindows/Buttons/ALButtonToolWindowForm.h"
#include "GUI/ToolWindows/Buttons/ButtonToolWindowForm.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowForm.h"
#include "GUI/ToolWindows/Display/ImageToolWindowForm.h"
#include "GUI/ToolWindows/Display/StaticTextToolWindowForm.h"
#include "GUI/ToolWindows/OnAir/OnAirSwitchToolWindowForm.h"
#include "GUI/ToolWindows/PreListen/PFLToolWindowForm.h"
#include "GUI/ToolWindows/Time/HourCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include <utility>

namespace {

// Appends three commands, one per state, with single spaces between prefix, key and state. "PLAYER
// 1-2" with "EXTRAPFL" gives "PLAYER 1-2 EXTRAPFL ON", then the same with "OFF" and with "ON/OFF".
// The list is only extended, so the order of the calls is the order of the commands.
void AddSwitches(QStringList& ioList, const QString& iPrefix, const QString& iKey) {
    for (const char* state : {"ON", "OFF", "ON/OFF"})
        ioList << iPrefix + QLatin1Char(' ') + iKey + QLatin1Char(' ') + QLatin1String(state);
}

// Walks the values from 0 up to, but not including, iCount and casts each number to T, so the
// enumeration must run from 0 without gaps. Each value adds three commands. The text from ToKey
// becomes part of the command, so renaming a key renames commands that users may have stored.
template <class T>
void AddEnumSwitches(QStringList& ioList, const QString& iPrefix, int iCount = EnumCount<T>()) {
    for (int i = 0; i < iCount; ++i)
        AddSwitches(ioList, iPrefix, TEnum<T>::ToKey(static_cast<T>(i)));
}

// Every form goes under the same interface with the same priority, so only the order of the calls
// sets them apart. T needs a static FormClass().
template <class T>
void RegisterConfigForm(IFactory& iFactory) {
    iFactory.RegisterClass<IConfigFormAdapter>(T::FormClass().CreateAdapter(), 0);
}

// The progress bar's switches stop before its automatic hiding.
constexpr int cProgressBarCommandCount = static_cast<int>(TProgressBarOption::pboAutoHide);

} // namespace

QString TCoreGUIModule::GetDescription() {
    return Translate("Core GUI Module");
}

// With no playlists the result holds just the browser's commands. One playlist with two players
// gives the playlist's switches, then everything for "PLAYER 1-1", then everything for "PLAYER
// 1-2", then the browser's commands.
IStringsPtr TCoreGUIModule::GetCommandList() {
    QStringList list;
    // The engine information is used at once, so the instance must already have it when the
    // commands are asked for.
    const IEngineInfoPtr engine = fInstance->GetEngineInfo();
    const int playlists = engine->GetPlaybackControlCount();
    for (int n = 1; n <= playlists; ++n) {
        const QString playlist = QStringLiteral("PLAYLIST %1").arg(n);
        AddEnumSwitches<TPlaylistGUIOption>(list, playlist + QStringLiteral(" GUIOPTION"));
        // The count passed is the numeric value of pboAutoHide: if that were 4, the values 0 to 3
        // would give 12 commands. An option inserted before it gets its commands without a change
        // here, one added after it gets none.
        AddEnumSwitches<TProgressBarOption>(list, playlist + QStringLiteral(" PROGRESSBAR"),
                                            cProgressBarCommandCount);
        // The engine counts playlists from 0 while the commands count from 1: for "PLAYLIST 2" the
        // players of index 1 are asked for.
        const int players = engine->GetPlayerCount(n - 1);
        for (int m = 1; m <= players; ++m) {
            const QString player = QStringLiteral("PLAYER %1-%2").arg(n).arg(m);
            // Loading is a single action, so it goes in directly and gets no "ON", "OFF" or
            // "ON/OFF" forms.
            list << player + QStringLiteral(" LOAD");
            AddSwitches(list, player, QStringLiteral("EXTRAPFL"));
            AddEnumSwitches<TPlayerOption>(list, player + QStringLiteral(" GUIOPTION"));
            AddEnumSwitches<TProgressBarOption>(list, player + QStringLiteral(" PROGRESSBAR"),
                                                cProgressBarCommandCount);
        }
    }
    // These stand outside the playlist loop and so appear once, however many playlists there are.
    // Their text comes from ListControlCommandName and not from the enumeration's key.
    for (int c = 0; c < EnumCount<TBrowserCommand>(); ++c)
        list << QStringLiteral("BROWSER ") + ListControlCommandName(static_cast<TBrowserCommand>(c));
    // A new adapter is filled on each call, so a caller may change its list without touching the
    // module or another caller's list.
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& command : list)
        result->Add(command);
    return result;
}

void TCoreGUIModule::Initialize() {
    TBaseModule::Initialize();
    {
        // The service is made before the lock is taken, because its constructor prunes the cache
        // database. Threads in GetAlbumArtService then wait only for the pointer to be moved, not
        // for that work; until the move they get a null pointer.
        auto service = CreateObject<TAlbumArtService>(fInstance);
        TUpdateLocker lock(*this);
        fAlbumArtService = std::move(service);
    }
    IFactory& factory = fInstance->GetFactory();
    // Each direct RegisterClass call in this method passes 0 as its last argument, so classes of
    // one interface differ here only by their place in the order.
    factory.RegisterClass<INotificationScriptPlugin>(
        TCoreGUINotificationScriptPlugin::ClassType().CreateAdapter(), 0);
    // The configuration utility's pages, in the order of its tree.
    RegisterConfigPage<TAudioDevicesConfigPageForm, IConfigPageAdapter>(factory);
    // The second template argument chooses the list: IConfigPageAdapter for the utility,
    // IRuntimeConfigPage for the running program. A form can stand in both, as this one does, and
    // a new page must be registered once for each place where it should appear.
    RegisterConfigPage<TDatabasesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TRemotesConfigPageForm, IConfigPageAdapter>(factory);
    // Logging comes before the actions here but after them in the running program's list, so one
    // shared loop for both lists would change the order of one of them.
    RegisterConfigPage<TLogInterfacesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TStandardActionsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TSerialPortsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TPasswordsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TGlobalProgressBarConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TSystemLogConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TDataFoldersConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TFileImportConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TFileManagementConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TSettingsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TFileExtensionsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TCartwallGeneralConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TCartwallOptionsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TCartwallFavoritesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TGUIConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TBrowserConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TOptionsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TFeaturesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TModulesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TRepositoryConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TScreenObjectsConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TCueEditorConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TDefaultDirectoriesConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TStandardAttributesConfigPageForm, IConfigPageAdapter>(factory);
    // The running program's settings window: the pages that act on the running program (the
    // serial ports, the cartwall and the look are set up in the utility only), the actions
    // before the logging.
    RegisterConfigPage<TAudioDevicesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TDatabasesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TRemotesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TStandardActionsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TLogInterfacesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TDataFoldersConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFileImportConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFileManagementConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TSettingsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFileExtensionsConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TOptionsConfigPageForm, IRuntimeConfigPage>(factory);
    // This follows the options page directly: the features page, which stands between the two in
    // the utility's list, is not registered for the running program.
    RegisterConfigPage<TModulesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TStandardAttributesConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterBrowserClasses(factory);
    // Unlike the forms, these two are finished objects made here and handed to the factory, not
    // adapters from CreateAdapter.
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TConfigMainWindowClass>(), 0);
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TTagMainWindowClass>(), 0);
    // Pointers to the common class type let one loop register forms that are otherwise unrelated.
    // A further tool window needs only its own entry in this list.
    for (const TInstanceFormClass* windowClass :
         {&TTimeToolWindowForm::FormClass(), &TLEDClockToolWindowForm::FormClass(),
          &THourCountdownToolWindowForm::FormClass(), &TPlayerCountdownToolWindowForm::FormClass(),
          &TCommentViewerToolWindowForm::FormClass(), &TOnAirStatusToolWindowForm::FormClass(),
          &TOnAirSwitchToolWindowForm::FormClass(), &TButtonToolWindowForm::FormClass(),
          &TALButtonToolWindowForm::FormClass(), &TStaticTextToolWindowForm::FormClass(),
          &TImageToolWindowForm::FormClass(), &TPFLToolWindowForm::FormClass()})
        factory.RegisterClass<IToolWindow>(windowClass->CreateAdapter(), 0);
    // The item properties order their tabs by class priority; of equal ones the later
    // registration stands first.
    for (const TInstanceFormClass* pageClass :
         {&TGeneralEditPlaylistItemPageForm::FormClass(), &TAttributesEditPlaylistItemPageForm::FormClass(),
          &TFileEditPlaylistItemPageForm::FormClass(), &TPlaybackEditPlaylistItemPageForm::FormClass(),
          &TCueEditorEditPlaylistItemPageForm::FormClass(), &TContainerEditPlaylistItemPageForm::FormClass(),
          &TStreamEditPlaylistItemPageForm::FormClass()})
        factory.RegisterClass<IEditPlaylistItemPageAdapter>(pageClass->CreateAdapter(), 0);
    // The cue editor without a waveform serves while no editor of higher priority is there.
    factory.RegisterClass<ICueEditor>(TTextCueEditorForm::FormClass().CreateAdapter(), 0);
    // Of equal scores the dialog registered first wins.
    RegisterConfigForm<TBaseActionConfigForm>(factory);
    // Moving a line in this block can change which dialog opens for an object that two forms score
    // alike. A new form belongs below those that should keep winning such a tie.
    RegisterConfigForm<TActionListActionConfigForm>(factory);
    RegisterConfigForm<TBaseFileActionConfigForm>(factory);
    RegisterConfigForm<TBaseStringActionConfigForm>(factory);
    RegisterConfigForm<TComPortActionConfigForm>(factory);
    RegisterConfigForm<TURLActionConfigForm>(factory);
    RegisterConfigForm<TStreamActionConfigForm>(factory);
    RegisterConfigForm<TDatabaseActionConfigForm>(factory);
    RegisterConfigForm<TDatabasePlaylistActionConfigForm>(factory);
    RegisterConfigForm<TExecuteCommandActionConfigForm>(factory);
    RegisterConfigForm<TDownloadFileActionConfigForm>(factory);
    // The cue data and attribute dialogs share IConfigFormAdapter with the action dialogs above,
    // so the same rule for equal scores covers them all.
    RegisterConfigForm<TBaseCueDataItemConfigForm>(factory);
    RegisterConfigForm<TTrackCueDataItemConfigForm>(factory);
    RegisterConfigForm<TStandardAttributeConfigForm>(factory);
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    // Both nodes share this prefix, joined to the name by one backslash: untranslated, the first
    // reads "PFL\Cue Editor". Only this text is translated; the slot names stay fixed, so they are
    // the same in every language.
    const QString pfl = Translate("PFL");
    for (const auto& [slot, name] :
         {std::pair{QStringLiteral("CueEditor"), Translate("Cue Editor")},
          std::pair{QStringLiteral("PFLScreenObject"), Translate("PFL Player Screen Object")}})
        devices->AddNode(TAudioDeviceType::adtPlayback, slot, QStringLiteral("DefaultPFL"),
                         pfl + QLatin1Char('\\') + name, InterfaceID<IPlaybackDevice>(), true);
}

// Undoes only the service part of Initialize; the factory's registrations and the device nodes are
// not removed here. If no service was ever made, the pointer is null and only the base class has
// work to do.
void TCoreGUIModule::Finalize() {
    // The service holds the instance: it goes before the module lets the instance go.
    IAlbumArtServicePtr service;
    {
        // Only the pointer moves under the lock. The field is empty afterwards, so
        // GetAlbumArtService returns null from here on.
        TUpdateLocker lock(*this);
        service = std::move(fAlbumArtService);
    }
    // Released outside the lock, so that no destructor of the service runs while the module is
    // locked. A caller that still holds a pointer keeps the service alive beyond this line.
    service.reset();
    TBaseModule::Finalize();
}

// The pointer is copied under the read lock, so the caller shares ownership and can use the
// service without holding the lock. It is null before Initialize and after Finalize, so callers
// must check it.
IAlbumArtServicePtr TCoreGUIModule::GetAlbumArtService() {
    TReadLocker lock(*this);
    return fAlbumArtService;
}
