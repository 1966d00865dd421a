/*
 * Checks how a configuration dialog is chosen for an object, and what the base dialogs do once
 * they are open. Small object and dialog classes are defined here so that the scores are known:
 * each dialog class rates an object, and the factory search takes the best rating. The later tests
 * create dialogs directly, without that search, and check their titles, the button panel, and how
 * the action dialog loads and saves an action.
 */
#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/UpdateObject.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Actions/BaseAction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// IKindB extends IKindA, so an object of kind B is accepted wherever kind A is. The score tests
// depend on this relation.
class IKindA : public virtual IInterface {};
class IKindB : public virtual IKindA {};

class TKindAObject : public TUpdateObject, public virtual IKindA {
    ONDALIS_OBJECT(TKindAObject, TUpdateObject, ClassDescriptionAttribute("Kind A Thing"))
public:
    using TUpdateObject::TUpdateObject;
};

class TKindBObject : public TUpdateObject, public virtual IKindB {
    ONDALIS_OBJECT(TKindBObject, TUpdateObject)
public:
    using TUpdateObject::TUpdateObject;
};

class TKindADialog : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TKindADialog, TBaseConfigForm, SupportsObjectAttribute::Of<IKindA>())
public:
    using TBaseConfigForm::TBaseConfigForm;
};

// Derives from the kind A dialog and adds its own attribute. An object of kind B therefore matches
// at two levels of the class chain, while one of kind A matches at the inherited level alone.
class TKindBDialog : public TKindADialog {
    ONDALIS_CONFIG_FORM(TKindBDialog, TKindADialog, SupportsObjectAttribute::Of<IKindB>())
public:
    using TKindADialog::TKindADialog;
};

class TBothKindsDialog : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBothKindsDialog, TBaseConfigForm, SupportsObjectAttribute::Of<IKindA>(),
                        SupportsObjectAttribute::Of<IKindB>())
public:
    using TBaseConfigForm::TBaseConfigForm;
};

// Rates objects exactly as TKindADialog does, which makes the tie that registration order has to
// settle. It also sets a title of its own, for the test that a given title is kept.
class TSecondKindADialog : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TSecondKindADialog, TBaseConfigForm, SupportsObjectAttribute::Of<IKindA>())
public:
    TSecondKindADialog(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
        : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
        setWindowTitle("Second Dialog");
    }
};

// The least an action needs to exist; its caption ends up in the dialog's title.
class TTestAction : public TBaseAction {
    ONDALIS_OBJECT(TTestAction, TBaseAction, ClassIDAttribute("TestAction"))
public:
    using TBaseAction::TBaseAction;
    QString GetCaption() override { return QStringLiteral("Test Action"); }

protected:
    void DoExecute(qint32, qint32) override {}
};

class TStopTestAction : public TTestAction {
    ONDALIS_OBJECT(TStopTestAction, TTestAction, ClassIDAttribute("StopTestAction"))
public:
    using TTestAction::TTestAction;
};

// The dialog of one kind of action outscores the base of all actions for its kind only.
class TStopActionDialog : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TStopActionDialog, TBaseActionConfigForm)
public:
    using TBaseActionConfigForm::TBaseActionConfigForm;
    // Gives a fixed score instead of counting attributes. The 0 for other actions matters: this
    // class derives from the dialog for all actions and must not take them over.
    static int SupportsObject(const IInterfacePtr& iObject) {
        return std::dynamic_pointer_cast<TStopTestAction>(iObject) ? 2 : 0;
    }
};

class BaseConfigFormTest : public ::testing::Test {
protected:
    void TearDown() override { fInstance->Finalize(); }

    // The order of these calls is part of a test, since the first registered dialog wins a tie.
    template <class TDialog>
    void Register() {
        fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(TDialog::FormClass().CreateAdapter(), 0);
    }
    // Runs the real search and returns the name of the dialog class found. A failed search gives a
    // null pointer, which the cast passes on, so "none" means that no dialog accepts the object.
    QString DialogFor(const IInterfacePtr& iObject) {
        const auto adapter =
            std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(fInstance, iObject));
        return adapter ? adapter->GetFormClass().ClassName() : QStringLiteral("none");
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
};

TEST_F(BaseConfigFormTest, ScoresCountTheClassesOfTheChainThatAcceptTheObject) {
    const auto a = CreateObject<TKindAObject>(fInstance);
    const auto b = CreateObject<TKindBObject>(fInstance);
    // Asks a form class for its score directly, so nothing has to be registered and other dialogs
    // have no influence.
    const auto adapter = [](const TInstanceFormClass& iClass) {
        return std::dynamic_pointer_cast<IConfigFormAdapter>(iClass.CreateAdapter());
    };
    EXPECT_EQ(adapter(TKindBDialog::FormClass())->SupportsObject(b), 2);
    // Two matching attributes on one class count once.
    EXPECT_EQ(adapter(TBothKindsDialog::FormClass())->SupportsObject(b), 1);
    EXPECT_EQ(adapter(TKindBDialog::FormClass())->SupportsObject(a), 1);
    EXPECT_EQ(adapter(TKindADialog::FormClass())->SupportsObject(b), 1);
    // The instance is of neither kind and serves as an object that no dialog here supports.
    EXPECT_EQ(adapter(TKindADialog::FormClass())->SupportsObject(fInstance), 0);
}

