// The stream monitor as a user sets it up: its settings page with two relays and its action
// lists, the dialog of one stream, and the status window. The scene runs an instance of its
// own with the program's modules (the streams are not reachable: they show offline).

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "modules/StreamMonitor/MonitoredStreamConfigForm.h"
#include "modules/StreamMonitor/StreamMonitorConfigPageForm.h"
#include "modules/StreamMonitor/StreamMonitorToolWindowForm.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Writes a configuration with two streams, starts a separate instance on it and saves four windows
// in one call: the settings page on each of its two tabs, the dialog of the first stream and the
// status window. The configuration has to be on disk before the instance is initialized. The
// windows live in a block of their own, so they are gone before the instance is finalized.
int StreamMonitorScene(const IInstanceDataPtr& iInstance,
                       const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const QString root = iInstance->GetRootFolder() + QStringLiteral("/streammonitor");
    QDir().mkpath(root + QStringLiteral("/config"));
    QFile streams(root + QStringLiteral("/config/StreamMonitor.ini"));
    if (streams.open(QIODevice::WriteOnly))
        streams.write(
            "[Stream0]\r\nType=Stream\r\nURL=http://127.0.0.1:9/studio\r\nDescription=Main studio\r\n"
            "Priority=1\r\n[Stream1]\r\nType=Stream\r\nURL=http://127.0.0.1:9/backup\r\nPriority=2\r\n");
    // Closing writes out what is still buffered, so the instance finds the whole file when it
    // starts.
    streams.close();
    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    const IInstanceDataPtr data = instance;
    int failures = 0;
    {
        std::unique_ptr<TStreamMonitorConfigPageForm> page(
            CreateInstanceForm<TStreamMonitorConfigPageForm>(nullptr, data, true));
        // Position and size keep the windows apart: this one ends at x = 20 + 640 = 660 and y = 20
        // + 420 = 440, so its neighbour starts at x = 680 and the lower row at y = 460.
        page->resize(640, 420);
        page->move(20, 20);
        page->show();
        // A second form of the same page, since one form can show only one of its tabs at a time.
        std::unique_ptr<TStreamMonitorConfigPageForm> actions(
            CreateInstanceForm<TStreamMonitorConfigPageForm>(nullptr, data, true));
        actions->GetPages()->setCurrentIndex(1);
        actions->resize(640, 420);
        actions->move(680, 20);
        actions->show();
        // Item 0 comes from the first section of the file, the one that also has a description, so
        // the dialog has that field filled.
        const IMonitoredStreamPtr stream =
            FindModule<IStreamMonitorModule>(data, true)->GetStreams()->GetItem(0);
        std::unique_ptr<TMonitoredStreamConfigForm> dialog(
            CreateInstanceForm<TMonitoredStreamConfigForm>(nullptr, data, nullptr, stream));
        dialog->move(20, 460);
        dialog->show();
        std::unique_ptr<TStreamMonitorToolWindowForm> window(
            CreateInstanceForm<TStreamMonitorToolWindowForm>(nullptr, data));
        window->resize(305, 151);
        window->move(520, 460);
        window->show();
        // The pointers are borrowed; the windows are destroyed at the end of this block, after
        // iSave has returned.
        failures = iSave({page.get(), actions.get(), dialog.get(), window.get()});
    }
    instance->Finalize();
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    end->Wait(std::chrono::seconds(10));
    return failures;
}
