/*
 * Drives the encoder's settings dialogs, settings page and status window against a running
 * instance, and checks each effect on the encoder, its connections or the stored configuration. A
 * test calls Start first, which writes the configuration files and brings the instance up, then
 * makes forms through the fixture's helpers or the instance form factory. Forms are owned by the
 * test body, so they are gone before TearDown ends the instance. Modal dialogs are answered by a
 * script set up before the call that opens them. The last test goes all the way to a local
 * icecast2 server, with ffprobe and an HTTP client looking from outside.
 */
#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/FileData/HTTPClient.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/ObjectLists/BaseListConfigPageForm.h"
#include "GUI/Settings/Window/ConfigPage.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"
#include "modules/BassStreaming/AircheckEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/BassStreamingConfigPageForm.h"
#include "modules/BassStreaming/BassStreamingToolWindowForm.h"
#include "modules/BassStreaming/EncoderConnectionsConfigPageForm.h"
#include "modules/BassStreaming/IcecastEncoderConnection.h"
#include "modules/BassStreaming/IcecastEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/InternalServerEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/LocalAudioEncoderConnectionConfigForm.h"
#include "modules/BassStreaming/ShoutcastEncoderConnectionConfigForm.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "StreamingFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Returns void because the fatal assertion needs that; a failed open ends this function and not
// its caller. The file closes on return, so the text is on disk before the instance is created.
void WriteConfigFile(const QString& iFile, const QByteArray& iText) {
    QFile file(iFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iText);
}

// Builds in memory the keys a connection would find in its section of encoder.ini, without a
// section name. The last test uses it to configure connections that it creates in code.
IConfigValuesPtr Values(const std::map<QString, QString>& iValues) {
    auto values = std::make_shared<TConfigStringList>();
    for (const auto& [key, value] : iValues)
        values->WriteString(key, value);
    return values;
}

// Runs the GUI thread's events until iDone or iSeconds passed.
bool SpinUntil(const std::function<bool()>& iDone, double iSeconds = 30) {
    // A steady clock, so that a change of the system time neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(iSeconds);
    while (!iDone()) {
        // Checked only after the condition was found false, so a condition that already holds
        // succeeds whatever the time limit is.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Window updates and queued deliveries run on this thread, so a plain sleep would never
        // let the awaited state appear. The call returns early when nothing is pending, and the
        // short sleep after it keeps the loop from using a full core.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The program with its real module list on a fresh root folder; iFiles are written into its
// "config" folder first.
class EncoderWindowsTest : public ::testing::Test {
protected:
    void Start(const std::map<QString, QByteArray>& iFiles = {}) {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        for (const auto& [name, text] : iFiles)
            WriteConfigFile(fRoot.path() + "/config/" + name, text);
        // Comes after the files are written, so that the modules find them when they start.
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path(), QString(), QString(), QString(),
                                                         ProgramModules());
        fInstance->Initialize();
        // A second owner beside the instance pointer, which TearDown has to let go of as well.
        fEncoder = FindModule<IBassStreamingModule>(fInstance, true)->GetEncoder();
    }
    void TearDown() override {
        // A test that never got as far as creating the instance has nothing to end.
        if (!fInstance)
            return;
        // Released before the instance is finalized, since the wait below succeeds only once
        // nothing holds the instance any more.
        fEncoder.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    // The page as the settings window (iRuntime) or the configuration utility makes it.
    std::unique_ptr<TBassStreamingConfigPageForm> Page(bool iRuntime) {
        IFactory& factory = fInstance->GetFactory();
        // The running program and the configuration utility look under different interfaces, so a
        // page has to be registered under both to be found both ways. Either list is then narrowed
        // to the adapter whose path is "Encoder"; the first match is used, and without one the
        // result is null.
        const auto classes =
            iRuntime ? factory.GetClasses<IRuntimeConfigPage>() : factory.GetClasses<IConfigPageAdapter>();
        for (const IFactoryClassPtr& pageClass : classes)
            if (const auto adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(pageClass))
                if (adapter->GetPath() == "Encoder")
                    return std::unique_ptr<TBassStreamingConfigPageForm>(
                        dynamic_cast<TBassStreamingConfigPageForm*>(
                            adapter->CreateForm(nullptr, fInstance, iRuntime)));
        return nullptr;
    }
    // The dialog that the lookup picks for the object, embedded so that it is not run.
    template <class T>
    std::unique_ptr<TBaseConfigForm> Dialog(const IInterfacePtr& iObject) {
        // The dialog class is chosen from the object alone; T plays no part in the lookup and only
        // states which class the test expects. Without an adapter the result is null, which the
        // callers assert on.
        const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, iObject);
        if (!adapter)
            return nullptr;
        auto* form = dynamic_cast<TBaseConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fInstance, iObject, nullptr));
        // The class name in the message tells which dialog was picked instead. Callers get the
        // base type and cast to the concrete form themselves.
        EXPECT_NE(dynamic_cast<T*>(form), nullptr)
            << "picked " << (form ? form->metaObject()->className() : "none");
        return std::unique_ptr<TBaseConfigForm>(form);
    }
    // The index is the position in the encoder's list, which follows the ConnectionN sections:
    // Connection0 is item 0. The item is fetched anew on each call, so a check after a save reads
    // what the list holds then.
    IEncoderConnectionPtr Connection(int iIndex) { return fEncoder->GetConnections()->GetItem(iIndex); }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IBassStreamingEncoderPtr fEncoder;
};

} // namespace

