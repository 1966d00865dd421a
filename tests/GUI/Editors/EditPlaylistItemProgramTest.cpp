// The item properties as the program makes them, with the program's own module list: the
// pages its modules register, the tags written into a real MP3 file (read back by TagLib),
// pre-listen on the no-audio output, and the main window's "Edit".

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Messaging/MessageQueue.h"
#include "GUI/Editors/BaseCueEditorForm.h"
#include "GUI/Editors/CueEditorEditPlaylistItemPageForm.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "GUI/Editors/MassEditItemForm.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/ProgramFixtures.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/StreamPlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/RecycleBinPlaylist.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <gtest/gtest.h>

namespace {

using M = TEditPlaylistItemOpenMode;

// Gives the ID3v2 title on disk, or an empty string when the file has no such tag. ID3v2Tag(false)
// does not create a missing tag, and the tag it returns belongs to the local file object, so the
// title is copied out before that goes. The text travels as UTF-8, which fromStdString expects.
QString TagTitle(const QString& iFile) {
    TagLib::MPEG::File file(QFile::encodeName(iFile).constData(), false);
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(false);
    return tag ? QString::fromStdString(tag->title().to8Bit(true)) : QString();
}

// The whole content for a byte-by-byte comparison; a file that cannot be opened gives an empty
// array.
QByteArray Bytes(const QString& iFile) {
    QFile file(iFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the first message box that the modal call shows, answered with its first button.
TModalScript::TStep ReadMessage(QString& oText) {
    // The step holds oText by reference, so the string must outlive the TModalScript that runs it.
    // That is why the caller declares it outside the script's block.
    return [&oText](QWidget* iWindow) {
        // The texts of all non-empty labels are run together, so a caller should look for a part
        // of the message and not compare the whole.
        for (QLabel* label : iWindow->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                oText += label->text();
        // Queued, so the step returns first and the box is rejected from its own event loop, which
        // then ends the modal call.
        QMetaObject::invokeMethod(iWindow, "reject", Qt::QueuedConnection);
    };
}

// The program's module list on the driven no-audio output, a main window and an MP3 of
// 90 seconds in its playlist.
class EditPlaylistItemProgramTest : public testing::Test {
protected:
    // Builds the program from the outside in: a folder with its settings, the instance, then the
    // window. The ASSERTs leave SetUp at once when the folder cannot be made, since nothing after
    // them could work.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        // The output device is chosen in the file before the instance is created, so that start-up
        // already finds it.
        WriteFile(fRoot.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
        // ModulesWithDrivenAudio also fills fAudio, through which a test later reaches the mixer
        // to render sound itself.
        fInstance = CreateInstanceData<TOndalisInstance>(fRoot.path() + "/", QString(), QString(), QString(),
                                                         ModulesWithDrivenAudio(fAudio));
        fInstance->Initialize();
        // The tests that drive dialogs by text commands go through this controller.
        fInstance->GetRemoteController()->SetActive(true);
        fWindow.reset(CreateInstanceForm<TAutoMainForm>(nullptr, fInstance));
        fWindow->show();
    }
    // Takes everything down in the reverse direction. The window goes first because it was made
    // for the instance, and the instance ends last, once the fixture has dropped its other holds
    // on the program's objects.
    void TearDown() override {
        fWindow.reset();
        // No event loop runs between here and the end of the program, so objects handed to
        // deleteLater are deleted now by sending their events explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fInstance->GetRecycleBin()->Clear();
        fAudio.reset();
        EndProgram(fInstance);
    }
    // Encodes a mono test signal at 8000 samples a second, so 2 seconds are 16000 samples. The WAV
    // stays beside the result as "song.mp3.wav". Failures are EXPECTs because an ASSERT cannot be
    // used in a function that returns a value.
    QString MakeMP3(const QString& iName, int iSeconds) {
        const QString wav = fRoot.path() + "/" + iName + ".wav";
        WriteFile(wav, WavBytes(TestSignal(std::size_t(iSeconds) * 8000, 1, 8000), 1, 8000));
        const QString mp3 = fRoot.path() + "/" + iName;
        // ID3v2 version 0 makes the encoder write no ID3v2 tag, so a title that TagTitle finds
        // later can only come from the program's export.
        EXPECT_TRUE(Encode(wav, mp3, {"-c:a", "libmp3lame", "-b:a", "32k", "-id3v2_version", "0"}));
        return mp3;
    }
    // Asked anew from the first playback form on each call, so the fixture holds no reference to
    // the playlist that would have to be dropped in TearDown.
    IActivePlaylistPtr Playlist() const { return fWindow->GetPlaybackForm(0)->GetTreeView()->GetPlaylist(); }
    // Appends the file, expects exactly one new entry and returns the last one. The fixed title
    // gives each test a known value to compare with after an edit, a cancel or a save.
    IPlaylistItemPtr AddFile(const QString& iFile) {
        EXPECT_EQ(Playlist()->InsertFile(Playlist()->GetCount(), iFile, {}), 1);
        const IPlaylistItemPtr item = Playlist()->GetItem(Playlist()->GetCount() - 1);
        item->SetTitle(QStringLiteral("Old title"));
        return item;
    }
    // Opens on the first page unless told otherwise, with the metadata the playlist holds for the
    // item. The caller owns the dialog, which is not shown here.
    std::unique_ptr<TEditPlaylistItemForm> Dialog(const IPlaylistItemPtr& iItem, M iMode = M::omFirst) {
        return std::unique_ptr<TEditPlaylistItemForm>(CreateInstanceForm<TEditPlaylistItemForm>(
            nullptr, fInstance, iItem, Playlist()->GetMetadataOfItem(iItem), iMode));
    }
    // Relies on the general page being the first one, an order that the first test below checks.
    // The cast gives null for any other page.
    static TGeneralEditPlaylistItemPageForm* General(TEditPlaylistItemForm& iDialog) {
        return dynamic_cast<TGeneralEditPlaylistItemPageForm*>(iDialog.GetPages().front());
    }

    // Declared first and so destroyed last: the folder is removed only after the members that may
    // use files in it are gone.
    QTemporaryDir fRoot;
    std::shared_ptr<TBassAudioModule> fAudio;
    std::shared_ptr<TOndalisInstance> fInstance;
    std::unique_ptr<TAutoMainForm> fWindow;
};

// Checks identifiers, captions and visibility separately: every page exists for every item, and
// only IsPageVisible tells which of them apply.
TEST_F(EditPlaylistItemProgramTest, TheModulesPagesStandInTheTabledOrderAndShowForTheirItems) {
    const IPlaylistItemPtr file = AddFile(MakeMP3("song.mp3", 2));
    const auto dialog = Dialog(file);
    QStringList ids;
    QStringList captions;
    QStringList shown;
    for (std::size_t i = 0; i < dialog->GetPages().size(); ++i) {
        TBaseEditPlaylistItemPageForm* page = dialog->GetPages()[i];
        ids << page->GetFormClass().GetClassID();
        captions << dialog->GetPageControl()->tabText(int(i));
        if (dialog->IsPageVisible(page))
            shown << ids.back();
    }
    EXPECT_EQ(ids, (QStringList{"General", "LiveFeed", "RegionContainer", "Stream", "Container", "File",
                                "Playback", "Attributes", "DB", "DBHistory", "CueEditor"}));
    EXPECT_EQ(captions,
              (QStringList{"General", "Live Feed", "Region Content", "Stream", "Content", "Audio File",
                           "Playback", "Attributes", "Database", "History", "Cue Editor"}));
    // Of the eleven pages a plain file leaves five: those for streams, containers, regions, live
    // feeds and the database stay hidden.
    EXPECT_EQ(shown, (QStringList{"General", "File", "Playback", "Attributes", "CueEditor"}));
    EXPECT_EQ(dialog->windowTitle(), "Old title");

    // Another item in the same dialog: the pages that do not apply let go of everything.
    auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    stream->SetTitle("Radio");
    stream->SetArtist("Live");
    // The stream is in no playlist, so it comes without metadata. The dialog is reused on purpose,
    // to see the file's page give up its item.
    dialog->LoadItem(stream, nullptr);
    shown.clear();
    for (TBaseEditPlaylistItemPageForm* page : dialog->GetPages()) {
        if (dialog->IsPageVisible(page)) {
            shown << page->GetFormClass().GetClassID();
        } else {
            EXPECT_EQ(page->GetItem(), nullptr) << page->GetFormClass().GetClassID().toStdString();
        }
    }
    EXPECT_EQ(shown, (QStringList{"General", "Stream", "Playback", "Attributes", "CueEditor"}));
    // An artist joins the caption behind the title; the file item above showed its title alone.
    EXPECT_EQ(dialog->windowTitle(), "Radio - Live");
}

// Follows one edit along two ways: an export takes it from the dialog to the file without touching
// the playlist's item, and only a save takes it to the item.
TEST_F(EditPlaylistItemProgramTest, ATagExportWritesTheFileAndCancelLeavesTheItemAsItWas) {
    const QString mp3 = MakeMP3("song.mp3", 2);
    const IPlaylistItemPtr item = AddFile(mp3);
    const auto dialog = Dialog(item);
    ASSERT_TRUE(dialog->miExportTag->isEnabled());
    General(*dialog)->edTitle->setText("New title");
    // The caption is awaited rather than read at once, as it may change only when events are
    // processed.
    EXPECT_TRUE(ProcessEventsUntil([&] { return dialog->windowTitle() == "New title"; }))
        << "the caption follows the typing";
    dialog->ExportTag();
    EXPECT_EQ(TagTitle(mp3), "New title");
    EXPECT_EQ(item->GetTitle(), "Old title") << "the export works on the clone";
    dialog->CancelClicked();
    EXPECT_EQ(item->GetTitle(), "Old title");

    // Saved, the playlist's item takes the edit over.
    const auto again = Dialog(item);
    General(*again)->edTitle->setText("Saved title");
    // Until this call the second dialog's text is as detached from the item as the first one's
    // was.
    ASSERT_TRUE(again->SaveChanges());
    EXPECT_EQ(item->GetTitle(), "Saved title");
}

TEST_F(EditPlaylistItemProgramTest, AFileThatCannotBeWrittenStaysWholeAndTheOperatorIsTold) {
    const QString mp3 = MakeMP3("song.mp3", 2);
    const IPlaylistItemPtr item = AddFile(mp3);
    const QByteArray original = Bytes(mp3);
    // The same expectations hold for a file that may not be written and for one that is gone. Each
    // round must put the file back as it was, because the next one starts from it.
    for (const bool vanished : {false, true}) {
        SCOPED_TRACE(vanished ? "vanished" : "read-only");
        // Made while the file is still there and writable, so only the export meets the obstacle
        // and not the loading of the pages.
        const auto dialog = Dialog(item);
        General(*dialog)->edTitle->setText("Never written");
        if (vanished)
            ASSERT_TRUE(QFile::rename(mp3, mp3 + ".away"));
        else
            ASSERT_TRUE(QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QString message;
        {
            // The script must be in place before the trigger, which does not return until the
            // message box is closed.
            TModalScript answers({ReadMessage(message)});
            dialog->miExportTag->trigger();
        }
        EXPECT_TRUE(message.contains("Cannot write the tags")) << message.toStdString();
        if (vanished) {
            // QFile::rename refuses to overwrite, so this also proves that the failed export put
            // no new file under the old name.
            ASSERT_TRUE(QFile::rename(mp3 + ".away", mp3));
        }
        // Done after the rename, when the path exists again in both rounds, and before the next
        // round needs to write.
        ASSERT_TRUE(QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(Bytes(mp3), original);
        // No working copy with this suffix may be left beside the music.
        EXPECT_FALSE(QFile::exists(mp3 + ".tagging"));
        EXPECT_NE(dialog->btnExport->text(), "Done");
    }
}

// The export has to release the playing file, write it and start again. The test therefore
// compares the source control, its state and its position before and after.
TEST_F(EditPlaylistItemProgramTest, ATagExportDuringPlaybackResumesWhereItWas) {
    const QString mp3 = MakeMP3("long.mp3", 90);
    const IPlaylistItemPtr item = AddFile(mp3);
    ASSERT_TRUE(item->IsCueable());
    const auto dialog = Dialog(item);
    dialog->PlaybackClicked();
    ISourceControlPtr control = dialog->GetSourceControl();
    ASSERT_NE(control, nullptr);
    // Every page was handed the one source control, the cue editor's included.
    for (TBaseEditPlaylistItemPageForm* page : dialog->GetPages()) {
        // Pages that do not apply to the item hold none and are passed over.
        if (page->GetItem()) {
            EXPECT_EQ(page->GetSourceControl(), control);
        }
    }
    const auto* cuePage = dynamic_cast<TCueEditorEditPlaylistItemPageForm*>(dialog->GetPages().back());
    ASSERT_NE(cuePage, nullptr);
    ASSERT_NE(cuePage->GetCueEditor(), nullptr);
    EXPECT_EQ(cuePage->GetCueEditor()->GetSourceControl(), control);
    // Far into the 90 seconds, so that a restart from the beginning could not be mistaken for a
    // resumed playback.
    control->SetPosition(83.4);
    // Renders a hundredth of cRate by hand, about 0.01 seconds if that is the output's rate, which
    // is well within the 0.05 allowed below.
    fAudio->GetNoAudioMixer()->Render(std::size_t(cRate) / 100);
    ASSERT_EQ(control->GetState(), TSourceControlState::scsPlaying);
    const double before = control->GetPosition();
    ASSERT_NEAR(before, 83.4, 0.05);

    General(*dialog)->edTitle->setText("Exported while playing");
    dialog->ExportTag();
    EXPECT_EQ(TagTitle(mp3), "Exported while playing");
    const ISourceControlPtr resumed = dialog->GetSourceControl();
    ASSERT_NE(resumed, nullptr);
    // The old control is still held here, so its address cannot have been reused and a different
    // pointer really means a new object.
    EXPECT_NE(resumed, control) << "the file was let go while it was written";
    EXPECT_EQ(resumed->GetState(), TSourceControlState::scsPlaying);
    EXPECT_NEAR(resumed->GetPosition(), before, 0.001);
    // Let go only now that the comparison is done; from here on the dialog's new control is the
    // one under test.
    control.reset();

    // The bar's end is the item's end, anything before it a whole second.
    dialog->PositionBarMoved(500);
    EXPECT_NEAR(resumed->GetPosition(), std::trunc(resumed->GetDuration() / 2), 0.001);
    dialog->PlaybackClicked();
    EXPECT_EQ(resumed->GetState(), TSourceControlState::scsPaused);
}

TEST_F(EditPlaylistItemProgramTest, TheMainWindowsEditOpensTheFocusedItemAndOkSavesIt) {
    const IPlaylistItemPtr item = AddFile(MakeMP3("song.mp3", 2));
    TPlaybackTreeView* view = fWindow->GetPlaybackForm(0)->GetTreeView();
    fWindow->activateWindow();
    view->setFocus();
    // The view fills its model and takes the focus through events, and the row must exist before
    // it can be made current.
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->hasFocus() && view->model()->rowCount() == 1; }));
    view->setCurrentIndex(view->model()->index(0, 0));
    // Refreshes the actions at once for the new current row, so the enabled state checked below
    // belongs to this item.
    fWindow->UpdateItemActions();
    QAction* edit = fWindow->FindAction("acProperties");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    bool opened = false;
    {
        TModalScript answers({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TEditPlaylistItemForm*>(iWindow);
            ASSERT_NE(dialog, nullptr);
            // The dialog reports the playlist's own item even though the edits go to a clone. The
            // flag stays false if no dialog came up at all.
            opened = dialog->GetItem() == item;
            General(*dialog)->edTitle->setText("Edited in the window");
            // Closing is part of the step: the trigger below returns only when the modal dialog
            // has ended.
            dialog->OkClicked();
        }});
        edit->trigger();
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(item->GetTitle(), "Edited in the window");
}

} // namespace

namespace {

TEST_F(EditPlaylistItemProgramTest, AReadOnlyDialogSavesNothingAndOnSaveMayKeepItOpen) {
    const IPlaylistItemPtr item = AddFile(MakeMP3("song.mp3", 2));
    {
        // Built directly, since Dialog() leaves the last three arguments at their defaults and
        // this case needs a read-only dialog.
        std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
            nullptr, fInstance, item, nullptr, M::omFirst, false, true, false));
        dialog->show();
        EXPECT_FALSE(dialog->btnOk->isEnabled());
        EXPECT_TRUE(dialog->btnExport->isEnabled()) << "exports stay open to a read-only dialog";
        General(*dialog)->edTitle->setText("Not to be saved");
        // SAVE goes out before CLOSE, so the dialog has had the request to save by the time it is
        // seen to be hidden.
        fInstance->GetRemoteController()->ExecuteCommand("EXTRAPFL SAVE");
        // The command reaches every open dialog through its queue; Cancel's command closes it.
        fInstance->GetRemoteController()->ExecuteCommand("EXTRAPFL CLOSE");
        ASSERT_TRUE(ProcessEventsUntil([&] { return !dialog->isVisible(); }));
        EXPECT_EQ(item->GetTitle(), "Old title");
    }
    // OnSave answering no: the item is saved already, the save announced, and the dialog stays.
    TMessageRecorder recorder;
    // Declared after the recorder and so destroyed before it, which keeps the handler's reference
    // valid for as long as the queue lives.
    TDefaultMessageQueue queue(fInstance, QStringLiteral("TTest"));
    queue.SetOnMessage([&](const IBaseMessagePtr& iMessage) {
        if (iMessage->GetMessageType() == QLatin1String("AFTEREDITPLAYLISTITEM"))
            recorder.Record(iMessage);
    });
    queue.SetCatchAll(true);
    const auto dialog = Dialog(item);
    dialog->show();
    int saves = 0;
    // ioCanClose answers whether the dialog may close; it has no say in the saving, as the title
    // checked below shows.
    dialog->OnSave = [&](TEditPlaylistItemForm&, bool& ioCanClose) {
        ++saves;
        ioCanClose = false;
    };
    General(*dialog)->edTitle->setText("Saved anyway");
    dialog->OkClicked();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(item->GetTitle(), "Saved anyway");
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(recorder.WaitFor(1));
    const IBaseMessagePtr announced = recorder.Messages().front();
    EXPECT_EQ(announced->GetSender(), 0u);
    ASSERT_EQ(announced->GetDataCount(), 1);
    // The message carries the playlist's own item and not the dialog's clone, so receivers can
    // find it by identity.
    EXPECT_EQ(announced->GetData(0).value<IPlaylistItemPtr>(), item);
    queue.SetCatchAll(false);
}

// The playlist's and the player's "EXTRAPFL" commands open the pre-listen dialog of the
// focused or the loaded item, close it, and toggle it.
TEST_F(EditPlaylistItemProgramTest, TheExtraPFLCommandsOfThePlaylistAndThePlayerOpenAndCloseTheDialog) {
    const IPlaylistItemPtr item = AddFile(MakeMP3("song.mp3", 2));
    TPlaybackTreeView* view = fWindow->GetPlaybackForm(0)->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 1; }));
    view->setCurrentIndex(view->model()->index(0, 0));
    // A dialog that is closed but not yet deleted may still be listed, so visibility counts as
    // well as the item.
    const auto openFor = [](const IPlaylistItemPtr& iItem) {
        for (TEditPlaylistItemForm* form : OpenEditPlaylistItemForms())
            if (form->GetItem() == iItem && form->isVisible())
                return true;
        return false;
    };
    // Sends one command and waits for the state it should lead to. The calls build on each other:
    // each starts with the dialog as the previous one left it.
    const auto command = [&](const char* iText, bool iOpen) {
        SCOPED_TRACE(iText);
        fInstance->GetRemoteController()->ExecuteCommand(QString::fromLatin1(iText));
        EXPECT_TRUE(ProcessEventsUntil([&] {
            // Deletions put off by deleteLater are sent explicitly, since processing events
            // outside a running loop does not carry them out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return openFor(item) == iOpen;
        }));
    };
    command("PLAYLIST 1 EXTRAPFL ON", true);
    command("PLAYLIST 1 EXTRAPFL ON/OFF", false);
    command("PLAYLIST 1 EXTRAPFL ON/OFF", true);
    command("PLAYLIST 1 EXTRAPFL OFF", false);
    // The player's commands act on the item it has loaded, so this must be the same one for
    // openFor to recognise the dialog.
    ASSERT_EQ(fWindow->GetPlaybackForm(0)->GetPlaybackControl()->GetPlayer(0)->GetItem(), item);
    command("PLAYER 1-1 EXTRAPFL ON/OFF", true);
    command("PLAYER 1-1 EXTRAPFL OFF", false);
}

