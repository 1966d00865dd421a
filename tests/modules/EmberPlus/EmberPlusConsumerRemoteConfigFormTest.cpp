#include "modules/EmberPlus/EmberPlusConsumerRemoteConfigForm.h"
#include "modules/EmberPlus/EditEmberPlusCommandsForm.h"
#include "modules/EmberPlus/EmberPlusCommandConfigForm.h"
#include "modules/EmberPlus/EmberPlusMonitorModel.h"
#include "modules/EmberPlus/GlowTreeGridModel.h"

#include "app/ProgramWithRemotes.h"
#include "Classes/Storage/ConfigValues.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "modules/EmberPlus/GlowFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace GlowFixture;

QByteArray NextFormRequest(TTestConnection& ioConnection) {
    return ioConnection.ReadUntil(Bytes({0xFF}));
}

// A provider's tree of three levels: the node 1 iTop, its node 2 iFader and that one's
// parameter 3 iParameter of the integer value iValue ("/Console/Fader 1/Gain").
struct TProviderTree {
    QByteArray Top = "Console";
    QByteArray Fader = "Fader 1";
    QByteArray Parameter = "Gain";
    int Value = 9;
};

QByteArray ValueOf(int iValue) {
    return Frame(Root(Entry(QualifiedParameter({1, 2, 3}, QByteArray(), Integer(iValue)))));
}

// Answers a whole discovery of that tree; false when the consumer asked otherwise.
bool AnswerDiscovery(TTestConnection& ioConnection, const TProviderTree& iTree) {
    return NextFormRequest(ioConnection) == GetDirectoryOfRoot() &&
           ioConnection.Send(Frame(Root(Entry(Node(1, iTree.Top))))) &&
           NextFormRequest(ioConnection) == GetDirectoryOf({1}) &&
           ioConnection.Send(
               Frame(Root(Entry(QualifiedNode({1}, QByteArray(), Entry(Node(2, iTree.Fader))))))) &&
           NextFormRequest(ioConnection) == GetDirectoryOf({1, 2}) &&
           ioConnection.Send(Frame(Root(Entry(QualifiedNode(
               {1, 2}, QByteArray(), Entry(Parameter(3, iTree.Parameter, Integer(iTree.Value))))))));
}

// How the grid shows that tree.
QStringList GridOf(const TProviderTree& iTree) {
    return {QString::fromUtf8(iTree.Top), "  " + QString::fromUtf8(iTree.Fader),
            "    " + QString::fromUtf8(iTree.Parameter) + " = " + QString::number(iTree.Value)};
}

// The grid's rows depth-first, each as its identifier (indented by its depth) and, when it
// has one, " = " and its value; icons are checked apart.
void GridLines(const QAbstractItemModel& iModel, const QModelIndex& iParent, const QString& iIndent,
               QStringList& ioLines) {
    for (int row = 0; row < iModel.rowCount(iParent); ++row) {
        const QModelIndex index = iModel.index(row, 0, iParent);
        const QString value = iModel.index(row, 1, iParent).data().toString();
        ioLines << iIndent + index.data().toString() + (value.isEmpty() ? QString() : " = " + value);
        GridLines(iModel, index, iIndent + "  ", ioLines);
    }
}
QStringList GridLines(const QAbstractItemModel& iModel) {
    QStringList lines;
    GridLines(iModel, QModelIndex(), QString(), lines);
    return lines;
}

// Confirms or cancels the parameter command's dialog, noting what it showed.
struct TCommandDialogAnswer {
    bool Confirm;
    QString Shown;
    void operator()(QWidget* iWindow) {
        auto* form = dynamic_cast<TEmberPlusCommandConfigForm*>(iWindow);
        if (!form) {
            iWindow->close();
            return;
        }
        Shown = form->GetParameterEdit()->text() + " " + form->GetValueConditionBox()->currentText() + " " +
                form->GetValueEdit()->text();
        if (Confirm) {
            form->GetCommandBox()->setEditText("FADER $VALUE");
            form->GetValueConditionBox()->setCurrentText(">=");
            form->OkClicked();
        } else {
            form->CancelClicked();
        }
    }
};

