// The operator's work from the main window: desktops, the playlists' items, the settings and
// the window's own text commands.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/MainWindow/MainForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "GUI/VoiceTracking/VTRecorderForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Carries out the operator's and remote peers' requests on the main window: text commands,
// opening, saving and replacing the desktop, the lockable control panel, and messages that do not
// block. Desktop work goes through fEngine, which knows the file name and whether there are
// unsaved changes. SaveConfirmation decides whether the current desktop may be given up, and
// NewDesktop goes on only when it answers true. Check marks and visibility live in named actions
// looked up with FindAction, so code that shows or hides a panel has to set them again afterwards.
enum TAnswer { aYes, aNo, aCancel };

} // namespace

// Commands are compared whole and case-sensitively. False means only that the text was not
// recognised: a known command returns true even when it had nothing to act on, such as BROWSER
// SHOW without a browser panel.
bool TMainForm::ExecuteCommand(const QString& iCommand) {
    if (iCommand == QLatin1String("BUGREPORT")) {
        FindAction(QStringLiteral("acBugReport"))->trigger();
    } else if (iCommand == QLatin1String("BROWSER SHOW")) {
        if (fBrowserShowHideControl)
            fBrowserShowHideControl->show();
    } else if (iCommand == QLatin1String("BROWSER HIDE")) {
        if (fBrowserShowHideControl)
            fBrowserShowHideControl->hide();
    } else if (iCommand == QLatin1String("BROWSER SHOW/HIDE")) {
        ToggleBrowser();
    } else if (iCommand == QLatin1String("VT OPEN")) {
        // Voice tracking comes with its module; without it the command finds nothing to open.
        OpenVoiceTrackRecorder();
    } else if (iCommand == QLatin1String("LAME_MISSING_NOTIFY")) {
        // The flag is set before the message is shown, so repeated notifications do not pile up
        // windows.
        if (!fLameNotified) {
            fLameNotified = true;
            ShowNonModalMessage(LameMissingText(), Translate("Error"));
        }
    } else {
        // The dot also matches line breaks, so a message of several lines is captured whole. The
        // blank after the word is required: a bare "SHOWMESSAGE" does not match and counts as
        // unknown.
        static const QRegularExpression sShowMessage(QStringLiteral("^SHOWMESSAGE (.*)$"),
                                                     QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = sShowMessage.match(iCommand);
        if (!match.hasMatch())
            return false;
        // Any peer may send this: it must never stop the on-air screen behind a modal box.
        ShowNonModalMessage(match.captured(1), Translate("Message"));
    }
    // BROWSER SHOW and BROWSER HIDE change the panel without touching the action, so its mark is
    // set here. isHidden is the panel's own flag and stays correct while the main window itself is
    // hidden, when isVisible would be false.
    if (QAction* browser = FindAction(QStringLiteral("acBrowser")))
        browser->setChecked(fBrowserShowHideControl && !fBrowserShowHideControl->isHidden());
    return true;
}

// Returns silently unless a playlist has the focus, the action is visible and the module is
// present. With rows 3 and 5 selected, a is row 3 and b is row 5; with row 3 alone, b is row 4.
// With nothing selected the recorder still opens, with both sides empty.
void TMainForm::OpenVoiceTrackRecorder() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    QAction* action = FindAction(QStringLiteral("acVoiceTracking"));
    if (!view || !action || !action->isVisible() || !FindModule<IVTModule>(fInstance))
        return;
    // The first selected item ends; the second selected one follows, or with one selected
    // the item after it. An item that cannot be cued leaves its side empty.
    const IPlaylistPtr playlist = view->GetPlaylist();
    const std::vector<IPlaylistItemPtr> selected = view->SelectedItems();
    IPlaylistItemPtr a;
    IPlaylistItemPtr b;
    if (!selected.empty() && selected[0]->IsCueable())
        a = selected[0];
    if (selected.size() >= 2) {
        if (selected[1]->IsCueable())
            b = selected[1];
    } else if (a) {
        // Index and neighbour are read under one lock, because a change between the two calls
        // would make index + 1 name a different item. For the last item, such as index 4 of 5,
        // there is no neighbour and b stays empty.
        playlist->BeginRead();
        const int index = playlist->IndexOf(a);
        const IPlaylistItemPtr next =
            index >= 0 && index + 1 < playlist->GetCount() ? playlist->GetItem(index + 1) : nullptr;
        playlist->EndRead();
        if (next && next->IsCueable())
            b = next;
    }
    ReportingErrors([&] {
        IFilePlaylistItemPtr voiceTrack;
        RecordVoiceTrack(fInstance, playlist, a, b, voiceTrack);
    });
}

