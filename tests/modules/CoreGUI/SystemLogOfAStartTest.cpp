/*
 * Starts the program's modules, adds a few log lines of known categories and compares the system
 * log viewer with the logger's own entries. The expected rows are worked out from the entries,
 * newest first and without the categories that the viewer hides at the start. The filter menu is
 * then used to change what is shown, and a late line checks that the open window follows the log.
 * Form, entry list and logger live in nested blocks, so that they are gone before the instance
 * ends.
 */
#include "app/ModuleOrder.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "GUI/GUITestSupport.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The messages of the rows shown, top to bottom.
QStringList Shown(TSystemLogTreeView& iView) {
    QStringList result;
    // The filter hides rows in the view and leaves them in the model, so the model is walked and
    // each row is asked for its visibility.
    const auto& model = iView.GetTreeModel();
    for (int row = 0; row < model.rowCount(); ++row)
        if (!iView.isRowHidden(row, {}))
            result << model.data(model.index(row, TSystemLogTreeView::colMessage)).toString();
    return result;
}

TEST(SystemLogOfAStartTest, TheViewerShowsTheLinesOfAStartOfTheProgramsModulesAndFiltersThem) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("config"));
    auto instance =
        CreateInstanceData<TOndalisInstance>(root.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The logger and its list hold the instance: they go before its end.
        const ILoggerPtr logger = instance->GetLogger();
        // What a start of the playout adds besides what the modules wrote while they were made.
        logger->SystemLog(TLogCategory::lcStatus, QStringLiteral("Initializing audio engine..."));
        logger->SystemLog(TLogCategory::lcError, QStringLiteral("No sound card found"));
        logger->SystemLog(TLogCategory::lcPlaylist, QStringLiteral("Playlist 1 loaded"));
        logger->SystemLog(TLogCategory::lcInfo, QStringLiteral("Startup complete"));
        // Brings the lines just written into the entry list before it is read. Flush is called on
        // the concrete TLogger, hence the cast.
        std::dynamic_pointer_cast<TLogger>(logger)->Flush();
        const ILogEntryListPtr entries = logger->GetEntries();
        QStringList expected;
        int playlistOrDebug = 0;
        // Runs backwards, as the viewer has the newest line on top: with 4 entries the body sees
        // 3, 2, 1, 0, and with none it does not run.
        for (int index = entries->GetCount(); index-- > 0;) {
            const ILogEntryPtr entry = entries->GetItem(index);
            // Playlist and Debug are the two categories that the viewer does not show until they
            // are ticked.
            if (entry->GetCategory() == TLogCategory::lcPlaylist ||
                entry->GetCategory() == TLogCategory::lcDebug)
                ++playlistOrDebug;
            else
                expected << entry->GetMessage();
        }
        {
            std::unique_ptr<TSystemLogViewerForm> form(
                CreateInstanceForm<TSystemLogViewerForm>(nullptr, instance));
            TSystemLogTreeView& view = *form->GetTreeView();
            EXPECT_EQ(Shown(view), expected);
            // The model holds every entry, hidden ones included.
            EXPECT_EQ(view.GetTreeModel().rowCount(), entries->GetCount());
            // The playlist line written above guarantees at least one. With none, the comparison
            // of rows would say nothing about the filter.
            EXPECT_GE(playlistOrDebug, 1);
            EXPECT_FALSE(Shown(view).contains("Playlist 1 loaded"));
            // Ticking "Playlist" shows its line; unticking "Error" hides the sound card's.
            QMenu* menu = form->GetFilterMenu();
            // The menu is never opened here, so its signal is sent by hand for whatever prepares
            // the actions. They are fetched anew after each signal, by category number.
            Q_EMIT menu->aboutToShow();
            menu->actions().at(int(TLogCategory::lcPlaylist))->trigger();
            Q_EMIT menu->aboutToShow();
            menu->actions().at(int(TLogCategory::lcError))->trigger();
            EXPECT_TRUE(Shown(view).contains("Playlist 1 loaded"));
            EXPECT_FALSE(Shown(view).contains("No sound card found"));
            EXPECT_EQ(Shown(view).constFirst(), "Startup complete");
            // A line written while the window is open joins it at the top.
            logger->SystemLog(TLogCategory::lcWarning, QStringLiteral("Device lost"));
            // The new line reaches the view through the event loop, so the test handles events
            // until it appears.
            EXPECT_TRUE(ProcessEventsUntil([&] { return Shown(view).constFirst() == "Device lost"; }));
        }
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