// The program with an Ember+ remote whose provider is fProvider, and its dialog.
class EmberPlusConsumerRemoteConfigFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        fProgram = std::make_unique<TProgramWithRemotes>(
            QStringLiteral("[Remote0]\r\nType=EmberPlusConsumer\r\nHost=127.0.0.1\r\nPort=%1\r\n"
                           "Command0_Type=EmberPlusCommand\r\nCommand0_Parameter=/Console/Other\r\n")
                .arg(fProvider.Port()));
        fRemote = std::dynamic_pointer_cast<IEmberPlusConsumerRemote>(
            fProgram->fInstance->GetRemoteController()->GetItem(0));
        ASSERT_NE(fRemote, nullptr);
    }
    void TearDown() override {
        fForm.reset();
        fRemote.reset();
        if (fProgram)
            fProgram->Finish();
    }
    void OpenDialog() {
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fProgram->fInstance, fRemote);
        ASSERT_NE(adapter, nullptr);
        fForm.reset(dynamic_cast<TEmberPlusConsumerRemoteConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fProgram->fInstance, fRemote, nullptr)));
        ASSERT_NE(fForm, nullptr);
    }
    // The remote running against the provider of /Console/Fader 1/Gain = 9.
    void StartRemote() {
        fProgram->fInstance->GetRemoteController()->SetActive(true);
        fConnection = fProvider.Accept();
        ASSERT_TRUE(fConnection.IsValid());
        ASSERT_TRUE(AnswerDiscovery(fConnection, TProviderTree()));
        ASSERT_TRUE(WaitUntil([&] {
            bool discovered = false;
            fRemote->ReadTree([&](TGlowTree& iTree) {
                TGlowTreeNode* fader = nullptr;
                discovered =
                    iTree.GetRootNode().TryFindNodeByPath({1, 2}, fader) && !fader->GetParameters().empty();
            });
            return discovered;
        }));
    }

    TTestListener fProvider;
    TTestConnection fConnection;
    std::unique_ptr<TProgramWithRemotes> fProgram;
    IEmberPlusConsumerRemotePtr fRemote;
    std::unique_ptr<TEmberPlusConsumerRemoteConfigForm> fForm;
};

qint64 IconKey(const QModelIndex& iIndex) {
    return iIndex.data(Qt::DecorationRole).value<QIcon>().cacheKey();
}

