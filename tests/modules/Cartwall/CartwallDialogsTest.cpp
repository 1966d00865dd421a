/*
 * Drives the cartwall's settings dialogs without showing them, by setting their controls and
 * calling the click handlers. Each dialog gets the object to edit and a pointer to the fixture's
 * configuration data, which names the control, the page and the edited cart. From this the dialogs
 * work out which other carts a trigger can address. The tests then compare the edited cart or
 * trigger with what was entered, after saving and, for the cart dialog, after cancelling too.
 */
#include "modules/Cartwall/AudioCartwallItemConfigForm.h"
#include "modules/Cartwall/CartwallTriggerConfigForm.h"
#include "modules/Cartwall/CartwallTriggerListTreeView.h"
#include "modules/Cartwall/EditCartwallTriggersForm.h"

#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playout/Cartwall/CartwallConfigData.h"
#include "Playout/Cartwall/CartwallItemList.h"
#include "Playout/Cartwall/CartwallTrigger.h"
#include "Playout/Cartwall/CartwallTriggerList.h"
#include "Playout/CartwallFixtures.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

namespace {

// Three carts on a page; the dialogs edit the first one's triggers.
class CartwallDialogsTest : public CartwallFixture {
protected:
    // The base class goes first, as it provides the instance used here. The registered trigger
    // class is the one the trigger list page later offers for adding.
    void SetUp() override {
        CartwallFixture::SetUp();
        fInstance->GetFactory().RegisterClass<ICartwallTrigger>(TCartwallTrigger::ClassType().CreateAdapter(),
                                                                0);
        // A grid of 3 by 1 has exactly the places 0, 1 and 2 in its single row, which the three
        // carts fill.
        MakeCartwall(3, 1);
        fFirst = AddCart("Jingle", 0, 0);
        fSecond = AddCart("Bed", 1, 0);
        fThird = AddCart("Sweeper", 2, 0);
        fData = {fControl, fPage, fFirst};
    }
    // The test's dialogs are gone by now, as they are locals of the test body. The carts and the
    // references in fData are dropped before the base class takes down the cartwall they belong
    // to.
    void TearDown() override {
        fFirst.reset();
        fSecond.reset();
        fThird.reset();
        fData = {};
        CartwallFixture::TearDown();
    }
    // A null iOther leaves the other item unset. The condition is not touched, so it keeps the
    // trigger's default.
    std::shared_ptr<TCartwallTrigger> NewTrigger(TCartwallTriggerAction iAction,
                                                 const ICartwallItemPtr& iOther) {
        auto trigger = CreateObject<TCartwallTrigger>(fInstance);
        trigger->SetAction(iAction);
        if (iOther)
            trigger->SetOtherItem(CartwallItemID(iOther));
        return trigger;
    }
    // The form has no parent widget, so the returned pointer is its only owner. iData is untyped
    // and must point to a TCartwallConfigData that outlives the form; the fixture's fData does.
    template <class T>
    std::unique_ptr<T> Dialog(const IInterfacePtr& iObject, void* iData) {
        return std::unique_ptr<T>(CreateInstanceForm<T>(nullptr, fInstance, iData, iObject));
    }