// The view's "PFL" entries pre-listen the focused entry, or a copy of the selection or of the
// whole playlist in a container of its own; a click on an entry's icon opens its pre-listen
// and closes it again.
TEST_F(EditPlaylistItemProgramTest,
       ThePFLEntriesPrelistenTheEntryTheSelectionOrThePlaylistAndTheIconTogglesIt) {
    const IPlaylistItemPtr first = AddFile(MakeMP3("one.mp3", 2));
    const IPlaylistItemPtr second = AddFile(MakeMP3("two.mp3", 2));
    TPlaybackTreeView* view = fWindow->GetPlaybackForm(0)->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 2; }));
    // The item of the first visible dialog, or null when none is open. It is unambiguous only
    // while one dialog is open at a time, so each part closes its own.
    const auto openItem = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TEditPlaylistItemForm* form : OpenEditPlaylistItemForms())
            if (form->isVisible())
                return form->GetItem();
        return IPlaylistItemPtr();
    };
    const auto entry = [](QMenu* iMenu, const QString& iText) -> QAction* {
        for (QAction* action : iMenu->actions())
            if (action->text() == iText)
                return action;
        return nullptr;
    };
    // The container's titles and copies of the entries, each with the default fade.
    const auto prelistenedCopy = [&](const QString& iTitle) {
        SCOPED_TRACE(iTitle.toStdString());
        ASSERT_TRUE(ProcessEventsUntil([&] { return openItem() != nullptr; }));
        const IPlaylistItemPtr item = openItem();
        const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(item);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->GetTitle(), iTitle);
        EXPECT_EQ(container->GetFadeDuration(), fInstance->GetDefaultFadeDuration());
        EXPECT_EQ(container->GetInnerFadeDuration(), fInstance->GetDefaultFadeDuration());
        const IPlaylistPtr inner = container->GetPlaylist();
        ASSERT_EQ(inner->GetCount(), 2);
        // The container holds copies: another object in place of the first entry, but with the
        // same file name.
        EXPECT_NE(inner->GetItem(0), first);
        const auto copy = std::dynamic_pointer_cast<IFilePlaylistItem>(inner->GetItem(0));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetFilename(), std::dynamic_pointer_cast<IFilePlaylistItem>(first)->GetFilename());
        EXPECT_EQ(inner->GetItem(1)->GetTitle(), second->GetTitle());
        // Closed by the container itself, so the next part does not find this dialog still open.
        EXPECT_TRUE(CloseExtraPFLDialog(item));
    };

    // The second row, so that pre-listening the first entry by mistake would show.
    view->setCurrentIndex(view->model()->index(1, 0));
    view->UpdatePopupMenu();
    QAction* pfl = entry(view->GetPopupMenu(), "PFL");
    ASSERT_NE(pfl, nullptr);
    ASSERT_TRUE(pfl->isVisible());
    pfl->trigger();
    EXPECT_TRUE(ProcessEventsUntil([&] { return openItem() == second; }));
    EXPECT_TRUE(CloseExtraPFLDialog(second));

    view->selectAll();
    view->UpdatePopupMenu();
    // The same action changes its text with the selection, so it had to be looked up as "PFL"
    // while a single entry was selected.
    EXPECT_EQ(pfl->text(), "Selection PFL");
    pfl->trigger();
    prelistenedCopy("Selection PFL");

    QAction* thisPlaylist = entry(view->GetPopupMenu(), "This Playlist...");
    ASSERT_NE(thisPlaylist, nullptr);
    QAction* playlistPFL = entry(thisPlaylist->menu(), "PFL");
    ASSERT_NE(playlistPFL, nullptr);
    ASSERT_TRUE(playlistPFL->isVisible());
    playlistPFL->trigger();
    prelistenedCopy("Playlist PFL");

    const TPlaylistNodeData& row = *TPlaybackTreeView::NodeData(view->NodeOfItem(first));
    // The icon's rectangle is empty until the row has been painted, so repaints are requested
    // until there is a place to click.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        view->viewport()->update();
        return !row.IconRect.isEmpty();
    }));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.IconRect.center());
    EXPECT_TRUE(ProcessEventsUntil([&] { return openItem() == first; }));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.IconRect.center());
    EXPECT_TRUE(ProcessEventsUntil([&] { return openItem() == nullptr; }));
}

