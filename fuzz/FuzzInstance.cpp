#include "FuzzInstance.h"

#include "FuzzSupport.h"

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Actions/BaseAction.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Items/PlayablePlaylistItem.h"

#include <QDir>
#include <QFile>

namespace {

class TFuzzBreakItem : public TPlaylistItem {
    ONDALIS_OBJECT(TFuzzBreakItem, TPlaylistItem, ClassIDAttribute("Break"),
                   ClassDescriptionAttribute("Break"))
public:
    using TPlaylistItem::TPlaylistItem;
};

class TFuzzStreamItem : public TPlayablePlaylistItem {
    ONDALIS_OBJECT(TFuzzStreamItem, TPlayablePlaylistItem, ClassIDAttribute("Stream"),
                   ClassDescriptionAttribute("Stream"))
public:
    using TPlayablePlaylistItem::TPlayablePlaylistItem;
};

// Older documents name it by the file's format; the playlist reads those names as "File".
class TFuzzFileItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TFuzzFileItem, TCueablePlaylistItem, ClassIDAttribute("File"),
                   ClassDescriptionAttribute("File"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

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
    auto instance = CreateInstanceData<TInstanceData>(std::make_shared<TFuzzConfiguration>(),
                                                      TFuzzConfiguration::Folder());
    // Monday, 21 March 2016, 12:00.
    instance->SetClock([] { return EncodeDateTime(QDate(2016, 3, 21), QTime(12, 0)); });
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TFuzzBreakItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TFuzzStreamItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistItem>(TFuzzFileItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TFuzzAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TFuzzEmergencyAction::ClassType().CreateAdapter(), 0);
    // Playlists load and save through their storages.
    RegisterPlaylistStorages(factory);
    return instance;
}

} // namespace

std::shared_ptr<TInstanceData> FuzzInstance() {
    static const std::shared_ptr<TInstanceData> instance = MakeInstance();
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
