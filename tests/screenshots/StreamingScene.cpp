// The streaming encoder as a user sets it up: its settings page with two connections and its
// options, the Icecast connection's dialog on its server and metadata tabs, the status tool
// window with its dialog, and the dialog of the input switch action. The scene runs an
// instance of its own with the program's modules, since the windows need the encoder.

#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"
#include "modules/BassStreaming/BassStreamingToolWindowForm.h"
#include "modules/BassStreaming/EncoderActions.h"
#include "modules/BassStreaming/IcecastEncoderConnectionConfigForm.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Writes an encoder configuration with two connections, starts a separate instance on it and saves
// seven windows in one call. The settings page and the connection dialog each appear twice,
// because one form shows a single tab at a time. The status window, its own dialog and the dialog
// of an input switch action complete the set. The windows are destroyed before the instance is
// finalized, and the scene then waits for the instance to end.
int StreamingScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const QString root = iInstance->GetRootFolder() + QStringLiteral("/streaming");
    QDir().mkpath(root + QStringLiteral("/config"));
    QFile encoder(root + QStringLiteral("/config/encoder.ini"));
    if (encoder.open(QIODevice::WriteOnly))
        encoder.write(
            "[Connection0]\r\nType=Icecast\r\nHostname=stream.example\r\nPort=8000\r\nMount=live\r\n"
            "Password=secret\r\nTitle=Ondalis Radio\r\nGenre=Pop\r\nEnabled=off\r\n"
            "[Connection1]\r\nType=Shoutcast\r\nHostname=sc.example\r\nPort=8010\r\nEnabled=off\r\n");
    // The file must be closed, and so fully written, before the instance below reads its
    // configuration.
    encoder.close();
    auto instance =
        CreateInstanceData<TOndalisInstance>(root, QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    int failures = 0;
    {
        std::unique_ptr<TBassStreamingConfigPageForm> connections(
            CreateInstanceForm<TBassStreamingConfigPageForm>(nullptr, IInstanceDataPtr(instance), true));
        // The windows are laid out without overlap: this one ends at x = 660 and y = 480, so the
        // next starts at x = 680 and the lower row at y = 500. The second page ends at x = 1320,
        // and the tool window follows at 1340.
        connections->resize(640, 460);
        connections->move(20, 20);
        connections->show();
        std::unique_ptr<TBassStreamingConfigPageForm> options(
            CreateInstanceForm<TBassStreamingConfigPageForm>(nullptr, IInstanceDataPtr(instance), true));
        options->GetPages()->setCurrentIndex(1);
        options->resize(640, 460);
        options->move(680, 20);
        options->show();
        // Item 0 must be the Icecast connection, since the dialogs below are made for that type.
        // It is the first section of the file, so the order of the sections matters.
        const IInterfacePtr icecast = FindModule<IBassStreamingModule>(IInstanceDataPtr(instance), true)
                                          ->GetEncoder()
                                          ->GetConnections()
                                          ->GetItem(0);
        std::unique_ptr<TIcecastEncoderConnectionConfigForm> server(
            CreateInstanceForm<TIcecastEncoderConnectionConfigForm>(nullptr, instance, nullptr, icecast));
        server->move(20, 500);
        server->show();
        // Edits the same connection object as the dialog before it; only the selected tab differs.
        std::unique_ptr<TIcecastEncoderConnectionConfigForm> metadata(
            CreateInstanceForm<TIcecastEncoderConnectionConfigForm>(nullptr, instance, nullptr, icecast));
        metadata->GetPages()->setCurrentIndex(1);
        metadata->move(520, 500);
        metadata->show();
        std::unique_ptr<TBassStreamingToolWindowForm> window(
            CreateInstanceForm<TBassStreamingToolWindowForm>(nullptr, instance));
        window->resize(305, 117);
        window->move(1340, 20);
        window->show();
        // The tool window creates its own dialog, and the unique pointer takes ownership of it. It
        // is declared after the window, so it is destroyed first.
        const std::unique_ptr<TBaseToolWindowConfigForm> windowDialog(window->GetConfigForm(nullptr));
        windowDialog->move(1340, 180);
        windowDialog->show();
        const auto action = CreateObject<TEncoderSwitchInputAction>(instance);
        // The form is found through the action object, so this scene does not need to know the
        // class of the dialog.
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(instance, action);
        std::unique_ptr<QWidget> actionDialog(
            adapter->CreateEmbeddedConfigForm(nullptr, instance, action, nullptr));
        // The adapter returns a form meant to be embedded in another window; the dialog flag makes
        // it a window of its own. The flag is set before show() because Qt hides a widget when its
        // window flags change.
        actionDialog->setWindowFlags(Qt::Dialog);
        actionDialog->move(1020, 500);
        actionDialog->show();
        failures = iSave({connections.get(), options.get(), server.get(), metadata.get(), window.get(),
                          windowDialog.get(), actionDialog.get()});
    }
    instance->Finalize();
    // The end object is fetched while the instance still exists, because the next line gives up
    // this function's pointer to it.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    // Gives the instance up to 10 seconds to end, so that it does not run on into whatever follows
    // the scene.
    end->Wait(std::chrono::seconds(10));
    return failures;
}
