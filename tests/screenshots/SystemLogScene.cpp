// The system log viewer beside the playout: lines of every category, newest first with the
// default filter, then with debug lines ticked and sorted by message.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

int SystemLogScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own: the lines that the screenshot program's instance logged at its
    // start would stand between these.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    instance->SetName(QStringLiteral("Studio 2"));
    const ILoggerPtr logger = instance->GetLogger();
    const struct {
        TLogCategory Category;
        const char* Message;
    } lines[] = {
        {TLogCategory::lcStatus, "Initializing audio engine..."},
        {TLogCategory::lcDebug, "Device 2 opened with 48000 Hz"},
        {TLogCategory::lcError, "No sound card found for Player1_2"},
        {TLogCategory::lcWarning, "Database \"Music\" answers slowly"},
        {TLogCategory::lcPlaylist, "Playlist 1 loaded"},
        {TLogCategory::lcInfo, "Startup complete"},
        {TLogCategory::lcUnknown, "Remote 3 sent an unknown command"},
        {TLogCategory::lcInfo, "Item 10 of playlist 1 started"},
        {TLogCategory::lcInfo, "Item 2 of playlist 1 started"},
    };
    for (const auto& line : lines)
        logger->SystemLog(line.Category, QString::fromUtf8(line.Message), true);
    std::dynamic_pointer_cast<TLogger>(logger)->Flush();
    int failures = 0;
    {
        std::unique_ptr<TSystemLogViewerForm> form(
            CreateInstanceForm<TSystemLogViewerForm>(nullptr, instance));
        form->show();
        QCoreApplication::processEvents();
        failures += iSave({form.get()});
        TLogCategories filter = form->GetTreeView()->GetFilter();
        filter.Include(TLogCategory::lcDebug);
        form->GetTreeView()->SetFilter(filter);
        form->GetTreeView()->SetSort(TSystemLogTreeView::colMessage, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        failures += iSave({form.get()});
    }
    instance->Finalize();
    return failures;
}
