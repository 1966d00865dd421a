#include "modules/WindowsMixer/MixerActions.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/OndalisScript.h"
#include "GUI/Forms/BaseInstanceFormAdapter.h"
#include "modules/WindowsMixer/MixerActionConfigForm.h"
#include "modules/WindowsMixer/WindowsMixerModule.h"

#include <QComboBox>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// A card with three stereo lines, each channel with its own mute.
class TFakeMixer final : public IMixerDevice, public IMixerSystem {
public:
    std::vector<std::array<bool, 2>> fMuted{3, {false, false}};

    int GetDeviceCount() override { return 1; }
    IMixerDevicePtr Open(int iDevice) override {
        if (iDevice != 0)
            throw EMessage(QStringLiteral("No such mixer device (%1).").arg(iDevice));
        return std::shared_ptr<IMixerDevice>(std::shared_ptr<void>(), this);
    }
    QString GetProductName() override { return "Stand-in card"; }
    int GetDestinationCount() override { return 3; }
    QString GetDestinationName(int iDestination) override {
        return QStringLiteral("Line %1").arg(iDestination);
    }
    int GetConnectionCount(int) override { return 2; }
    QString GetConnectionName(int, int iConnection) override { return iConnection == 0 ? "Left" : "Right"; }
    void SetMute(int iDestination, int iConnection, bool iMuted) override {
        std::array<bool, 2>& line = fMuted.at(iDestination);
        if (iConnection < 0)
            line = {iMuted, iMuted};
        else
            line.at(iConnection) = iMuted;
    }
    bool IsMuted(int iDestination, int iConnection) override {
        return fMuted.at(iDestination).at(iConnection < 0 ? 0 : iConnection);
    }
    void GetVolume(int, int, int& oLeft, int& oRight) override {
        oLeft = 40;
        oRight = 60;
    }
    void SetVolume(int, int, int, int) override {}
};

class MixerActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fInstance = CreateInstanceData<TOndalisInstance>(fDir.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fModule = FindModule<IWindowsMixerModule>(fInstance, true);
    }
    void TearDown() override {
        fModule.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    // An action of the program's factory for the line.
    std::shared_ptr<IBaseMixerAction> Make(const QString& iClassID, int iDevice, int iDestination,
                                           int iSource) {
        auto action = std::dynamic_pointer_cast<IBaseMixerAction>(
            fInstance->GetFactory().CreateObjectByClassID<IAction>(iClassID));
        EXPECT_NE(action, nullptr) << iClassID.toStdString();
        if (action) {
            action->SetDevice(iDevice);
            action->SetDestination(iDestination);
            action->SetSource(iSource);
        }
        return action;
    }

    QTemporaryDir fDir;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::shared_ptr<IWindowsMixerModule> fModule;
};

// Source -1 switches the destination line as a whole, 0 and up one of its channels; the
// mute action and the unmute action switch back and forth.
TEST_F(MixerActionsTest, MuteAndUnmuteSwitchTheLineOrOneOfItsChannels) {
    const auto mixer = std::make_shared<TFakeMixer>();
    fModule->SetMixers(mixer);
    Make("MuteMixer", 0, 1, -1)->Execute(0, 0);
    EXPECT_EQ(mixer->fMuted,
              (std::vector<std::array<bool, 2>>{{false, false}, {true, true}, {false, false}}));
    Make("UnmuteMixer", 0, 1, 1)->Execute(0, 0);
    EXPECT_EQ(mixer->fMuted[1], (std::array<bool, 2>{true, false}));
    Make("UnmuteMixer", 0, 1, -1)->Execute(0, 0);
    Make("MuteMixer", 0, 2, 0)->Execute(0, 0);
    EXPECT_EQ(mixer->fMuted,
              (std::vector<std::array<bool, 2>>{{false, false}, {false, false}, {true, false}}));
    // A device that is not there fails the action and leaves every line as it was.
    EXPECT_THROW(Make("MuteMixer", 3, 0, -1)->Execute(0, 0), EMessage);
    EXPECT_EQ(mixer->fMuted[0], (std::array<bool, 2>{false, false}));
}

// The settings of an action are its three numbers, new ones all 0.
TEST_F(MixerActionsTest, TheActionKeepsItsLine) {
    const auto action = Make("UnmuteMixer", 0, 0, 0);
    EXPECT_EQ(action->GetCaption(), "Unmute mixer channel");
    action->SetDevice(2);
    action->SetSource(-1);
    const auto copy = std::dynamic_pointer_cast<IBaseMixerAction>(action->CloneAsAction());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDevice(), 2);
    EXPECT_EQ(copy->GetDestination(), 0);
    EXPECT_EQ(copy->GetSource(), -1);
}