TEST_F(EmberPlusConsumerRemoteConfigFormTest,
       TheRunningRemotesTreeAndChangesMakeCommandsThatOnlySavingHandsOver) {
    ASSERT_NO_FATAL_FAILURE(StartRemote());
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    TEmberPlusConsumerRemoteConfigForm& form = *fForm;
    EXPECT_TRUE(form.GetEnableMonitorBox()->isChecked());
    EXPECT_FALSE(form.GetEnableMonitorBox()->isEnabled());
    EXPECT_FALSE(form.GetHostEdit()->isEnabled());
    EXPECT_FALSE(form.GetPortEdit()->isEnabled());
    TGlowTreeGridModel& tree = *form.GetTreeModel();
    EXPECT_EQ(GridLines(tree), GridOf(TProviderTree())) << GridLines(tree).join('|').toStdString();
    const QModelIndex console = tree.index(0, 0);
    const QModelIndex fader = tree.index(0, 0, console);
    const QModelIndex gain = tree.index(0, 0, fader);
    EXPECT_EQ(IconKey(console), IconKey(fader));
    EXPECT_NE(IconKey(console), IconKey(gain));

    // A change comes as a monitor row with the parameter's whole path; the tree shows the value.
    ASSERT_TRUE(fConnection.Send(ValueOf(12)));
    TEmberPlusMonitorModel& monitor = *form.GetMonitorModel();
    ASSERT_TRUE(ProcessEventsUntil([&] { return monitor.rowCount() == 1; }));
    EXPECT_EQ(monitor.At(0).Parameter, "/Console/Fader 1/Gain");
    EXPECT_EQ(monitor.At(0).Value, "12");
    EXPECT_EQ(gain.siblingAtColumn(1).data().toString(), "12");

    // The row made into a command: its dialog comes filled in, and once confirmed the copy
    // holds the command and the row is marked.
    const qint64 unmarked = IconKey(monitor.index(0, 0));
    TCommandDialogAnswer confirm{true, {}};
    {
        TModalScript script({std::ref(confirm)});
        form.MonitorDoubleClicked(monitor.index(0, 0));
    }
    EXPECT_EQ(confirm.Shown, "/Console/Fader 1/Gain = 12");
    ASSERT_EQ(form.GetClonedCommands()->GetCount(), 2);
    const IEmberPlusCommandPtr made = form.GetClonedCommands()->GetItem(1);
    EXPECT_EQ(made->GetParameter(), "/Console/Fader 1/Gain");
    EXPECT_EQ(made->GetValue(), "12");
    EXPECT_EQ(made->GetCommand(), "FADER $VALUE");
    EXPECT_EQ(made->GetValueCondition(), TDataCondition::dcGreaterOrEqual);
    EXPECT_TRUE(monitor.At(0).WasAdded);
    EXPECT_NE(IconKey(monitor.index(0, 0)), unmarked);
    const QAbstractItemModel& list = *form.GetCommandsEditForm()->GetTreeView()->model();
    ASSERT_TRUE(ProcessEventsUntil([&] { return list.rowCount() == 2; }));
    EXPECT_EQ((QStringList{list.index(1, 0).data().toString(), list.index(1, 1).data().toString(),
                           list.index(1, 2).data().toString(), list.index(1, 3).data().toString()}),
              (QStringList{"/Console/Fader 1/Gain", ">=", "12", "FADER $VALUE"}));

    // From the tree: a cancelled dialog adds nothing, and a node opens none.
    TCommandDialogAnswer cancel{false, {}};
    {
        TModalScript script({std::ref(cancel)});
        form.TreeDoubleClicked(gain);
    }
    EXPECT_EQ(cancel.Shown, "/Console/Fader 1/Gain = 12");
    form.TreeDoubleClicked(fader);
    EXPECT_EQ(form.GetClonedCommands()->GetCount(), 2);

    // The remote has its own commands until the dialog is saved.
    ASSERT_EQ(fRemote->GetCommands()->GetCount(), 1);
    form.Save();
    ASSERT_EQ(fRemote->GetCommands()->GetCount(), 2);
    EXPECT_EQ(fRemote->GetCommands()->GetItem(1)->GetParameter(), "/Console/Fader 1/Gain");
    EXPECT_EQ(fRemote->GetCommands()->GetItem(1)->GetCommand(), "FADER $VALUE");
}

// Restarts by new settings keep the connection and discover a new tree on it, from another
// thread, while the grid is read and painted; each new tree holds other elements at the
// numbers of the old one. A grid that kept the old tree's elements would read freed memory
// (as the address sanitizer reports) or show elements that are gone.
TEST_F(EmberPlusConsumerRemoteConfigFormTest, ARestartWhileTheDialogIsOpenShowsNothingOfTheOldTree) {
    ASSERT_NO_FATAL_FAILURE(StartRemote());
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    fForm->show();
    fForm->GetPages()->setCurrentIndex(2);
    TGlowTreeGridModel& tree = *fForm->GetTreeModel();
    ASSERT_EQ(GridLines(tree), GridOf(TProviderTree()));

    constexpr int cRounds = 20;
    const auto roundTree = [](int iRound) {
        return TProviderTree{iRound % 2 != 0 ? "Desk" : "Console", "Fader " + QByteArray::number(iRound),
                             iRound % 2 != 0 ? "Level" : "Gain", iRound};
    };
    std::atomic<bool> done = false;
    std::atomic<int> failedRound = 0;
    std::thread restarter([&] {
        for (int round = 1; round <= cRounds; ++round) {
            const IConfigValuesPtr config = fRemote->GetConfig();
            config->WriteString("Command0_Parameter", QStringLiteral("/Round/%1").arg(round));
            fRemote->SetConfig(config);
            if (!AnswerDiscovery(fConnection, roundTree(round))) {
                failedRound = round;
                break;
            }
        }
        done = true;
    });
    while (!done) {
        GridLines(tree);
        fForm->GetTreeView()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    restarter.join();
    ASSERT_EQ(failedRound, 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return GridLines(tree) == GridOf(roundTree(cRounds)); }))
        << GridLines(tree).join('|').toStdString();

    // Switched off, the remote drops its tree: before any word of it, the rows show and give
    // nothing of it.
    fRemote->SetActive(false);
    ASSERT_EQ(tree.rowCount(), 1);
    EXPECT_EQ(GridLines(tree), (QStringList{"", "  ", "    "}));
    const QModelIndex parameter = tree.index(0, 0, tree.index(0, 0, tree.index(0, 0)));
    EXPECT_FALSE(tree.ParameterAt(parameter).has_value());
    fForm->TreeDoubleClicked(parameter);
    EXPECT_EQ(fForm->GetClonedCommands()->GetCount(), 1);
}