    IAudioCartwallItemPtr fFirst;
    IAudioCartwallItemPtr fSecond;
    IAudioCartwallItemPtr fThird;
    TCartwallConfigData fData;
};

TEST_F(CartwallDialogsTest, TheCartDialogEditsOptionsAndACopyOfTheTriggers) {
    fFirst->GetTriggers()->Add(NewTrigger(TCartwallTriggerAction::taStopItem, fSecond));
    fFirst->SetOptions({TCartwallItemOption::cioLoop});
    // Cancelling comes first because it must leave the cart as it was. The second pass then starts
    // from the same single trigger and the same options, so the checks at the top hold for both.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "saved");
        const auto form = Dialog<TAudioCartwallItemConfigForm>(fFirst, &fData);
        EXPECT_EQ(form->windowTitle(), "Cart Settings");
        ASSERT_EQ(form->GetPageControl()->count(), 2);
        EXPECT_EQ(form->GetPageControl()->tabText(1), "Triggers");
        QListWidget* options = form->GetOptionsList();
        ASSERT_EQ(options->count(), 4);
        EXPECT_EQ(options->item(0)->text(), "Enable loop");
        EXPECT_EQ(options->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(options->item(3)->checkState(), Qt::Unchecked);
        // The fourth entry stands for cioNoIcon, which the saved options are expected to contain
        // beside cioLoop.
        options->item(3)->setCheckState(Qt::Checked);

        // The page shows the copy, never the cart's own list.
        const ICartwallTriggerListPtr copy = form->GetClonedTriggers();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, fFirst->GetTriggers());
        EXPECT_EQ(form->GetTriggersForm()->GetList(), copy);
        ASSERT_EQ(copy->GetCount(), 1);
        copy->Add(NewTrigger(TCartwallTriggerAction::taStartItem, fThird));
        // Changes a trigger inside the copy, not just the list. After a cancel the cart's own
        // trigger must still be taStopItem, which fails if the copy shares its triggers with the
        // original.
        copy->GetItem(0)->SetAction(TCartwallTriggerAction::taFadeOutItem);

        if (cancel)
            form->CancelClicked();
        else
            form->OkClicked();
        // Fetched after the click, so the check sees the list the cart holds now, even if saving
        // has replaced it.
        const ICartwallTriggerListPtr triggers = fFirst->GetTriggers();
        if (cancel) {
            ASSERT_EQ(triggers->GetCount(), 1);
            EXPECT_EQ(triggers->GetItem(0)->GetAction(), TCartwallTriggerAction::taStopItem);
            EXPECT_EQ(fFirst->GetOptions(), TCartwallItemOptions{TCartwallItemOption::cioLoop});
        } else {
            ASSERT_EQ(triggers->GetCount(), 2);
            EXPECT_EQ(triggers->GetItem(0)->GetAction(), TCartwallTriggerAction::taFadeOutItem);
            EXPECT_EQ(triggers->GetItem(1)->GetOtherItem(), CartwallItemID(fThird));
            EXPECT_EQ(fFirst->GetOptions(),
                      (TCartwallItemOptions{TCartwallItemOption::cioLoop, TCartwallItemOption::cioNoIcon}));
        }
    }
}

TEST_F(CartwallDialogsTest, TheTriggerDialogOffersTheOtherCartsOfThePage) {
    // Stopping the whole page needs no other cart, so the box below is filled but disabled and has
    // no selection.
    const auto trigger = NewTrigger(TCartwallTriggerAction::taStopAllOnThisPage, nullptr);
    trigger->SetCondition(TCartwallTriggerCondition::tcOnStop);
    trigger->GetAdditionalActions()->Add(CreateObject<TExecuteCommandAction>(fInstance));
    const auto form = Dialog<TCartwallTriggerConfigForm>(trigger, &fData);
    EXPECT_EQ(form->windowTitle(), "Edit Trigger");
    EXPECT_EQ(form->GetConditionBox()->currentIndex(), int(TCartwallTriggerCondition::tcOnStop));
    EXPECT_EQ(form->GetActionBox()->count(), 6);
    QComboBox* other = form->GetOtherItemBox();
    // Three carts on the page less the edited one leave two, in the order of their places.
    ASSERT_EQ(other->count(), 2);
    EXPECT_EQ(other->itemText(0), fSecond->GetCaption());
    EXPECT_EQ(other->itemText(1), fThird->GetCaption());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_EQ(other->currentIndex(), -1);
    EXPECT_EQ(form->GetActionsForm()->GetActionList()->GetCount(), 1);

    // An action on one other cart needs one: the first is chosen for the operator.
    form->GetActionBox()->setCurrentIndex(int(TCartwallTriggerAction::taStartItem));
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(other->currentIndex(), 0);
    // Moves away from the automatic choice, so that the saved ID proves the operator's selection
    // was used: index 1 is fThird.
    other->setCurrentIndex(1);
    // An emptied action list has to be saved as well: the trigger goes from one additional action
    // to none.
    form->GetActionsForm()->GetActionList()->Clear();
    form->OkClicked();
    EXPECT_EQ(trigger->GetAction(), TCartwallTriggerAction::taStartItem);
    EXPECT_EQ(trigger->GetOtherItem(), CartwallItemID(fThird));
    EXPECT_EQ(trigger->GetAdditionalActions()->GetCount(), 0);
}

