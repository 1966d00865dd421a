// The item properties of a finite live feed on its "Live Feed" tab: two inputs of one name and
// a third one, the second of the two chosen, and a delay of a second and a half.

#include "Classes/Audio/AudioDeviceList.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "modules/LiveFeed/FiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/LiveFeedEditPlaylistItemPageForm.h"

#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

class TSceneInput final : public IRecordDevice {
public:
    TSceneInput(QString iID, QString iName) : fID(std::move(iID)), fName(std::move(iName)) {}
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fName; }
    QString GetSummary() override { return {}; }
    QString GetDeviceClass() override { return QStringLiteral("SCENE"); }

private:
    const QString fID;
    const QString fName;
};

} // namespace

int LiveFeedScene(const IInstanceDataPtr& iInstance,
                  const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    IFactory& factory = instance->GetFactory();
    for (const TInstanceFormClass* pageClass :
         {&TGeneralEditPlaylistItemPageForm::FormClass(), &TLiveFeedEditPlaylistItemPageForm::FormClass()})
        factory.RegisterClass<IEditPlaylistItemPageAdapter>(pageClass->CreateAdapter(), 0);
    for (const auto& [id, name] : {std::pair{"SCENE:1", "Line In 1/2"}, std::pair{"SCENE:2", "Line In 1/2"},
                                   std::pair{"SCENE:3", "Satellite Receiver"}})
        instance->GetRecordDevices()->Add(std::make_shared<TSceneInput>(id, name));
    const auto item = CreateObject<TFiniteLiveFeedPlaylistItem>(instance);
    item->SetTitle(QStringLiteral("Network News"));
    item->SetDuration(300);
    item->SetRecordDevice(QStringLiteral("SCENE:2"));
    item->SetDelay(1.5);
    const std::unique_ptr<TEditPlaylistItemForm> form(CreateInstanceForm<TEditPlaylistItemForm>(
        nullptr, instance, item, nullptr, TEditPlaylistItemOpenMode::omFirst, false, false, true));
    // The dialog opens on its first tab when it shows.
    form->show();
    QTabWidget* pages = form->GetPageControl();
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == QStringLiteral("Live Feed"))
            pages->setCurrentIndex(i);
    return iSave({form.get()});
}
