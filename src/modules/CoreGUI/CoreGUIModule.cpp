#include "modules/CoreGUI/CoreGUIModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/EngineInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/BrowserClasses.h"
#include "GUI/Browsers/BrowserCommand.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Players/PlayerOption.h"
#include "GUI/PlaylistView/PlaylistGUIOption.h"
#include "GUI/Settings/FileManagementConfigPageForm.h"

#include <utility>

namespace {

void AddSwitches(QStringList& ioList, const QString& iPrefix, const QString& iKey) {
    for (const char* state : {"ON", "OFF", "ON/OFF"})
        ioList << iPrefix + QLatin1Char(' ') + iKey + QLatin1Char(' ') + QLatin1String(state);
}

template <class T>
void AddEnumSwitches(QStringList& ioList, const QString& iPrefix, int iCount = EnumCount<T>()) {
    for (int i = 0; i < iCount; ++i)
        AddSwitches(ioList, iPrefix, TEnum<T>::ToKey(static_cast<T>(i)));
}

// The progress bar's switches stop before its automatic hiding.
constexpr int cProgressBarCommandCount = static_cast<int>(TProgressBarOption::pboAutoHide);

} // namespace

QString TCoreGUIModule::GetDescription() {
    return Translate("Core GUI Module");
}

IStringsPtr TCoreGUIModule::GetCommandList() {
    QStringList list;
    const IEngineInfoPtr engine = fInstance->GetEngineInfo();
    const int playlists = engine->GetPlaybackControlCount();
    for (int n = 1; n <= playlists; ++n) {
        const QString playlist = QStringLiteral("PLAYLIST %1").arg(n);
        AddEnumSwitches<TPlaylistGUIOption>(list, playlist + QStringLiteral(" GUIOPTION"));
        AddEnumSwitches<TProgressBarOption>(list, playlist + QStringLiteral(" PROGRESSBAR"),
                                            cProgressBarCommandCount);
        const int players = engine->GetPlayerCount(n - 1);
        for (int m = 1; m <= players; ++m) {
            const QString player = QStringLiteral("PLAYER %1-%2").arg(n).arg(m);
            list << player + QStringLiteral(" LOAD");
            AddSwitches(list, player, QStringLiteral("EXTRAPFL"));
            AddEnumSwitches<TPlayerOption>(list, player + QStringLiteral(" GUIOPTION"));
            AddEnumSwitches<TProgressBarOption>(list, player + QStringLiteral(" PROGRESSBAR"),
                                                cProgressBarCommandCount);
        }
    }
    for (int c = 0; c < EnumCount<TBrowserCommand>(); ++c)
        list << QStringLiteral("BROWSER ") + ListControlCommandName(static_cast<TBrowserCommand>(c));
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& command : list)
        result->Add(command);
    return result;
}

void TCoreGUIModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    RegisterConfigPage<TFileManagementConfigPageForm, IRuntimeConfigPage>(factory);
    RegisterConfigPage<TFileManagementConfigPageForm, IConfigPageAdapter>(factory);
    RegisterBrowserClasses(factory);
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    const QString pfl = Translate("PFL");
    for (const auto& [slot, name] :
         {std::pair{QStringLiteral("CueEditor"), Translate("Cue Editor")},
          std::pair{QStringLiteral("PFLScreenObject"), Translate("PFL Player Screen Object")}})
        devices->AddNode(TAudioDeviceType::adtPlayback, slot, QStringLiteral("DefaultPFL"),
                         pfl + QLatin1Char('\\') + name, InterfaceID<IPlaybackDevice>(), true);
}
