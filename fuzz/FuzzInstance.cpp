#include "FuzzInstance.h"

#include "FuzzSupport.h"

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Logging/DebugTrace.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Actions/BaseAction.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/InfiniteSilencePlaylistItem.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace {

// Runs its title through the variables, as the command actions will do with their texts.
class TFuzzAction : public TBaseAction {
    ONDALIS_OBJECT(TFuzzAction, TBaseAction, ClassIDAttribute("Command"),
                   ClassDescriptionAttribute("Command"))
public:
    using TBaseAction::TBaseAction;

protected:
    void DoExecute(qint32, qint32 iTimeOffset) override {
        for (const TExpansionTarget target : {TExpansionTarget::etText, TExpansionTarget::etFileName,
                                              TExpansionTarget::etURL, TExpansionTarget::etLine})
            ExpandVariables(fTitle, iTimeOffset, target);
    }
};

class TFuzzEmergencyAction : public TFuzzAction, public virtual IEmergencyAction {
    ONDALIS_OBJECT(TFuzzEmergencyAction, TFuzzAction, ClassIDAttribute("EmergencyCommand"))
public:
    using TFuzzAction::TFuzzAction;
};

struct TFuzzConfiguration : public TIniFileConfiguration {
    TFuzzConfiguration()
        : TIniFileConfiguration(Folder() + QStringLiteral("/config"),
                                Folder() + QStringLiteral("/instance.key")) {}
    static QString Folder() {
        const QString folder = FuzzFolder() + QStringLiteral("/instance");
        QDir().mkpath(folder + QStringLiteral("/config"));
        return folder;
    }
};

std::shared_ptr<TInstanceData> MakeInstance() {
    // Qt reads its logging rules at the first use of a category, making objects of the thread
    // that uses it: here, before the dispatcher's thread would do it at its start, which a
    // short run can end in the middle of (the leak check then finds those objects unowned).
    lcOndalisTrace();
    auto instance = CreateInstanceData<TInstanceData>(std::make_shared<TFuzzConfiguration>(),
                                                      TFuzzConfiguration::Folder());
    // Monday, 21 March 2016, 12:00.
    instance->SetClock([] { return EncodeDateTime(QDate(2016, 3, 21), QTime(12, 0)); });
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    // The item classes of the program's modules, and the region container that the loaders
    // make by its class ID: inputs nest containers, regions and embedded playlists.
    for (const TInstanceObjectClass* itemClass :
         {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType(), &TErrorPlaylistItem::ClassType(),
          &TContainerPlaylistItem::ClassType(), &TEmbeddedPlaylistPlaylistItem::ClassType(),
          &TRegionContainerPlaylistItem::ClassType(), &TBreakPlaylistItem::ClassType(),
          &TCommandPlaylistItem::ClassType(), &TSilencePlaylistItem::ClassType(),
          &TInfiniteSilencePlaylistItem::ClassType(), &TStreamPlaylistItem::ClassType(),
          &TInfiniteStreamPlaylistItem::ClassType()})
        factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TFuzzAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TFuzzEmergencyAction::ClassType().CreateAdapter(), 0);
    // Playlists load and save through their storages.
    RegisterPlaylistStorages(factory);
    return instance;
}

} // namespace

std::shared_ptr<TInstanceData> FuzzInstance() {
    static std::shared_ptr<TInstanceData> instance = [] {
        FuzzAtEnd([] {
            if (!instance)
                return;
            const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
            instance.reset();
            if (!end->Wait(std::chrono::seconds(60)))
                FuzzFailure("something still holds the instance at the end of the run");
        });
        return MakeInstance();
    }();
    if (!instance)
        FuzzFailure("the instance was asked for after the end of the run");
    return instance;
}

void FuzzCheckRoundTrip(IPersistentList& iLoaded, const std::function<IPersistentListPtr()>& iMake) {
    // A playlist finds its storage by the extension; the other lists write their XML
    // whatever the name.
    const QString first = FuzzFolder() + QStringLiteral("/saved.kxp");
    const QString second = FuzzFolder() + QStringLiteral("/saved-again.kxp");
    const auto bytesOf = [](const QString& iPath) {
        QFile file(iPath);
        if (!file.open(QIODevice::ReadOnly))
            FuzzFailure("cannot read a saved file", iPath);
        return file.readAll();
    };
    try {
        iLoaded.SaveToFile(first);
    } catch (const Exception& error) {
        FuzzFailure("a loaded list cannot be saved", error.Message());
    }
    const IPersistentListPtr again = iMake();
    try {
        again->LoadFromFile(first);
        again->SaveToFile(second);
    } catch (const Exception& error) {
        FuzzFailure("a saved list does not load",
                    error.Message() + u'\n' + QString::fromUtf8(bytesOf(first)));
    }
    const QByteArray saved = bytesOf(first);
    if (bytesOf(second) != saved)
        FuzzFailure("a saved list loads as another list", QString::fromUtf8(saved) +
                                                              QStringLiteral("\n----\n") +
                                                              QString::fromUtf8(bytesOf(second)));
}
