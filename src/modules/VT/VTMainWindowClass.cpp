/*
 * Runs the recorder as a program of its own: it checks the argument, loads the playlist, records,
 * and saves the result under a new name. Failures are shown in a dialog instead of leaving Run,
 * and the exit code stays 0.
 */
#include "modules/VT/VTMainWindowClass.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/VoiceTracking/VTRecorderForm.h"
#include "Playlist/Files/PlaylistStorage.h"
#include "Playlist/Model/Playlist.h"

namespace {

void Inform(const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtInformation, Translate("Voice Track Recorder"), 0, 0,
                 {Translate("OK")});
}

} // namespace

void TVTMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr& iArguments) {
    if (!iArguments || iArguments->GetCount() != 1) {
        Inform(Translate("Usage: -mode vt <playlist filename>"));
        return;
    }
    const QString filename = iArguments->GetItem(0);
    IPlaylistPtr playlist;
    try {
        playlist = CreatePlaylistFromFile(iInstance, filename);
    } catch (const std::exception& e) {
        Inform(Translate("Error loading %1: %2").arg(filename, ExceptionMessage(e)));
        return;
    }
    // A missing neighbour is passed on as null: with one item only b is null, with an empty
    // playlist both are.
    const IPlaylistItemPtr a = playlist->GetCount() >= 1 ? playlist->GetItem(0) : nullptr;
    const IPlaylistItemPtr b = playlist->GetCount() >= 2 ? playlist->GetItem(1) : nullptr;
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("VELMAR CORAVEL ") +
                                           Translate("Voice Track Recorder"));
    IFilePlaylistItemPtr voiceTrack;
    fExitCode = 0;
    try {
        if (RecordVoiceTrack(iInstance, playlist, a, b, voiceTrack)) {
            // The suffix follows the full name, so show.kxp gives show.kxp-vt.kxp. The code
            // becomes 1 only after saving, so a failed write still reports 0.
            playlist->SaveToFile(filename + QStringLiteral("-vt.kxp"));
            fExitCode = 1;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