TEST_F(EmberPlusConsumerRemoteConfigFormTest, WithTheRemoteStoppedTheMonitorRunsAConnectionOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(OpenDialog());
    TEmberPlusConsumerRemoteConfigForm& form = *fForm;
    QCheckBox& box = *form.GetEnableMonitorBox();
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(box.isChecked());
    TGlowTreeGridModel& tree = *form.GetTreeModel();
    EXPECT_EQ(tree.rowCount(), 0);

    // A port that is no number: the error is shown, and the box stays clear with the fields free.
    const auto clickShowing = [&] {
        QString shown;
        TModalScript script({[&](QWidget* iWindow) {
            if (auto* message = dynamic_cast<TMessageForm*>(iWindow))
                shown = message->GetFormText();
            iWindow->close();
        }});
        box.click();
        return shown;
    };
    form.GetPortEdit()->setText("");
    EXPECT_TRUE(clickShowing().contains("'' is not a valid port"));
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(form.GetHostEdit()->isEnabled());
    EXPECT_TRUE(form.GetPortEdit()->isEnabled());

    // Its own discovery and changes; beyond the monitor's bound the oldest rows go.
    form.GetPortEdit()->setText(QString::number(fProvider.Port()));
    constexpr int cBound = TEmberPlusMonitorModel::cDefaultMaxRows;
    TTestConnection own;
    std::atomic<bool> answered = false;
    std::thread provider([&] {
        own = fProvider.Accept();
        bool ok = own.IsValid() && AnswerDiscovery(own, TProviderTree());
        QByteArray values;
        for (int value = 1; value <= cBound + 5; ++value)
            values += ValueOf(100 + value);
        answered = ok && own.Send(values);
    });
    box.click();
    EXPECT_TRUE(box.isChecked());
    EXPECT_FALSE(form.GetHostEdit()->isEnabled());
    EXPECT_FALSE(form.GetPortEdit()->isEnabled());
    TEmberPlusMonitorModel& monitor = *form.GetMonitorModel();
    const bool arrived = ProcessEventsUntil([&] {
        return monitor.rowCount() > 0 &&
               monitor.At(monitor.rowCount() - 1).Value == QString::number(105 + cBound);
    });
    provider.join();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(arrived);
    // The discovery's first value (9) and the first five changes went under the bound.
    ASSERT_EQ(monitor.rowCount(), cBound);
    EXPECT_EQ(monitor.At(0).Value, "106");
    EXPECT_EQ(monitor.At(0).Parameter, "/Console/Fader 1/Gain");
    TProviderTree changed;
    changed.Value = 105 + cBound;
    EXPECT_EQ(GridLines(tree), GridOf(changed));

    // Cleared: the connection ends, the grid empties and the fields are free again.
    box.click();
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(own.WaitForClose());
    EXPECT_EQ(tree.rowCount(), 0);
    EXPECT_TRUE(form.GetHostEdit()->isEnabled());
    EXPECT_FALSE(fRemote->GetActive());
}

} // namespace
