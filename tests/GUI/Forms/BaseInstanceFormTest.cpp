/*
 * Covers what a form class declares about itself and what the base form makes of it: metadata, a
 * factory adapter, image lists, message delivery and the Escape key. Three small form classes
 * supply the cases: one with full declarations, one descended from it, and one with none. Image
 * lists are kept in a cache held by the GUI context, whose use count follows the living windows of
 * a class. The fixture's instance is shared by the forms of one test.
 */
#include "GUI/Forms/BaseInstanceForm.h"

#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/GUITestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TTestBaseForm : public TBaseInstanceForm {
    // The declarations are read in order: a size applies to the images after it until the next
    // size. This gives two images at 22 and one at 32. The mixed-case name is deliberate, as the
    // image test looks for it.
    ONDALIS_FORM(TTestBaseForm, TBaseInstanceForm, ClassIDAttribute("TestBase"),
                 ClassDescriptionAttribute("Test window"), ClassCategoryAttribute("Tests"),
                 ClassPriorityAttribute(7), PNGImageSizeAttribute(22), PNGImageAttribute("automation_stop"),
                 PNGImageAttribute("Automation_Play"), PNGImageSizeAttribute(32),
                 PNGImageAttribute("button_start"))
public:
    using TBaseInstanceForm::TBaseInstanceForm;

    // Filled by the message handler in order of arrival.
    std::vector<QString> fReceived;

protected:
    // The thread is checked inside the handler, since that is the only place where a delivery on
    // the wrong thread would show.
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        fReceived.push_back(iMessage->GetMessageType());
    }
};

// Declares images only where its ancestor does not, and wants disabled variants.
class TTestChildForm : public TTestBaseForm {
    // The first image precedes any size and so falls into the default size, 16. The two after it
    // join the ancestor's pair at 22.
    ONDALIS_FORM(TTestChildForm, TTestBaseForm, PNGImageAttribute("icon_file"), PNGImageSizeAttribute(22),
                 PNGImageAttribute("button_stop"), PNGImageAttribute("no_such_image"),
                 PNGUseDisabledImagesAttribute())
public:
    using TTestBaseForm::TTestBaseForm;
};

// Declares no attributes at all, for the cases of no images and no cancel button.
class TPlainForm : public TBaseInstanceForm {
    ONDALIS_FORM(TPlainForm, TBaseInstanceForm)
public:
    using TBaseInstanceForm::TBaseInstanceForm;
};

class BaseInstanceFormTest : public testing::Test {
protected:
    template <class T>
    std::unique_ptr<T> New() {
        return std::unique_ptr<T>(CreateInstanceForm<T>(nullptr, fInstance));
    }
    // Looks into the shared cache without creating an entry. The result is null when no window of
    // the class is alive.
    static const TPNGCacheData* Cache(const TInstanceFormClass& iClass) {
        return TGUIContext::Get().FormImages().Find(iClass);
    }
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

} // namespace

// Reads the metadata from the class objects without creating a window.
TEST_F(BaseInstanceFormTest, ClassMetadataIsTheClassesOwn) {
    const TInstanceFormClass& base = TTestBaseForm::FormClass();
    EXPECT_EQ(base.GetClassID(), QStringLiteral("TestBase"));
    EXPECT_EQ(base.GetClassDescription(), QStringLiteral("Test window"));
    EXPECT_EQ(base.GetClassCategory(), QStringLiteral("Tests"));
    EXPECT_EQ(base.GetClassPriority(), 7);
    EXPECT_EQ(base.GetClassColor(), ColorNone);
    // Nothing is inherited.
    const TInstanceFormClass& child = TTestChildForm::FormClass();
    // Without a declared ID or description the class name stands in for both, while category and
    // priority fall back to empty and 0 and not to the ancestor's values.
    EXPECT_EQ(child.GetClassID(), QStringLiteral("TTestChildForm"));
    EXPECT_EQ(child.GetClassDescription(), QStringLiteral("TTestChildForm"));
    EXPECT_EQ(child.GetClassCategory(), QString());
    EXPECT_EQ(child.GetClassPriority(), 0);
    EXPECT_EQ(child.GetClassTypeDescription(), QStringLiteral("Unknown (TTestChildForm)"));
}

