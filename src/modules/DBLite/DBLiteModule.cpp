/*
 * Registers what the local database mode offers: the connection, template items and rules, their
 * dialogs, the database window, the import and export formats and the script plugin. Initialize
 * does all of it in one run, through the factory of the instance, and the order of the lines
 * counts where two registrations tie in score. Its last step adds a playback node to the audio
 * device configuration, with fixed text as its keys and a translated caption, "PFL\Database
 * Window" when untranslated.
 */
#include "modules/DBLite/DBLiteModule.h"

#include "DB/Access/DBConnectionLite.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/Exchange/CarmenDBImporter.h"
#include "DB/Exchange/CSVDBExporter.h"
#include "DB/Exchange/CSVDBImporter.h"
#include "DB/Exchange/SAM4DBImporter.h"
#include "DB/GUI/Admin/DBLiteConfigForm.h"
#include "DB/GUI/BaseDBActionConfigForm.h"
#include "DB/GUI/DBGeneratePlaylistsActionConfigForm.h"
#include "DB/GUI/DBMainWindowClass.h"
#include "DB/GUI/Items/DBEditPlaylistItemPageForm.h"
#include "DB/GUI/Items/DBHistoryEditPlaylistItemPageForm.h"
#include "DB/GUI/Templates/DBMusicBlockConfigItemConfigForm.h"
#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "DB/GUI/Templates/DBTransitionRuleConfigForm.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/TemplateItemClasses.h"
#include "modules/DBLite/DBLiteScriptPlugin.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "GUI/Forms/ConfigFormAdapter.h"

// The name is filled in after the translation, so translators see only the pattern "%1 (local
// mode)"; untranslated, the result is "CORAVEL DB (local mode)".
QString TDBLiteModule::GetDescription() {
    return Translate("%1 (local mode)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBLiteModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IDatabase>(TDBConnectionLite::ClassType().CreateAdapter(), 99);
    // These two helpers register the template item classes and their dialogs, which is why the
    // list below does not name them one by one.
    RegisterDBTemplateItemClasses(factory);
    RegisterDBTemplateItemConfigForms(factory);
    // The music block item and the transition rule need two registrations each: the dialog under
    // IConfigFormAdapter, here, and the class it belongs to under its own interface, further down.
    factory.RegisterClass<IConfigFormAdapter>(TDBMusicBlockConfigItemConfigForm::FormClass().CreateAdapter(),
                                              0);
    factory.RegisterClass<IConfigFormAdapter>(TDBTransitionRuleConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IDBMusicBlockConfigItem>(TDBMusicBlockConfigItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBTransitionRule>(TDBTransitionRule::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDBLiteConfigForm::FormClass().CreateAdapter(), 0);
    // One object serves both interfaces, so a lookup by either of them reaches the same window
    // class.
    const auto dbWindow = std::make_shared<TDBMainWindowClass>();
    factory.RegisterClass<IMainWindowClass>(dbWindow, 0);
    factory.RegisterClass<IDatabaseWindowClass>(dbWindow, 0);
    // The network mode's connections share these; its module leaves them to this one. The
    // action's own dialog ties with the base's score and wins by coming first.
    factory.RegisterClass<IAction>(TDBGeneratePlaylistsAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TDBGeneratePlaylistsActionConfigForm::FormClass().CreateAdapter(), 0);
    // Has to stay below the action's own dialog: with equal scores the first one registered wins,
    // and the playlist action would otherwise open this general dialog.
    factory.RegisterClass<IConfigFormAdapter>(TBaseDBActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        TDBEditPlaylistItemPageForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        TDBHistoryEditPlaylistItemPageForm::FormClass().CreateAdapter(), 0);
    // The exchange files work on a database of any kind.
    factory.RegisterClass<IDBImporter>(TCSVDBImporter::ClassType().CreateAdapter(), 0);
    // Import and export are separate interfaces, so a format that works in both directions, such
    // as CSV, takes a registration for each. The second CSV exporter is a class of its own and is
    // offered beside the first.
    factory.RegisterClass<IDBExporter>(TCSVDBExporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBExporter>(TCSVNoIDsDBExporter::ClassType().CreateAdapter(), 0);
    // The formats from here on are registered for import only.
    factory.RegisterClass<IDBImporter>(TSAM4DBImporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBImporter>(TSAM4NewDBImporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBImporter>(TCarmenDigitalDBImporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBImporter>(TCarmenJinglesDBImporter::ClassType().CreateAdapter(), 0);
    // Scripts reach the database only where the local mode's module runs.
    factory.RegisterClass<IScriptPlugin>(TDBLiteScriptPlugin::ClassType().CreateAdapter(), 0);
    // The database window's pre-listen, which the audio settings let the user place.
    fInstance->GetDeviceConfig()->AddNode(TAudioDeviceType::adtPlayback, QStringLiteral("OndalisDB"),
                                          QStringLiteral("DefaultPFL"),
                                          Translate("PFL") + QLatin1Char('\\') + Translate("Database Window"),
                                          InterfaceID<IPlaybackDevice>(), true);
}