// Each kind opens its own dialog; what the lists cannot show is kept: a bit rate of 100 saves
// as 100, and the local output's dialog without a device to offer saves without touching it.
TEST_F(EncoderWindowsTest, EachConnectionOpensItsDialogAndKeepsWhatTheListsCannotShow) {
    // Each section holds one value that its dialog has to cope with: a bit rate of 100, a custom
    // format, and a playback device named "Gone" that is not there.
    Start({{"encoder.ini",
            "[Connection0]\r\nType=Shoutcast\r\nHostname=sc.example\r\nPort=8000\r\nBitrate=100\r\n"
            "Enabled=off\r\n"
            "[Connection1]\r\nType=Internal Server\r\nHostname=127.0.0.1\r\nPort=8123\r\n"
            "Format=Custom\r\nEnabled=off\r\n"
            "[Connection2]\r\nType=LocalAudio\r\nPlaybackDevice=Gone\r\nEnabled=off\r\n"}});
    {
        const auto dialog = Dialog<TShoutcastEncoderConnectionConfigForm>(Connection(0));
        ASSERT_NE(dialog, nullptr);
        auto* form = static_cast<TShoutcastEncoderConnectionConfigForm*>(dialog.get());
        QComboBox* formats = form->GetFormatList();
        ASSERT_EQ(formats->count(), 2);
        EXPECT_EQ(formats->itemText(0), "MP3");
        EXPECT_EQ(formats->itemText(1), "Custom");
        // These checks ask isHidden and not isVisible: the dialog is never shown, so isVisible
        // would be false for every widget in it, while isHidden tells whether the form itself hid
        // the field.
        EXPECT_TRUE(form->GetMimeTypeEdit()->isHidden());
        formats->setCurrentIndex(1);
        EXPECT_FALSE(form->GetMimeTypeEdit()->isHidden());
        // Back to MP3 before the bit rate is read, so the next check also shows that going to
        // Custom and back does not lose the 100.
        formats->setCurrentIndex(0);
        EXPECT_EQ(form->GetBitrateList()->currentText(), "100");
        EXPECT_EQ(form->GetHostnameEdit()->text(), "sc.example");
        EXPECT_FALSE(
            form->GetPages()->isTabVisible(form->GetPages()->indexOf(form->findChild<QWidget*>("tsRegions"))))
            << "one region: no regions tab";
        form->GetStreamTitleEdit()->setText("Night Shift");
        form->Save();
        // Nothing touched the bit rate, so the save has to write back the 100 it was loaded with,
        // not the nearest entry of a list.
        EXPECT_EQ(Connection(0)->GetField("Bitrate").toInt(), 100);
        EXPECT_EQ(Connection(0)->GetField("Title").toString(), "Night Shift");
        // The regions tab is hidden, but the save still has to leave the single region, number 0,
        // selected.
        EXPECT_TRUE(Connection(0)->GetRegions().test(0));
    }
    {
        const auto dialog = Dialog<TInternalServerEncoderConnectionConfigForm>(Connection(1));
        ASSERT_NE(dialog, nullptr);
        auto* form = static_cast<TInternalServerEncoderConnectionConfigForm*>(dialog.get());
        EXPECT_FALSE(form->GetPages()->isTabVisible(
            form->GetPages()->indexOf(form->findChild<QWidget*>("tsMetadata"))));
        EXPECT_EQ(form->GetFormatList()->currentText(), "Custom");
        EXPECT_FALSE(form->GetMimeTypeEdit()->isHidden());
        // Found by its caption, so rewording the label in the form fails here.
        EXPECT_NE(FindChildWithText<QLabel>(form, "Local IP:"), nullptr);
    }
    {
        const auto dialog = Dialog<TLocalAudioEncoderConnectionConfigForm>(Connection(2));
        ASSERT_NE(dialog, nullptr);
        auto* form = static_cast<TLocalAudioEncoderConnectionConfigForm*>(dialog.get());
        // Devices whose id starts with "Encoder" must not be offered as a playback target. The
        // list may also be empty, as on a machine without sound devices.
        for (const QString& id : form->GetDeviceIDs())
            EXPECT_FALSE(id.startsWith("Encoder")) << id.toStdString();
        // Index -1 means no selection. Saving in that state must not replace the stored "Gone"
        // with an empty device, so a device that is unplugged for a while keeps its assignment.
        form->GetPlaybackDeviceList()->setCurrentIndex(-1);
        form->Save();
        EXPECT_EQ(std::dynamic_pointer_cast<ILocalAudioEncoderConnection>(Connection(2))->GetPlaybackDevice(),
                  "Gone");
    }
}