// A form needs an owner widget, which the general creation calls cannot pass. Both must throw, and
// the window is made through the form interface of the same adapter.
TEST_F(BaseInstanceFormTest, TheAdapterMakesWindowsOnly) {
    const IFactoryClassPtr adapter = TTestChildForm::FormClass().CreateAdapter();
    EXPECT_EQ(adapter->GetClassID(), QStringLiteral("TTestChildForm"));
    EXPECT_EQ(ErrorOf([&] { adapter->CreateInstance(fInstance); }), QStringLiteral("Use CreateForm."));
    EXPECT_EQ(ErrorOf([&] { adapter->CreateInstanceWithParameters(fInstance, {}); }),
              QStringLiteral("Use CreateForm."));

    const auto formAdapter = std::dynamic_pointer_cast<IInstanceFormAdapter>(adapter);
    ASSERT_TRUE(formAdapter);
    // The owner is on the stack and is the form's parent, so it deletes the form at the end of the
    // test.
    QWidget owner;
    TBaseInstanceForm* form = formAdapter->CreateForm(&owner, fInstance);
    // Compares addresses: the form must report the one class object of its type.
    EXPECT_EQ(&form->GetFormClass(), &TTestChildForm::FormClass());
    EXPECT_EQ(form->parent(), &owner);
    EXPECT_EQ(form->GetInstance(), fInstance);
}

TEST_F(BaseInstanceFormTest, ImageListsCollectTheAncestorsImagesFirst) {
    const auto form = New<TTestChildForm>();
    TPngImageList* list22 = form->GetImageList(22);
    // Two images come from the ancestor and two from the class itself, and the missing one is
    // counted.
    ASSERT_EQ(list22->GetCount(), 4);
    EXPECT_EQ(list22->GetSize(), 22);
    // The ancestor's names first (the mixed-case one found in lower case), then the class's
    // own; the image that cannot be had is an empty square that keeps the indexes.
    EXPECT_FALSE(list22->GetImage(1).isNull());
    // Index 3 is the image that does not exist. It has the full size but is transparent at the
    // sampled pixel, so a later image would still keep its own index.
    EXPECT_EQ(list22->GetImage(3).size(), QSize(22, 22));
    EXPECT_EQ(qAlpha(list22->GetImage(3).pixel(10, 10)), 0);
    EXPECT_EQ(form->GetImageList(16)->GetCount(), 1);
    EXPECT_EQ(form->GetImageList(32)->GetCount(), 1);
    ASSERT_NE(form->GetDisabledImageList(22), nullptr);
    EXPECT_EQ(form->GetDisabledImageList(22)->GetCount(), 4);
    // A size that nobody declared throws instead of yielding an empty list.
    EXPECT_EQ(ErrorOf([&] { form->GetImageList(48); }), QStringLiteral("Item not found"));

    // The ancestor's own windows have their own lists, without the descendant's images.
    const auto base = New<TTestBaseForm>();
    EXPECT_EQ(base->GetImageList(22)->GetCount(), 2);
    // Disabled variants were requested by the descendant only, and that request must not reach
    // back to the ancestor.
    EXPECT_EQ(base->GetDisabledImageList(22), nullptr);
    EXPECT_EQ(ErrorOf([&] { base->GetImageList(16); }), QStringLiteral("Item not found"));

    // A class without images has no list of the default size.
    const auto plain = New<TPlainForm>();
    EXPECT_EQ(ErrorOf([&] { plain->GetImageList(); }), QStringLiteral("Item not found"));
}

// The count goes 2, 1 and then the entry disappears, so the lists are freed with the last window
// and not with the first.
TEST_F(BaseInstanceFormTest, WindowsOfOneClassShareItsListsWhileAnyLives) {
    auto first = New<TTestChildForm>();
    auto second = New<TTestChildForm>();
    EXPECT_EQ(first->GetImageList(22), second->GetImageList(22));
    ASSERT_NE(Cache(TTestChildForm::FormClass()), nullptr);
    EXPECT_EQ(Cache(TTestChildForm::FormClass())->UseCount, 2);
    first.reset();
    EXPECT_EQ(Cache(TTestChildForm::FormClass())->UseCount, 1);
    second.reset();
    EXPECT_EQ(Cache(TTestChildForm::FormClass()), nullptr);
}

TEST_F(BaseInstanceFormTest, MessagesArriveOnTheGUIThread) {
    const auto form = New<TTestBaseForm>();
    fInstance->GetMessageDispatcher().PostMessage(form->GetMessageHandle(), Msg("FIRST"));
    // Joining before the wait makes sure that both messages are posted and that the thread is over
    // before its captured references go. FIRST was posted before the thread began, which fixes the
    // expected order.
    std::thread other(
        [&] { fInstance->GetMessageDispatcher().PostMessage(form->GetMessageHandle(), Msg("SECOND")); });
    other.join();
    // Delivery needs this thread's event loop, so the test has to process events here instead of
    // merely blocking.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form->fReceived.size() == 2; }));
    EXPECT_EQ(form->fReceived, (std::vector<QString>{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
}

// Escape has no effect of its own: with no cancel button set the window stays open, and with one
// set it becomes a single click on it.
TEST_F(BaseInstanceFormTest, EscapePressesTheCancelButtonOnly) {
    const auto form = New<TPlainForm>();
    form->show();
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // The form is the parent and deletes the button.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), form.get());
    int presses = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++presses; });
    form->SetCancelButton(cancel);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(presses, 1);
}