QString TMainForm::LameMissingText() {
    return QStringList{
        Translate("Error: LAME MP3 encoder (lame) not found."),
        Translate("This software does not ship with any code protected by the MP3 patents."),
        Translate("In order to create files or streams in MP3 format, you must install the "
                  "encoder \"lame\" (the Debian package lame) so that it is found in the program "
                  "folder (%1) or on the search path.")
            .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
        Translate("Do so at your own risk. Please check the legal requirements of using the MP3 "
                  "format in your country.")}
        .join(QStringLiteral("\n\n"));
}

// Returns at once while the message is still open. The returned pointer is good only until the
// operator closes the window, because the form then deletes itself.
TMessageForm* TMainForm::ShowNonModalMessage(const QString& iText, const QString& iTitle) {
    std::unique_ptr<TMessageForm> form =
        CreateMessageDialogEx(iText, TMsgDlgType::mtInformation, iTitle, 0, 0, {Translate("OK")});
    // The flags are passed along because setParent with the parent alone clears the window flags,
    // and the form would then be drawn inside the main window.
    form->setParent(this, form->windowFlags());
    form->setModal(false);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // From here Qt owns the form, through its parent and WA_DeleteOnClose, so the unique_ptr must
    // let go or the form would be deleted twice.
    TMessageForm* shown = form.release();
    // A QPointer turns null when its window is deleted. Dropping those entries on each new message
    // keeps the list from growing with closed windows.
    fMessages.erase(std::remove_if(fMessages.begin(), fMessages.end(),
                                   [](const QPointer<TMessageForm>& iForm) { return iForm.isNull(); }),
                    fMessages.end());
    fMessages.emplace_back(shown);
    shown->show();
    return shown;
}

// A hidden panel gets setVisible(true), a shown one setVisible(false). The mark is then taken from
// the result, and is cleared when there is no panel.
void TMainForm::ToggleBrowser() {
    if (fBrowserShowHideControl)
        fBrowserShowHideControl->setVisible(fBrowserShowHideControl->isHidden());
    if (QAction* browser = FindAction(QStringLiteral("acBrowser")))
        browser->setChecked(fBrowserShowHideControl && !fBrowserShowHideControl->isHidden());
}

// With fCartWallWindow set, a click only brings the cartwall to the front and never hides it;
// otherwise it toggles between shown and hidden.
void TMainForm::CartwallClick() {
    if (!fCartWallForm)
        return;
    if (fCartWallWindow) {
        fCartWallForm->show();
        fCartWallForm->raise();
        fCartWallForm->activateWindow();
    } else {
        fCartWallForm->setVisible(fCartWallForm->isHidden());
    }
    FindAction(QStringLiteral("acCartWall"))->setChecked(!fCartWallWindow && !fCartWallForm->isHidden());
}

void TMainForm::DeleteItems() {
    if (TPlaybackTreeView* view = GetFocusedPlaylistView())
        view->DeleteSelectedItems();
}

// The button serves the first playlist only if the option is on and a player exists; otherwise it
// falls back to the desktop. SaveClick tests the same condition, so both buttons apply to the same
// thing.
void TMainForm::OpenClick() {
    if (fOptions.Contains(TMainFormOption::mfoOpenSavePlaylist) && !fPlaybackForm.empty())
        return OpenPlaylist(0);
    FindAction(QStringLiteral("acOpenDesktop"))->trigger();
}

void TMainForm::SaveClick() {
    if (fOptions.Contains(TMainFormOption::mfoOpenSavePlaylist) && !fPlaybackForm.empty())
        return SavePlaylist(0);
    FindAction(QStringLiteral("acSaveDesktop"))->trigger();
}