// The aircheck's file format is changed on a copy: a dialog left with Cancel leaves the
// connection's as it was, a saved one takes it. "..." makes the typed folder even when the
// choice is cancelled.
TEST_F(EncoderWindowsTest, TheAircheckDialogChangesTheFormatOnlyWhenSavedAndMakesTheFolder) {
    Start({{"encoder.ini", "[Connection0]\r\nType=Aircheck\r\nDirectory=/tmp\r\nEnabled=off\r\n"}});
    const auto aircheck = std::dynamic_pointer_cast<IAircheckEncoderConnection>(Connection(0));
    ASSERT_NE(aircheck, nullptr);
    // Read and not assumed, because the file sets no bit rate; the check before the save compares
    // against this value.
    const int bitrate = aircheck->GetEncoderSettings()->GetField("Bitrate").toInt();
    // Changes the bit rate by way of the nested format dialog. The script has to exist before
    // ChangeFileFormat is called, because that call returns only when the modal dialog is closed
    // and nothing after it could close the dialog.
    const auto changeFormat = [&](TAircheckEncoderConnectionConfigForm& ioDialog) {
        TModalScript script({[&](QWidget* iWindow) {
            auto* format = dynamic_cast<TBaseConfigForm*>(iWindow);
            ASSERT_NE(format, nullptr) << iWindow->metaObject()->className();
            // The format's own dialog edits the working copy it was opened on: a change made
            // to that copy while it is open stands for the user's.
            EXPECT_EQ(format->GetObject(), ioDialog.GetWorkingEncoderSettings());
            ioDialog.GetWorkingEncoderSettings()->SetField("Bitrate", 320);
            // Cancel closes the format dialog without writing its own fields over the 320 that was
            // just set on the working copy.
            format->GetCancelButton()->click();
        }});
        ioDialog.ChangeFileFormat();
        // One step done means the dialog really opened; otherwise the checks inside the step would
        // be skipped unnoticed.
        EXPECT_EQ(script.Done(), 1u);
    };
    {
        const auto dialog = Dialog<TAircheckEncoderConnectionConfigForm>(Connection(0));
        ASSERT_NE(dialog, nullptr);
        auto* form = static_cast<TAircheckEncoderConnectionConfigForm*>(dialog.get());
        EXPECT_EQ(form->GetDirectoryEdit()->text(), "/tmp");
        changeFormat(*form);
        // At this point the two bit rates differ on purpose: the label describes the working copy
        // with 320, while the connection keeps its old value until Save.
        EXPECT_TRUE(form->GetEncoderFormatLabel()->text().contains("320"))
            << form->GetEncoderFormatLabel()->text().toStdString();
        EXPECT_EQ(aircheck->GetEncoderSettings()->GetField("Bitrate").toInt(), bitrate) << "not saved yet";

        // Two levels below the root with neither of them there yet, so the parent folder has to be
        // made too.
        const QString folder = fRoot.filePath("air/checks");
        form->GetDirectoryEdit()->setText(folder);
        // Rejects the folder chooser by slot name, which works without knowing the class of the
        // window.
        TModalScript cancel({[](QWidget* iWindow) { QMetaObject::invokeMethod(iWindow, "reject"); }});
        form->SelectDirectory();
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(form->GetDirectoryEdit()->text(), folder);
        form->GetSplitDurationEdit()->setValue(60);
        form->Save();
    }
    // Read from the connection after the dialog is destroyed, so the values no longer depend on
    // the form or its working copy.
    EXPECT_EQ(aircheck->GetEncoderSettings()->GetField("Bitrate").toInt(), 320);
    EXPECT_EQ(aircheck->GetDirectory(), fRoot.filePath("air/checks"));
    EXPECT_EQ(aircheck->GetSplitDuration(), 60);
}

