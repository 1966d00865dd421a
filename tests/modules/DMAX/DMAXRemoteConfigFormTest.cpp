/*
 * Checks that the D.MAX dialog keeps the commands of each key and the volume commands apart, from
 * loading to saving. Two commands are set on the remote before the dialog opens, two more are
 * typed into cell editors by TypeInto, and after Save the remote must hold all four and nothing in
 * the neighbouring places. Channels count from 1 while rows count from 0.
 */
#include "modules/DMAX/DMAXRemoteConfigForm.h"

#include "app/ProgramWithRemotes.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Remotes/CommandGrid.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Opens the editor of a cell as a click does and types iText into it.
void TypeInto(QAbstractItemView& iView, const QModelIndex& iCell, const QString& iText) {
    // Taking the base view class lets this serve both the key grids and the volume table. The text
    // is only placed in the editor; storing it is left to the dialog.
    iView.setCurrentIndex(iCell);
    QComboBox* editor = nullptr;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        editor = iView.findChild<QComboBox*>(QStringLiteral("cbCommand"));
        return editor && editor->isVisible();
    }));
    editor->setCurrentText(iText);
}

// The program's dialog for its D.MAX console: each key's commands per channel, and the volumes.
TEST(DMAXRemoteConfigForm, EachKeysGridStoresItsOwnCommandsAndTheVolumesTheirs) {
    TProgramWithRemotes program(QStringLiteral("[Remote0]\r\nType=DMAX\r\nPort=COM77\r\n"));
    {
        const auto remote =
            std::dynamic_pointer_cast<IDMAXRemote>(program.fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(remote, nullptr);
        // Set before the dialog is created, as the checks below expect it to open with these
        // values.
        remote->SetCommand(TDMAXKey::dkFader, 1, true, "FADER 1 ON");
        remote->SetVolumeCommand(2, "VOL 2");
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(program.fInstance, remote);
        ASSERT_NE(adapter, nullptr);
        const std::unique_ptr<TDMAXRemoteConfigForm> form(dynamic_cast<TDMAXRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, program.fInstance, remote, nullptr)));
        ASSERT_NE(form, nullptr);
        form->show();
        QTabWidget& keys = *form->GetKeyTabs();
        ASSERT_EQ(keys.count(), 4);
        EXPECT_EQ(keys.tabText(3), "OPT");
        TCommandGridModel& fader = *form->GetKeyGrid(TDMAXKey::dkFader)->GetModel();
        ASSERT_EQ(fader.rowCount(), 32);
        EXPECT_EQ(fader.index(31, 0).data().toString(), "32");
        EXPECT_EQ(fader.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ON");
        EXPECT_EQ(fader.index(0, 1).data().toString(), "FADER 1 ON");
        QTableWidget& volumes = *form->GetVolumeList();
        ASSERT_EQ(volumes.rowCount(), 32);
        EXPECT_EQ(volumes.item(1, 0)->text(), "2");
        EXPECT_EQ(volumes.item(1, 1)->text(), "VOL 2");

        form->GetPages()->setCurrentIndex(1);
        keys.setCurrentIndex(3);
        TCommandGridView& opt = *form->GetKeyGrid(TDMAXKey::dkOPT);
        // Row 2 is channel 3 and column 1 is its ON command.
        TypeInto(opt, opt.GetModel()->index(2, 1), "OPT 3 ON");
        // The OPT editor has not been committed explicitly; its text must survive the change of
        // page and reach Save.
        form->GetPages()->setCurrentIndex(2);
        TypeInto(volumes, volumes.model()->index(4, 1), "VOL 5");
        form->Save();
        EXPECT_EQ(remote->GetCommand(TDMAXKey::dkOPT, 3, true), "OPT 3 ON");
        // Neither the OFF side of the same channel nor the same channel of another key may pick up
        // the typed text.
        EXPECT_EQ(remote->GetCommand(TDMAXKey::dkOPT, 3, false), "");
        EXPECT_EQ(remote->GetCommand(TDMAXKey::dkFader, 3, true), "");
        EXPECT_EQ(remote->GetCommand(TDMAXKey::dkFader, 1, true), "FADER 1 ON");
        EXPECT_EQ(remote->GetVolumeCommand(5), "VOL 5");
        EXPECT_EQ(remote->GetVolumeCommand(2), "VOL 2");
        // The configured COM77 gives way to the first port in the box.
        EXPECT_EQ(remote->GetPort(), form->GetPortBox()->itemText(0));
    }
    // The block above has ended, so the dialog, the adapter and the remote are released before the
    // program finishes.
    program.Finish();
}

} // namespace
