#pragma once

#include "app/ModuleOrder.h"
#include "Classes/EnvironmentScope.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/TestInstance.h"
#include "GUI/GUITestSupport.h"
#include "GUI/VoiceTracking/VTRecorderForm.h"
#include "Platform/Sound/JackTestServer.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "RequiredOnCI.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The program's own modules on a fresh root folder whose outputs (the players' and the
// recorder's) and microphone are the first ports of a JACK dummy server, and a playlist of
// two songs. The recorder starts A eight seconds before its end, two seconds into it: a take
// stops A after B has begun, which on a busy machine can be seconds after A's start, and A
// must still be playing then. The microphone's monitor goes
// to the no-audio output: a record-device source removed from a JACK output's mixer stays
// in that mixer until its next change, and with it the input and the instance.
class VTFixture : public ::testing::Test {
protected:
    static constexpr int cRate = 44100;

    void SetUp() override {
        if (!fServer.Failure().isEmpty())
            SKIP_OR_FAIL_ON_CI(fServer.Failure().toStdString());
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        const QString device = QStringLiteral("ASIO:default:1/2");
        WriteFile(fRoot.filePath("config/devices.ini"),
                  QStringLiteral("[Playback]\nDefault=%1\nVT_Mic=NOAUDIO\n[Recording]\nVT_Mic=%1\n")
                      .arg(device)
                      .toUtf8());
        WriteFile(fRoot.filePath("config/VoiceTracking.ini"), QByteArray("[Recorder]\nPreroll=8\n"));
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path() + QLatin1Char('/'), QString(),
                                                         QString(), QString(), ProgramModules());
        fInstance->Initialize();
        fModule = FindModule<IVTModule>(fInstance);
        ASSERT_NE(fModule, nullptr);
        fCatchAll = fInstance->GetMessageDispatcher().CreateQueue(
            [this](const IBaseMessagePtr& iMessage) { fMessages.Record(iMessage); }, true);
        fInstance->GetMessageDispatcher().SetCatchAll(fCatchAll, true);
        fPlaylist = CreateObject<TPlaylist>(fInstance, false);
        fA = Song("First", 10);
        fB = Song("Second", 4);
        fPlaylist->Add(fA);
        fPlaylist->Add(fB);
    }
    void TearDown() override {
        if (!fInstance)
            return;
        fInstance->GetMessageDispatcher().DeleteQueue(fCatchAll);
        fMessages.Clear();
        fA.reset();
        fB.reset();
        fPlaylist.reset();
        fModule.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        // A window that a delivery held last goes on the GUI thread, before the instance can end.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return end->Wait(std::chrono::milliseconds(20));
        })) << "something still holds the instance";
    }

    IPlaylistItemPtr Song(const QString& iTitle, int iSeconds) {
        const QString path = fRoot.filePath(iTitle + ".wav");
        WriteFile(path, WavBytes(TestSignal(std::size_t(cRate * iSeconds), 2, cRate), 2, cRate));
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        item->SetFilename(path);
        item->SetDuration(iSeconds);
        return item;
    }
    std::unique_ptr<TVTRecorderForm> OpenRecorder(const IPlaylistItemPtr& iA, const IPlaylistItemPtr& iB) {
        std::unique_ptr<TVTRecorderForm> form(
            CreateInstanceForm<TVTRecorderForm>(nullptr, fInstance, iA, iB));
        form->show();
        return form;
    }
    // The position of the slot's player once it has moved on by iSeconds; false without a
    // player (one whose device did not open), rather than a crash of the whole program.
    static bool PlayOn(TVTRecorderForm& iForm, TVTSlot iSlot, double iSeconds) {
        const ISourceControlPtr player = iForm.Player(iSlot);
        if (!player)
            return false;
        const double from = player->GetPosition();
        return ProcessEventsUntil([&] { return player->GetPosition() >= from + iSeconds; });
    }
    // How often the message type went out since the fixture started (or was cleared).
    int Count(const QString& iType) {
        int count = 0;
        for (const QString& type : fMessages.Types())
            count += type == iType;
        return count;
    }
    // One take, as a presenter makes it: A plays at -6 dB, B comes in after a while, A is
    // stopped, and the recording ends a moment later.
    void RecordTake(TVTRecorderForm& iForm) {
        iForm.ExecuteCommand("VT PLAYER A VOLUME -6");
        iForm.ExecuteVTCommand(TVTCommand::vtcRecordStart);
        ASSERT_TRUE(iForm.IsRecording());
        ASSERT_TRUE(PlayOn(iForm, TVTSlot::slotA, 0.5));
        iForm.ExecuteCommand("VT PLAYER B START");
        ASSERT_TRUE(PlayOn(iForm, TVTSlot::slotB, 0.3));
        iForm.ExecuteCommand("VT PLAYER A STOP");
        ASSERT_TRUE(ProcessEventsUntil([&] { return iForm.Player(TVTSlot::slotB)->GetPosition() >= 0.5; }));
        iForm.ExecuteCommand("VT RECORD STOP");
        ASSERT_FALSE(iForm.IsRecording());
    }

    // A step of a modal script that closes its window when the step failed, so that a fault
    // shows as a failure rather than a window that waits for ever.
    template <class F>
    void Step(QWidget* iWindow, F&& iBody) {
        iBody();
        if (HasFailure() && iWindow->isVisible())
            QMetaObject::invokeMethod(iWindow, "reject", Qt::QueuedConnection);
    }

    TJackTestServer fServer;
    TScopedEnv fJack{"JACK_DEFAULT_SERVER", fServer.Name()};
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IVTModulePtr fModule;
    TMessageHandle fCatchAll{};
    TMessageRecorder fMessages;
    IPlaylistPtr fPlaylist;
    IPlaylistItemPtr fA;
    IPlaylistItemPtr fB;
};