// Scripts open the module's mixers: a line muted through IMixer reads as muted there and in
// the mixer; the volume passes through the var parameters.
TEST_F(MixerActionsTest, ScriptsSwitchAndReadTheLinesOfTheMixers) {
    const auto mixer = std::make_shared<TFakeMixer>();
    fModule->SetMixers(mixer);
    auto script = TOndalisScript::Create(fInstance);
    script->Script() =
        QStringLiteral("var m: IMixer; l, r: integer;\n"
                       "begin\n"
                       "  m := Mixer(0);\n"
                       "  m.Mute(2, 1);\n"
                       "  if m.IsMuted(2, 1) and not m.IsMuted(2, 0) then SetRuntimeData('muted', 'yes');\n"
                       "  m.GetVolume(0, -1, l, r);\n"
                       "  SetRuntimeData('mixer', m.GetProductName + ' ' + IntToStr(MixerCount) + ' ' +\n"
                       "    IntToStr(m.GetDestinationCount) + ' ' + IntToStr(l) + ' ' + IntToStr(r));\n"
                       "end.")
            .split('\n');
    script->Compile();
    script->Execute();
    EXPECT_EQ(fInstance->GetRuntimeData("muted"), "yes");
    EXPECT_EQ(mixer->fMuted[2], (std::array<bool, 2>{false, true}));
    EXPECT_EQ(fInstance->GetRuntimeData("mixer"), "Stand-in card 1 3 40 60");
}

// The dialog of the mixer actions outscores the generic one; a new action shows the first
// device, destination and channel, "Source" -1 shows "(All channels)", a device that is gone
// shows none; saving stores the positions, the source's less one.
TEST_F(MixerActionsTest, TheDialogShowsAndStoresTheLine) {
    fModule->SetMixers(std::make_shared<TFakeMixer>());
    const auto fresh = Make("MuteMixer", 0, 0, 0);
    const auto adapter =
        std::dynamic_pointer_cast<TBaseInstanceFormAdapter>(FindConfigFormAdapter(fInstance, fresh));
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->GetFormClass().ClassName(), "TMixerActionConfigForm");
    struct TCase {
        int fDevice, fDestination, fSource;
        QString fShown;
    };
    for (const TCase& c :
         {TCase{0, 0, 0, "Stand-in card/Line 0/Left"}, TCase{0, 2, -1, "Stand-in card/Line 2/(All channels)"},
          TCase{0, 7, 1, "Stand-in card/Line 2/Right"}, TCase{4, 0, 0, "//"}}) {
        const std::unique_ptr<TMixerActionConfigForm> form(CreateInstanceForm<TMixerActionConfigForm>(
            nullptr, fInstance, nullptr, Make("UnmuteMixer", c.fDevice, c.fDestination, c.fSource)));
        EXPECT_EQ(form->GetDeviceBox()->currentText() + "/" + form->GetDestinationBox()->currentText() + "/" +
                      form->GetSourceBox()->currentText(),
                  c.fShown);
    }
    const std::unique_ptr<TMixerActionConfigForm> form(
        CreateInstanceForm<TMixerActionConfigForm>(nullptr, fInstance, nullptr, fresh));
    form->GetDestinationBox()->setCurrentIndex(1);
    EXPECT_EQ(form->GetSourceBox()->currentText(), "(All channels)");
    EXPECT_EQ(form->GetSourceBox()->count(), 3);
    form->GetSourceBox()->setCurrentIndex(2);
    form->Save();
    EXPECT_EQ(fresh->GetDevice(), 0);
    EXPECT_EQ(fresh->GetDestination(), 1);
    EXPECT_EQ(fresh->GetSource(), 1);
}

// The sound cards' own mixers: a line of the kernel's dummy card, where one is loaded; on a
// machine without cards, an action fails instead of doing anything.
TEST_F(MixerActionsTest, TheALSAMixersOfTheCards) {
    const IMixerSystemPtr alsa = CreateALSAMixerSystem();
    const int count = alsa->GetDeviceCount();
    if (count == 0) {
        EXPECT_THROW(Make("MuteMixer", 0, 0, -1)->Execute(0, 0), EMessage);
        GTEST_SKIP()
            << "no sound card (snd-dummy is not loaded): the ALSA mixer was only asked for its cards";
    }
    for (int device = 0; device < count; ++device) {
        const IMixerDevicePtr card = alsa->Open(device);
        if (!card->GetProductName().contains("Dummy"))
            continue;
        for (int line = 0; line < card->GetDestinationCount(); ++line) {
            bool muted = false;
            try {
                muted = card->IsMuted(line, -1);
                Make(muted ? "UnmuteMixer" : "MuteMixer", device, line, -1)->Execute(0, 0);
            } catch (const EMessage&) {
                continue; // a line without a mute switch
            }
            EXPECT_EQ(alsa->Open(device)->IsMuted(line, -1), !muted);
            Make(muted ? "MuteMixer" : "UnmuteMixer", device, line, -1)->Execute(0, 0);
            EXPECT_EQ(alsa->Open(device)->IsMuted(line, -1), muted);
            return;
        }
    }
    GTEST_SKIP() << "no dummy card with a switchable line";
}

} // namespace