// Three dialogs in turn: the first leaves a tab behind, the second must open on it and leaves
// another, and the third has an item to which that tab does not apply.
TEST_F(EditPlaylistItemProgramTest, TheDefaultModeReopensTheLastTabAndTheFirstWhereItDoesNotApply) {
    const IPlaylistItemPtr item = AddFile(MakeMP3("song.mp3", 2));
    {
        const auto dialog = Dialog(item, M::omDefault);
        // Index 6 is "Playback" and 5 further down is "File", counted from 0 in the order of the
        // first test. Hidden pages keep their index.
        dialog->GetPageControl()->setCurrentIndex(6);
        ASSERT_EQ(dialog->GetActivePage()->GetFormClass().GetClassID(), "Playback");
    }
    {
        const auto dialog = Dialog(item, M::omDefault);
        dialog->show();
        EXPECT_EQ(dialog->GetActivePage()->GetFormClass().GetClassID(), "Playback");
        dialog->GetPageControl()->setCurrentIndex(5);
        ASSERT_EQ(dialog->GetActivePage()->GetFormClass().GetClassID(), "File");
    }
    auto stream = CreateObject<TStreamPlaylistItem>(fInstance);
    const auto dialog = Dialog(stream, M::omDefault);
    dialog->show();
    // "File" was left last but is hidden for a stream, so the dialog falls back to the general
    // page.
    EXPECT_EQ(dialog->GetPageControl()->currentIndex(), 0);
}