TEST_F(CartwallDialogsTest, AnOtherItemThatIsNoCartOfThePageIsSavedEmpty) {
    const auto trigger = NewTrigger(TCartwallTriggerAction::taStopItem, nullptr);
    // No cart on the page has this ID, so the dialog treats the trigger as having no other item.
    trigger->SetOtherItem("gone");
    {
        // The box selects the first cart for an action that needs one: clearing it is the
        // operator's choice of none.
        const auto form = Dialog<TCartwallTriggerConfigForm>(trigger, &fData);
        EXPECT_EQ(form->GetOtherItemBox()->currentIndex(), 0);
        form->GetOtherItemBox()->setCurrentIndex(-1);
        form->OkClicked();
        EXPECT_EQ(trigger->GetOtherItem(), "");
    }
    // The edited cart is never its own other item.
    trigger->SetOtherItem(CartwallItemID(fFirst));
    // Even when the trigger already names the edited cart, that cart is not added to the choices.
    const auto form = Dialog<TCartwallTriggerConfigForm>(trigger, &fData);
    for (int i = 0; i < form->GetOtherItemBox()->count(); ++i)
        EXPECT_NE(form->GetOtherItemBox()->itemText(i), fFirst->GetCaption());
}

TEST_F(CartwallDialogsTest, TheTriggerListNamesActionsAndOtherCarts) {
    const auto triggers = CreateObject<TCartwallTriggerList>(fInstance);
    triggers->Add(NewTrigger(TCartwallTriggerAction::taStartItem, fSecond));
    // Given another cart although its action concerns the whole page. The list is expected to
    // leave the cart column empty for such an action.
    const auto withActions = NewTrigger(TCartwallTriggerAction::taFadeOutAllOnThisPage, fSecond);
    withActions->GetAdditionalActions()->Add(CreateObject<TExecuteCommandAction>(fInstance));
    triggers->Add(withActions);
    triggers->Add(NewTrigger(TCartwallTriggerAction::taStopItem, nullptr));

    const std::unique_ptr<TEditCartwallTriggersForm> page(
        CreateInstanceForm<TEditCartwallTriggersForm>(nullptr, fInstance));
    page->SetConfigData(&fData);
    page->SetList(triggers);
    // Only the class registered in SetUp is offered, and it must create something that is a
    // trigger.
    ASSERT_EQ(page->GetAddClasses().size(), 1U);
    EXPECT_NE(
        std::dynamic_pointer_cast<ICartwallTrigger>(page->GetAddClasses()[0]->CreateInstance(fInstance)),
        nullptr);
    TCartwallTriggerListTreeView* view = page->GetTriggerTreeView();
    ASSERT_EQ(view->GetTreeModel().rowCount(), 3);
    // Reads the model anew on each call, so the same cell can be checked before and after the
    // configuration data changes. The columns are condition, action and other cart.
    const auto text = [&](int iRow, int iColumn) {
        return view->GetTreeModel().index(iRow, iColumn).data().toString();
    };
    EXPECT_EQ(text(0, 0), "When item is started");
    EXPECT_EQ(text(0, 1), "Start another item");
    EXPECT_EQ(text(0, 2), fSecond->GetCaption());
    // The leading asterisk marks a trigger with additional actions; row 0 has none and shows the
    // plain text.
    EXPECT_EQ(text(1, 1), "* Fade out all other items on this page");
    EXPECT_EQ(text(1, 2), "");
    EXPECT_EQ(text(2, 2), "");
    // Without configuration data the stored ID cannot be turned into a caption. The cell then
    // shows "?", unlike the empty text of a trigger that names no cart.
    page->SetConfigData(nullptr);
    EXPECT_EQ(text(0, 2), "?");
}

} // namespace
