/*
 * Runs the encoder's playlist actions inside a complete program instance built on a temporary
 * folder. Action lists go in as XML text, pass through a file into a list object, and their items
 * are then inspected, saved again or executed. What an action did is read from the encoder that
 * the fixture took from the streaming module, so actions and checks meet in that one shared
 * object. The last test edits an action through its dialog instead of through XML.
 */
#include "modules/BassStreaming/EncoderActions.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/BassStreaming/EncoderSwitchInputActionConfigForm.h"
#include "Playlist/Actions/ActionList.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own folder, instance and encoder. The encoder comes from the instance's
// module, so it can be fetched only after Initialize and is given up before Finalize.
class EncoderActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        fEncoder = FindModule<IBassStreamingModule>(fInstance, true)->GetEncoder();
    }
    void TearDown() override {
        fEncoder.reset();
        fInstance->Finalize();
        // The end object has to be fetched while the instance still exists. The fixture then drops
        // its own reference and waits up to ten seconds for the end to be reported, so an instance
        // that something still keeps alive can show up as a failure here.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    IActionListPtr Load(const QByteArray& iXML) {
        const QString file = fRoot.filePath("actions.kxa");
        QFile out(file);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // so do not compile in a function that returns one.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(iXML);
        // Closing flushes the buffered text to disk; without it LoadFromFile could read an empty
        // or cut file.
        out.close();
        auto list = CreateObject<TActionList>(fInstance);
        list->LoadFromFile(file);
        return list;
    }
    QString Saved(const IActionListPtr& iList) {
        const QString file = fRoot.filePath("saved.kxa");
        iList->SaveToFile(file);
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return QString::fromUtf8(in.readAll());
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IBassStreamingEncoderPtr fEncoder;
};

} // namespace

// Older lists name each input switch by a class of its own: they load as the switch action
// with the input and state they meant, run as that, and are written back in today's form (the
// microphone, being the default input, is not written). The other classes keep their IDs.
TEST_F(EncoderActionsTest, OlderSwitchesLoadAsTheSwitchActionAndAreWrittenBackInItsForm) {
    // The entries cover both spellings, a Class attribute and an element named after the class.
    // The third has no attributes and so shows the defaults: microphone, switched on.
    const IActionListPtr list = Load("<?xml version=\"1.0\"?>\n<ActionList>\n"
                                     "  <Action Class=\"EncoderLiveFeedDisable\"/>\n"
                                     "  <EncoderLineInputEnable/>\n"
                                     "  <Action Class=\"EncoderSwitchInput\"/>\n"
                                     "  <Action Class=\"EncodeLocalOutputEnable\"/>\n</ActionList>\n");
    ASSERT_EQ(list->GetCount(), 4);
    const auto mic = std::dynamic_pointer_cast<TEncoderSwitchInputAction>(list->GetItem(0));
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->GetInput(), TEncoderInput::eiMic);
    EXPECT_FALSE(mic->GetNewState());
    const auto line = std::dynamic_pointer_cast<TEncoderSwitchInputAction>(list->GetItem(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetInput(), TEncoderInput::eiLine);
    EXPECT_TRUE(line->GetNewState());
    const auto plain = std::dynamic_pointer_cast<TEncoderSwitchInputAction>(list->GetItem(2));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetInput(), TEncoderInput::eiMic);
    EXPECT_TRUE(plain->GetNewState());
    EXPECT_NE(std::dynamic_pointer_cast<TEncoderLocalOutputEnableAction>(list->GetItem(3)), nullptr);

    const QString saved = Saved(list);
    // This matches only if NewState directly follows Class, so it also depends on the order in
    // which attributes are written.
    EXPECT_TRUE(saved.contains("Class=\"EncoderSwitchInput\" NewState=\"off\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Input=\"Line\"")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("EncoderLiveFeedDisable")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("Input=\"Mic\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Class=\"EncodeLocalOutputEnable\"")) << saved.toStdString();

    // Both inputs start opposite to what the actions set, so that neither check can pass without
    // its action having run.
    fEncoder->SetInputEnabled(TEncoderInput::eiMic, true);
    fEncoder->SetInputEnabled(TEncoderInput::eiLine, false);
    mic->Execute(0, 0);
    line->Execute(0, 0);
    EXPECT_FALSE(fEncoder->GetInputEnabled(TEncoderInput::eiMic));
    EXPECT_TRUE(fEncoder->GetInputEnabled(TEncoderInput::eiLine));
}

// Connect, disconnect and the local output act on the module's encoder; disconnecting a
// disconnected encoder changes nothing.
TEST_F(EncoderActionsTest, TheActionsDriveTheModulesEncoder) {
    const IActionListPtr list = Load("<ActionList><Action Class=\"EncoderConnect\"/>"
                                     "<Action Class=\"EncoderDisconnect\"/>"
                                     "<Action Class=\"EncoderLocalOutputDisable\"/></ActionList>");
    ASSERT_EQ(list->GetCount(), 3);
    // The items run out of list order: 1 disconnects an encoder that was never connected, 0
    // connects, 1 disconnects again.
    list->GetItem(1)->Execute(0, 0);
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esDisconnected);
    list->GetItem(0)->Execute(0, 0);
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esConnected);
    list->GetItem(1)->Execute(0, 0);
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esDisconnected);
    fEncoder->SetLocalOutputEnabled(true);
    list->GetItem(2)->Execute(0, 0);
    EXPECT_FALSE(fEncoder->GetLocalOutputEnabled());
}

// The switch action's dialog is the one the lookup picks, and it edits input and state.
TEST_F(EncoderActionsTest, TheSwitchDialogEditsInputAndState) {
    const auto action = CreateObject<TEncoderSwitchInputAction>(fInstance);
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, action);
    ASSERT_NE(adapter, nullptr);
    // The form is created without a parent, so the unique_ptr owns it; the cast pointer below only
    // borrows it.
    std::unique_ptr<QWidget> widget(adapter->CreateEmbeddedConfigForm(nullptr, fInstance, action, nullptr));
    auto* dialog = dynamic_cast<TEncoderSwitchInputActionConfigForm*>(widget.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetInputList()->currentText(), "Mic Input");
    EXPECT_TRUE(dialog->GetOnButton()->isChecked());
    // The enum value serves as the row number, so the rows of the input list must keep the order
    // of TEncoderInput.
    dialog->GetInputList()->setCurrentIndex(int(TEncoderInput::eiAux));
    dialog->GetOffButton()->setChecked(true);
    dialog->Save();
    EXPECT_EQ(action->GetInput(), TEncoderInput::eiAux);
    EXPECT_FALSE(action->GetNewState());
}