// The page applies its numbers and options to the running encoder, keeps the sample rate
// when the field is no number, writes the encoder's configuration, shows each chain on its
// tab, and lists the connections' states only inside the running program.
TEST_F(EncoderWindowsTest, ThePageAppliesStoresAndShowsTheEncoder) {
    Start();
    auto page = Page(true);
    ASSERT_NE(page, nullptr);
    // Three columns in the running program against one in the configuration utility, which is
    // checked at the end of this test.
    EXPECT_EQ(page->GetConnectionsPage()->GetTreeView()->model()->columnCount(), 3);
    // The pointers are compared, not the contents: the page has to edit the encoder's own plugin
    // list. One plugin page serves all tabs and is handed another list on each switch, with tab 0
    // for the master chain and tab 4 for the microphone.
    EXPECT_EQ(page->GetDSPPage()->GetList(), fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster));
    page->GetDSPTabs()->setCurrentIndex(4);
    EXPECT_EQ(page->GetDSPPage()->GetList(), fEncoder->GetInputDSPPlugins(TEncoderInput::eiMic));
    page->GetDSPTabs()->setCurrentIndex(0);
    EXPECT_EQ(page->GetDSPPage()->GetList(), fEncoder->GetDSPPlugins(TEncoderDSPHook::dspMaster));

    // Remembered so that the save with an empty field can be shown to leave it alone, where
    // reading the empty text as a number would give 0.
    const int rate = fEncoder->GetSamplerate();
    page->GetSamplerateEdit()->setText("");
    page->GetDuckLevelEdit()->setValue(-20);
    // The row is the option's enum value, so the list has to keep its entries in enum order.
    page->GetOptionsList()->item(int(TEncoderOption::eoPFLMute))->setCheckState(Qt::Checked);
    page->Save();
    EXPECT_EQ(fEncoder->GetSamplerate(), rate);
    EXPECT_EQ(fEncoder->GetDuckLevel(), -20);
    EXPECT_TRUE(fEncoder->GetOptions().Contains(TEncoderOption::eoPFLMute));
    // Save changes the running encoder, and SavePermanently writes the configuration. The checks
    // before this line look at the encoder, those after it at the stored keys.
    page->SavePermanently();
    IConfiguration& config = *fInstance->GetConfig();
    EXPECT_EQ(config.ReadString("encoder", "Options", "PFLMute", ""), "on");
    // The empty default tells a missing key from a stored one: an option that is not set has to be
    // written as "off", not left out.
    EXPECT_EQ(config.ReadString("encoder", "Options", "LinkOnAir", ""), "off");
    EXPECT_EQ(config.ReadInteger("encoder", "General", "DuckLevel", 0), -20);
    EXPECT_EQ(config.ReadInteger("encoder", "General", "SampleRate", 0), rate);

    auto utility = Page(false);
    ASSERT_NE(utility, nullptr);
    EXPECT_EQ(utility->GetConnectionsPage()->GetTreeView()->model()->columnCount(), 1);
}

