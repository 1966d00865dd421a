/*
 * Starts the program with a mixer and a blade remote from settings text, opens each one's dialog
 * through its form adapter and edits the command grid. A command moves from the remote into the
 * grid when the dialog is made, and back into the remote only on Save.
 */
#include "modules/Wheatstone/WheatNetRemoteConfigForms.h"

#include "app/ProgramWithRemotes.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <gtest/gtest.h>

namespace {

// Gives null when no adapter fits the remote or its form is not a T, so callers must test the
// result. The caller owns the form.
template <class T>
std::unique_ptr<T> DialogOf(TProgramWithRemotes& iProgram, const IInterfacePtr& iRemote) {
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(iProgram.fInstance, iRemote);
    EXPECT_NE(adapter, nullptr);
    if (!adapter)
        return nullptr;
    return std::unique_ptr<T>(
        dynamic_cast<T*>(adapter->CreateEmbeddedConfigForm(nullptr, iProgram.fInstance, iRemote, nullptr)));
}

// The program's dialogs for its mixer and its I/O unit: each grid row is one event's command.
TEST(WheatNetRemoteConfigForms, TheMixerRowsAreInputsAndEventsAndTheBladeRowsSLIOs) {
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=WheatNetMixer\r\n[Remote1]\r\nType=WheatNetBlade\r\n"));
    {
        const auto mixer = std::dynamic_pointer_cast<IWheatstoneMixerRemote>(
            program.fInstance->GetRemoteController()->GetItem(0));
        const auto blade = std::dynamic_pointer_cast<IWheatstoneBladeRemote>(
            program.fInstance->GetRemoteController()->GetItem(1));
        ASSERT_NE(mixer, nullptr);
        ASSERT_NE(blade, nullptr);
        blade->SetSLIOCommand(192, false, "SLIO 192 OFF");

        const auto mixerForm = DialogOf<TWheatNetMixerRemoteConfigForm>(program, mixer);
        ASSERT_NE(mixerForm, nullptr);
        TCommandGridModel& inputs = *mixerForm->GetInputGrid()->GetModel();
        // 64 inputs with four events each make 256 rows. For row 5, 5 / 4 = 1 is the second input
        // and 5 % 4 = 1 its second event; row 255 is the last event of input 64.
        ASSERT_EQ(inputs.rowCount(), 256);
        EXPECT_EQ(inputs.index(5, 0).data().toString(), "2");
        EXPECT_EQ(inputs.index(5, 1).data().toString(), "Channel Off");
        EXPECT_EQ(inputs.index(255, 1).data().toString(), "CUE Off");
        EXPECT_TRUE(inputs.setData(inputs.index(5, 2), "INPUT 2 OFF", Qt::EditRole));
        // The event's name in column 1 refuses edits; the command in column 2 takes them.
        EXPECT_FALSE(inputs.setData(inputs.index(5, 1), "x", Qt::EditRole));
        EXPECT_EQ(mixer->GetInputCommands()[1][1], "");
        mixerForm->Save();
        EXPECT_EQ(mixer->GetInputCommands()[1][std::size_t(TWheatstoneInputCommand::icChannelOff)],
                  "INPUT 2 OFF");
        EXPECT_EQ(mixer->GetInputCommands()[1][0], "");

        const auto bladeForm = DialogOf<TWheatNetBladeRemoteConfigForm>(program, blade);
        ASSERT_NE(bladeForm, nullptr);
        TCommandGridModel& slios = *bladeForm->GetSLIOGrid()->GetModel();
        // Here a row is one SLIO, with its ON command in column 1 and its OFF command in column 2,
        // so row 191 is SLIO 192.
        ASSERT_EQ(slios.rowCount(), 192);
        EXPECT_EQ(slios.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ON");
        EXPECT_EQ(slios.index(191, 0).data().toString(), "192");
        EXPECT_EQ(slios.index(191, 2).data().toString(), "SLIO 192 OFF");
        slios.setData(slios.index(0, 1), "SLIO 1 ON", Qt::EditRole);
        bladeForm->Save();
        EXPECT_EQ(blade->GetSLIOCommand(1, true), "SLIO 1 ON");
        EXPECT_EQ(blade->GetSLIOCommand(192, false), "SLIO 192 OFF");
    }
    // The remotes and dialogs held above are released at the end of the block, before the program
    // finishes.
    program.Finish();
}

} // namespace