// Playback starts from a page this time and not from the dialog's own button. The page's request
// must reach the dialog, which hands the one control to every page with an item.
TEST_F(EditPlaylistItemProgramTest, TheCueEditorAsksForTheSourceControlAndTheDialogMakesItOnceForAll) {
    const IPlaylistItemPtr item = AddFile(MakeMP3("song.mp3", 4));
    const auto dialog = Dialog(item);
    auto* cuePage = dynamic_cast<TCueEditorEditPlaylistItemPageForm*>(dialog->GetPages().back());
    ASSERT_NE(cuePage, nullptr);
    // Nothing is created by merely opening the dialog.
    ASSERT_EQ(dialog->GetSourceControl(), nullptr);
    cuePage->GetCueEditor()->btnPlayClick();
    const ISourceControlPtr control = dialog->GetSourceControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(cuePage->GetSourceControl(), control);
    EXPECT_EQ(cuePage->GetPFLSourceControl(), control) << "asked again, the same one";
    for (TBaseEditPlaylistItemPageForm* page : dialog->GetPages()) {
        if (page->GetItem()) {
            EXPECT_EQ(page->GetSourceControl(), control);
        }
    }
    // One step beyond the full 1000 still gives exactly the duration, without the cut to a whole
    // second that applies before the end.
    dialog->PositionBarMoved(1001);
    EXPECT_NEAR(control->GetPosition(), control->GetDuration(), 0.001) << "the bar's end is the item's end";
}