// The status window's switches and options: MIC switches the microphone (twice: back as it
// was), a stored window without option keys shows no buttons while a new one shows both, the
// meter stays muted offline unless asked to show, and a connected encoder with no enabled
// connection says so.
TEST_F(EncoderWindowsTest, TheStatusWindowSwitchesInputsAndFollowsItsOptions) {
    Start({{"encoder.ini", "[Connection0]\r\nType=Icecast\r\nHostname=radio.example\r\nPort=8010\r\n"
                           "Mount=live\r\nEnabled=off\r\n"}});
    std::unique_ptr<TBassStreamingToolWindowForm> window(
        CreateInstanceForm<TBassStreamingToolWindowForm>(nullptr, fInstance));
    window->show();
    EXPECT_FALSE(window->GetButtonPanel()->isHidden());
    EXPECT_FALSE(window->GetMicButton()->isHidden());
    EXPECT_FALSE(window->GetLineButton()->isHidden());
    // The test works from whatever state the microphone starts in, so each expectation is relative
    // to this value.
    const bool mic = fEncoder->GetInputEnabled(TEncoderInput::eiMic);
    // The button carries its state only in its style sheet, so the red background is what is
    // looked for; another colour in the form needs the same change here.
    const auto lit = [&] { return window->GetMicButton()->styleSheet().contains("background: #ff0000"); };
    EXPECT_EQ(lit(), mic);
    window->GetMicButton()->click();
    EXPECT_EQ(lit(), !mic) << "the button shows the input's state";
    // Checked on the encoder as well as on the button, since a button that only changed its own
    // colour would pass the check above.
    EXPECT_EQ(fEncoder->GetInputEnabled(TEncoderInput::eiMic), !mic);
    window->GetMicButton()->click();
    EXPECT_EQ(fEncoder->GetInputEnabled(TEncoderInput::eiMic), mic);
    window->GetLineButton()->click();
    EXPECT_TRUE(fEncoder->GetInputEnabled(TEncoderInput::eiLine));

    IConfigValuesPtr stored = window->GetConfig();
    EXPECT_EQ(stored->ReadString("ShowMicButton", ""), "on");
    EXPECT_EQ(stored->ReadString("AlwaysShowLevel", ""), "off");
    // With its three keys removed the set looks like one stored without any options. Reading it
    // back must not fall back to the defaults of a new window, which had both buttons on.
    for (const char* key : {"ShowMicButton", "ShowLineButton", "AlwaysShowLevel"})
        stored->DeleteKey(key);
    window->SetConfig(stored);
    // With neither button wanted, the whole panel that holds them goes, not just the buttons.
    EXPECT_TRUE(window->GetButtonPanel()->isHidden()) << "a key that is not there reads as off";
    EXPECT_TRUE(window->GetOptions().IsEmpty());

    EXPECT_TRUE(window->GetPeakmeter()->GetMuted());
    // The only connection is switched off, so the encoder goes online with nothing to connect: the
    // label says so, yet the meter runs because the encoder itself is on.
    window->GetConnectButton()->click();
    EXPECT_EQ(window->GetStateLabel()->text(), "No connections");
    EXPECT_FALSE(window->GetPeakmeter()->GetMuted());
    EXPECT_EQ(window->GetStatusPanel()->toolTip(), "Icecast - radio.example:8010/live - disabled");
    // The same button disconnects again, and the meter returns to muted because the options are
    // still empty.
    window->GetConnectButton()->click();
    EXPECT_TRUE(window->GetPeakmeter()->GetMuted());
    // The encoder is offline here, so the meter can only be running because of the option. The set
    // replaces the earlier options as a whole: the microphone button is not in it and stays
    // hidden.
    window->SetOptions(
        {TStreamingToolWindowOption::stwoAlwaysShowLevel, TStreamingToolWindowOption::stwoShowLineButton});
    EXPECT_FALSE(window->GetPeakmeter()->GetMuted());
    EXPECT_TRUE(window->GetMicButton()->isHidden());
    EXPECT_FALSE(window->GetLineButton()->isHidden());
}

