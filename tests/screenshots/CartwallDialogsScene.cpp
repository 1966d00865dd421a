// The dialogs of a cart and of one of its triggers, on a page of three carts.

#include "modules/Cartwall/AudioCartwallItemConfigForm.h"
#include "modules/Cartwall/CartwallTriggerConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartwallConfigData.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/Cartwall/CartwallItemList.h"
#include "Playout/Cartwall/CartwallTrigger.h"

#include <functional>
#include <memory>
#include <vector>

int CartwallDialogsScene(const IInstanceDataPtr& iInstance,
                         const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // This scene works on the caller's instance and not on one of its own, so the registration is
    // still there after it returns.
    iInstance->GetFactory().RegisterClass<ICartwallTrigger>(TCartwallTrigger::ClassType().CreateAdapter(), 0);
    // Players that play nothing: the scene shows the dialogs only.
    const auto control = CreateObject<TCartwallControl>(
        iInstance, [](const IAudioCartwallItemPtr&, const IMutexPtr&, const ICartwallPageControlPtr&) {
            return ICartPlayerControlPtr();
        });
    // Relies on a new control having at least one page.
    const ICartwallPageControlPtr page = control->GetPages()->GetItem(0);
    std::vector<IAudioCartwallItemPtr> carts;
    int column = 0;
    for (const char* title : {"Station ID", "Bed: Morning", "Sweeper: News"}) {
        const auto item = CreateObject<TSilencePlaylistItem>(iInstance);
        item->SetTitle(QString::fromLatin1(title));
        const auto cart = CreateObject<TAudioCartwallItem>(iInstance, item);
        // Left, top, right, bottom in cells: the carts take {0, 0, 1, 1}, {1, 0, 2, 1} and {2, 0,
        // 3, 1}, side by side in the top row.
        cart->SetRect({column, 0, column + 1, 1});
        ++column;
        page->GetItems()->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        carts.push_back(cart);
    }
    // Triggers name their target by the id of a cart, so they are made after the loop has created
    // the carts. This one keeps the default condition and action and sets just its target, "Bed:
    // Morning".
    const auto start = CreateObject<TCartwallTrigger>(iInstance);
    start->SetOtherItem(CartwallItemID(carts[1]));
    // The trigger shown in the second dialog, hence the one with more filled in: when its cart
    // stops it fades out "Sweeper: News" and runs an additional action.
    const auto fade = CreateObject<TCartwallTrigger>(iInstance);
    fade->SetCondition(TCartwallTriggerCondition::tcOnStop);
    fade->SetAction(TCartwallTriggerAction::taFadeOutItem);
    fade->SetOtherItem(CartwallItemID(carts[2]));
    fade->GetAdditionalActions()->Add(CreateObject<TExecuteCommandAction>(iInstance));
    carts[0]->GetTriggers()->Add(start);
    carts[0]->GetTriggers()->Add(fade);
    carts[0]->SetOptions({TCartwallItemOption::cioFadeOnStopCommand});

    // Both dialogs get a pointer to this local. It is declared before them, so it is destroyed
    // after them.
    TCartwallConfigData data{control, page, carts[0]};
    const std::unique_ptr<TAudioCartwallItemConfigForm> cartDialog(
        CreateInstanceForm<TAudioCartwallItemConfigForm>(nullptr, iInstance, &data, carts[0]));
    cartDialog->GetPageControl()->setCurrentIndex(1);
    cartDialog->move(40, 40);
    cartDialog->show();
    // Opened on the same trigger object that was added to the first cart, with the same context
    // data as the cart's dialog.
    const std::unique_ptr<TCartwallTriggerConfigForm> triggerDialog(
        CreateInstanceForm<TCartwallTriggerConfigForm>(nullptr, iInstance, &data, fade));
    triggerDialog->move(640, 40);
    triggerDialog->show();
    // iSave gets plain pointers; the unique pointers keep both dialogs alive until it has
    // returned.
    return iSave({cartDialog.get(), triggerDialog.get()});
}