TEST_F(EditPlaylistItemProgramTest, ThePlaylistMenuOffersTheMassEditOfTheSelection) {
    AddFile(MakeMP3("one.mp3", 1));
    AddFile(MakeMP3("two.mp3", 1));
    TPlaybackTreeView* view = fWindow->GetPlaybackForm(0)->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view->model()->rowCount() == 2; }));
    view->selectAll();
    view->UpdatePopupMenu();
    QAction* massEdit = nullptr;
    for (QAction* action : view->GetPopupMenu()->actions())
        if (action->text() == "Mass Edit")
            massEdit = action;
    ASSERT_NE(massEdit, nullptr);
    EXPECT_TRUE(massEdit->isVisible());
    // Filled inside the modal step and compared afterwards; two titles prove that the dialog
    // received both selected entries.
    QStringList titles;
    {
        TModalScript answers({[&](QWidget* iWindow) {
            auto* dialog = dynamic_cast<TMassEditItemForm*>(iWindow);
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->GetPlaylist()->GetCount(); ++i)
                titles << dialog->GetPlaylist()->GetItem(i)->GetTitle();
            dialog->edArtist->setText("Both");
            // Applies the artist within the dialog; the playlist's items are checked only after
            // OK.
            dialog->ApplyArtist();
            dialog->OkClicked();
        }});
        massEdit->trigger();
    }
    EXPECT_EQ(titles, (QStringList{"Old title", "Old title"}));
    EXPECT_EQ(Playlist()->GetItem(0)->GetArtist(), "Both");
    EXPECT_EQ(Playlist()->GetItem(1)->GetArtist(), "Both");
}

} // namespace