// As a new user would: an Icecast connection is added on the page through its dialog, the
// status window connects the encoder to a real icecast2, the stream reads back as MP3, the
// window counts its listener, and a title sent by a logged-in REST caller reaches the server.
TEST_F(EncoderWindowsTest, AnIcecastConnectionMadeInTheDialogStreamsAndTheStatusWindowCountsItsListeners) {
    QTemporaryDir serverFolder;
    TIcecastServer server(serverFolder.path());
    const int port = FreePort();
    // The test needs an icecast2 that can be started; where there is none it does not go on.
    if (!server.Start(port))
        SKIP_OR_FAIL_ON_CI("icecast2 does not start: " + server.Output().toStdString());
    const int restPort = FreePort();
    // The REST remote gets a user whose password is stored as a digest of name and password, while
    // the call further down sends the plain one. The port takes the place of %1 and the digest
    // that of %2.
    Start({{"remote.ini", QStringLiteral("[Remote0]\r\nType=REST\r\nPort=%1\r\nBindAddress=127.0.0.1\r\n"
                                         "User0=studio\r\nPassword0=%2\r\n")
                              .arg(restPort)
                              .arg(RESTPasswordDigest("studio", "secret"))
                              .toUtf8()}});
    fInstance->GetRemoteController()->SetActive(true);

    auto page = Page(true);
    ASSERT_NE(page, nullptr);
    page->resize(640, 480);
    page->show();
    TEncoderConnectionsConfigPageForm* connections = page->GetConnectionsPage();
    // AddObjectOfClass takes a position in the list of addable classes, so the position is looked
    // up by class id and does not depend on the order of registration. It stays -1 when the kind
    // is missing.
    int icecast = -1;
    for (std::size_t i = 0; i < connections->GetAddClasses().size(); ++i)
        if (connections->GetAddClasses()[i]->GetClassID() == "Icecast")
            icecast = int(i);
    ASSERT_GE(icecast, 0);
    bool filled = false;
    // Runs while AddObjectOfClass waits for the dialog. A failed assertion leaves only this step,
    // before filled is set, so the assertion after the call stops the test as well.
    TModalScript script({[&](QWidget* iWindow) {
        auto* dialog = dynamic_cast<TIcecastEncoderConnectionConfigForm*>(iWindow);
        ASSERT_NE(dialog, nullptr) << iWindow->metaObject()->className();
        dialog->GetHostnameEdit()->setText("127.0.0.1");
        dialog->GetPortEdit()->setText(QString::number(port));
        dialog->GetMountEdit()->setText("live");
        dialog->GetPasswordEdit()->setText("sourcepw");
        // The first format; the ffprobe check below expects it to be MP3.
        dialog->GetFormatList()->setCurrentIndex(0);
        dialog->GetBitrateList()->setCurrentText("128");
        dialog->GetStreamTitleEdit()->setText("Ondalis Test Radio");
        // The listener count is fetched from the server at intervals, so a low value lets the
        // window show a new listener well within the wait below.
        dialog->GetFetchListenersIntervalEdit()->setValue(5);
        filled = true;
        dialog->GetOkButton()->click();
    }});
    connections->AddObjectOfClass(icecast);
    ASSERT_TRUE(filled);
    // The new connection is in the encoder's list as soon as the dialog closes, before the page is
    // saved.
    ASSERT_EQ(fEncoder->GetConnections()->GetCount(), 1);
    page->Save();
    page->SavePermanently();
    EXPECT_EQ(fInstance->GetConfig()->ReadString("encoder", "Connection0", "Mount", ""), "live");

    // Two more, to see the window count what is up: one more mount, and a server that is not there.
    const auto second = CreateObject<TIcecastEncoderConnection>(fInstance);
    // No Enabled key is given, and the connection is still expected to connect: a missing key has
    // to count as switched on.
    second->SetConfig(Values({{"Hostname", "127.0.0.1"},
                              {"Port", QString::number(port)},
                              {"Mount", "second"},
                              {"Password", "sourcepw"}}));
    fEncoder->GetConnections()->Add(second);
    const auto absent = CreateObject<TIcecastEncoderConnection>(fInstance);
    // Its port comes from FreePort and no server is started on it, so this connection never gets
    // up and the window stays at two of three.
    absent->SetConfig(Values({{"Hostname", "127.0.0.1"},
                              {"Port", QString::number(FreePort())},
                              {"Mount", "none"},
                              {"Password", "sourcepw"}}));
    fEncoder->GetConnections()->Add(absent);

    // The window below is created directly, so this separately checks that the program can find it
    // among its tool windows by id.
    bool registered = false;
    for (const IFactoryClassPtr& windowClass : fInstance->GetFactory().GetClasses<IToolWindow>())
        registered = registered || windowClass->GetClassID() == "BassStreamingStatus";
    EXPECT_TRUE(registered);
    std::unique_ptr<TBassStreamingToolWindowForm> window(
        CreateInstanceForm<TBassStreamingToolWindowForm>(nullptr, fInstance));
    window->resize(305, 117);
    window->show();
    EXPECT_EQ(window->GetStateLabel()->text(), "Offline");
    EXPECT_TRUE(window->GetPeakmeter()->GetMuted());
    window->GetConnectButton()->click();
    EXPECT_EQ(window->GetConnectButton()->text(), "Disconnect");
    const auto connected = [&](int iIndex) {
        return Connection(iIndex)->GetState() == TEncoderConnectionState::ecsConnected;
    };
    // Waits on the connections first, so that a failure here points to the server, whose report is
    // printed, and a failure after it to the window's text.
    ASSERT_TRUE(SpinUntil([&] { return connected(0) && connected(1); }, 60)) << server.Report().toStdString();
    // The label still says "Connecting..." because the third connection is down: 2 of 3 are up,
    // and nobody listens yet.
    EXPECT_TRUE(SpinUntil([&] {
        return window->GetStateLabel()->text() == "Connecting... (2/3) - Listeners: 0";
    })) << window->GetStateLabel()->text().toStdString();

    QProcess ffprobe;
    // The options reduce the output to the codec line alone, so after trimming it can be compared
    // as a whole.
    ffprobe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "default=nw=1",
                              QStringLiteral("http://127.0.0.1:%1/live").arg(port)});
    // Blocks this thread without running its events, so the window does not update until ffprobe
    // has ended.
    ASSERT_TRUE(ffprobe.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed(), "codec_name=mp3")
        << ffprobe.readAllStandardError().toStdString();

    {
        // Counts as a listener for as long as it exists, so the checks on the window stay inside
        // this block.
        TStreamReader listener(port, "/live");
        EXPECT_TRUE(SpinUntil(
            [&] { return window->GetStateLabel()->text() == "Connecting... (2/3) - Listeners: 1"; }, 60))
            << window->GetStateLabel()->text().toStdString();
        EXPECT_TRUE(window->GetStatusPanel()->toolTip().contains("connected - 1 listeners"))
            << window->GetStatusPanel()->toolTip().toStdString();
        EXPECT_GT(listener.Received(), 0u);
        StepShot(window.get(), "encoder-status-window");
    }

    THTTPClient client(nullptr, false, 60000);
    THTTPCall call;
    call.Method = "POST";
    call.URL = "http://127.0.0.1:" + QByteArray::number(restPort) + "/encoder/streamtitle";
    call.User = "studio";
    call.Password = "secret";
    // Form encoding: %20 stands for a space, so the title to look for on the server is "Band -
    // Tune".
    call.Body = "title=Band%20-%20Tune&immediately=1";
    call.ContentType = "application/x-www-form-urlencoded";
    // The reply only tells that the call was accepted; whether the title got to the server is what
    // the wait below finds out.
    EXPECT_EQ(client.Send(call), "ok");
    QString status;
    EXPECT_TRUE(SpinUntil(
        [&] {
            // A new client and an empty body for each attempt, so that text from an earlier answer
            // cannot satisfy the check.
            THTTPClient reader(nullptr, false, 5000);
            QByteArray body;
            // A failed fetch counts as "not there yet" and is tried again until the 30 seconds are
            // over.
            try {
                reader.Get(QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(port),
                           [&](const THTTPResponseInfo&, const char* iData, std::size_t iCount) {
                               // The answer may arrive in several pieces, so they are joined
                               // before the text is searched.
                               body.append(iData, qsizetype(iCount));
                           });
            } catch (const Exception&) {
            }
            // Kept outside the attempt, so that a timeout prints the last answer.
            status = QString::fromUtf8(body);
            return status.contains("Band - Tune");
        },
        30))
        << status.toStdString();

    window->GetConnectButton()->click();
    // Checked without spinning: disconnecting has to take effect on the label and the encoder
    // before the click returns, even with one connection still trying.
    EXPECT_EQ(window->GetStateLabel()->text(), "Offline");
    EXPECT_EQ(fEncoder->GetState(), TEncoderState::esDisconnected);
}