TEST_F(BaseConfigFormTest, TheHighestScoreWinsAndOfEqualScoresTheFirstRegistered) {
    Register<TSecondKindADialog>();
    Register<TKindBDialog>();
    Register<TKindADialog>();
    Register<TStopActionDialog>();
    Register<TBaseActionConfigForm>();
    // The kind B dialog scores 2 against 1 for the two kind A dialogs, so it wins although it was
    // not registered first.
    EXPECT_EQ(DialogFor(CreateObject<TKindBObject>(fInstance)), "TKindBDialog");
    // All three dialogs score 1 for a plain kind A object, so the earliest registration decides.
    EXPECT_EQ(DialogFor(CreateObject<TKindAObject>(fInstance)), "TSecondKindADialog");
    EXPECT_EQ(DialogFor(CreateObject<TStopTestAction>(fInstance)), "TStopActionDialog");
    // The kind's dialog registered first answers 0 for other actions: the base of all gets them.
    EXPECT_EQ(DialogFor(CreateObject<TTestAction>(fInstance)), "TBaseActionConfigForm");
    // Nothing scores above 0: no dialog, and configuring counts as done.
    EXPECT_EQ(DialogFor(fInstance), "none");
    // Callers can treat the result as "go on": an object without a dialog is not the same as a
    // cancelled one.
    EXPECT_TRUE(ShowObjectConfigForm(fInstance, fInstance, nullptr));
}

TEST_F(BaseConfigFormTest, AnUntitledDialogIsNamedAfterTheObjectsClass) {
    const auto object = CreateObject<TKindAObject>(fInstance);
    const std::unique_ptr<TBaseConfigForm> untitled(
        CreateInstanceForm<TKindADialog>(nullptr, fInstance, nullptr, object));
    // The title is built from the class description "Kind A Thing", not from the C++ class name.
    EXPECT_EQ(untitled->windowTitle(), "Configure Kind A Thing");
    const std::unique_ptr<TBaseConfigForm> titled(
        CreateInstanceForm<TSecondKindADialog>(nullptr, fInstance, nullptr, object));
    EXPECT_EQ(titled->windowTitle(), "Second Dialog");

    titled->SetEmbedded(true);
    // The dialog is not shown in this test, so isVisible would be false in any case; isHidden
    // reports the panel's own state.
    EXPECT_TRUE(titled->GetButtonPanel()->isHidden());
    titled->SetEmbedded(false);
    EXPECT_FALSE(titled->GetButtonPanel()->isHidden());
}

TEST_F(BaseConfigFormTest, TheActionDialogShowsAndSavesTheTimeOffsetAndPlaylist) {
    // Must be set before the dialogs are made, as their playlist boxes are filled from it: two
    // playlists plus the default entry make three.
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 2);
    struct TCase {
        qint32 Offset;
        const char* Shown;
        bool Backward;
    };
    // The sign is shown by the backward button and the amount by the time field. For -90 that is 1
    // minute 30 seconds with backward checked, and 3725 is 1 * 3600 + 2 * 60 + 5.
    for (const TCase& c :
         {TCase{-90, "00:01:30", true}, TCase{3725, "01:02:05", false}, TCase{0, "00:00:00", false}}) {
        SCOPED_TRACE(c.Offset);
        const auto action = CreateObject<TTestAction>(fInstance);
        action->SetTimeOffset(c.Offset);
        action->SetPlaylist(5);
        const std::unique_ptr<TBaseActionConfigForm> dialog(
            CreateInstanceForm<TBaseActionConfigForm>(nullptr, fInstance, nullptr, action));
        EXPECT_EQ(dialog->windowTitle(), "Configure Action - Test Action");
        EXPECT_EQ(dialog->GetTimeOffsetEdit()->time().toString("HH:mm:ss"), c.Shown);
        EXPECT_EQ(dialog->GetBackwardButton()->isChecked(), c.Backward);
        // Beyond the engine's playlists: the last entry.
        EXPECT_EQ(dialog->GetPlaylistBox()->count(), 3);
        EXPECT_EQ(dialog->GetPlaylistBox()->currentText(), "Playlist 2");

        // Overwrites the offset behind the dialog's back, so the next check passes only if Save
        // really writes the value from the widgets.
        action->SetTimeOffset(12345);
        dialog->Save();
        EXPECT_EQ(action->GetTimeOffset(), c.Offset);
        // Playlists are numbered from zero in the action and from one in the box, so "Playlist 2"
        // is saved as 1. The 5 that was out of range is lost on saving.
        EXPECT_EQ(action->GetPlaylist(), 1);
    }

    // Zero seconds backward is zero.
    const auto action = CreateObject<TTestAction>(fInstance);
    // This action keeps its initial playlist, which is shown as the default entry and saved again
    // as -1.
    const std::unique_ptr<TBaseActionConfigForm> dialog(
        CreateInstanceForm<TBaseActionConfigForm>(nullptr, fInstance, nullptr, action));
    EXPECT_EQ(dialog->GetPlaylistBox()->currentText(), "Default playlist");
    dialog->GetBackwardButton()->setChecked(true);
    dialog->GetTitleEdit()->setText("Stop all");
    // Unlike the direct Save above, the OK button both saves and closes the dialog as accepted.
    dialog->GetOkButton()->click();
    EXPECT_EQ(action->GetTimeOffset(), 0);
    EXPECT_EQ(action->GetTitle(), "Stop all");
    EXPECT_EQ(action->GetPlaylist(), -1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

} // namespace