// An empty result means the operator cancelled.
QString TMainForm::AskDesktopFilename(bool iSave) {
    QFileDialog dialog(this, iSave ? Translate("Save Desktop") : Translate("Open Desktop"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({Translate("Desktops (*.kxd *.kxt)"), Translate("All files (*)")});
    // Qt adds this only to a name typed without a suffix: "morning" becomes "morning.kxd", while
    // "morning.kxt" stays a template.
    dialog.setDefaultSuffix(QStringLiteral("kxd"));
    if (iSave) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(fEngine->GetDesktopFilename());
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void TMainForm::OpenDesktopFile(const QString& iFilename) {
    try {
        fEngine->LoadDesktop(iFilename);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Also reached after a failed load, so the caption is refreshed either way.
    UpdateCaption();
}

// A failure comes back as false without a message; SaveConfirmation passes it on, so a desktop
// that could not be written is not given up.
bool TMainForm::SaveDesktopFile() {
    try {
        fEngine->SaveDesktop();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// False means cancelled. An exception from the engine goes through to the caller, unlike in
// SaveDesktopFile.
bool TMainForm::SaveDesktopAs() {
    const QString file = AskDesktopFilename(true);
    if (file.isEmpty())
        return false;
    fEngine->SaveDesktopAs(file);
    UpdateCaption();
    return true;
}

// True means the caller may discard the desktop. The cartwall is asked first, and its refusal ends
// the matter before the desktop is looked at.
bool TMainForm::SaveConfirmation() {
    if (fCartWallForm && !fCartWallForm->SaveConfirmation())
        return false;
    if (!fEngine->GetModified() || !fOptions.Contains(TMainFormOption::mfoSaveConfirmation))
        return true;
    const QString file = fEngine->GetDesktopFilename();
    const QString question = file.isEmpty() ? Translate("Desktop has been modified. Save it?")
                                            : Translate("Save changes to %1?").arg(file);
    // The result is compared with TAnswer, so the captions must stay in the enum's order: Yes 0,
    // No 1, Cancel 2.
    switch (MessageDlgEx(question, TMsgDlgType::mtConfirmation, Translate("Confirmation"), aCancel, aYes,
                         {Translate("Yes"), Translate("No"), Translate("Cancel")})) {
    case aYes:
        // A desktop without a file name needs one first; cancelling that dialog cancels the whole
        // operation.
        return file.isEmpty() ? SaveDesktopAs() : SaveDesktopFile();
    case aNo:
        return true;
    default:
        return false;
    }
}

void TMainForm::SaveDesktopAsDefault() {
    if (!ConfirmDlg(Translate("Do you want to save the current desktop as the default template?"), false))
        return;
    // The name is appended without a separator, so the root folder has to end with one.
    const QString file = fInstance->GetRootFolder() + QStringLiteral("standard.kxt");
    if (QFileInfo::exists(file) &&
        !ConfirmDlg(Translate("The file %1 exists. Overwrite it?").arg(file), false))
        return;
    fEngine->SaveDesktopAs(file);
}

void TMainForm::NewDesktop() {
    if (!SaveConfirmation())
        return;
    fEngine->NewDesktop();
    UpdateCaption();
}

void TMainForm::RunControlPanel(const TInterfaceID& iPage) {
    // The password is asked for only while the panel is locked. Once accepted, later calls open
    // the panel directly until LockControlPanel sets the flag again.
    if (fControlPanelLocked && !TPasswordCheckForm::CheckPassword(fConfigPassword))
        return;
    fControlPanelLocked = false;
    // Locking is offered only if there is a password that could unlock the panel again.
    FindAction(QStringLiteral("acLockControlPanel"))->setVisible(!fConfigPassword.isEmpty());
    // The unique_ptr deletes the panel after exec; with the parent alone it would stay in memory
    // until the main window goes.
    const std::unique_ptr<TControlPanelForm> panel(
        CreateInstanceForm<TControlPanelForm>(this, fInstance, iPage));
    panel->exec();
}

void TMainForm::LockControlPanel() {
    fControlPanelLocked = true;
    FindAction(QStringLiteral("acLockControlPanel"))->setVisible(false);
}

// Returns the report's file name, or an empty string if it could not be saved.
QString TMainForm::GenerateBugReport() {
    const QString file = GetBugReportFilename(fInstance);
    return SaveBugReport(file) ? file : QString();
}
