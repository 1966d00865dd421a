/*
 * Offers the mixdown in two ways: to scripts, through a plug-in class registered with the factory,
 * and to the user, through a modal window. The interactive way first sorts out unsuitable items
 * and opens the window just for what remains.
 */
#include "modules/Mixdown/MixdownModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "modules/BassAudio/Mixing/BassMixdown.h"
#include "modules/Mixdown/BassMixdownForm.h"
#include "modules/Mixdown/MixdownScriptPlugin.h"
#include "Playlist/Model/Playlist.h"

QString TMixdownModule::GetDescription() {
    return Translate("Mixdown");
}

void TMixdownModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IScriptPlugin>(TMixdownScriptPlugin::ClassType().CreateAdapter(),
                                                         0);
}

void TMixdownModule::MixdownPlaylistInteractive(const IPlaylistPtr& iItems) {
    const TMixdownSelection selection = SelectMixdownItems(fInstance, iItems);
    if (!selection.LeftOut.isEmpty() &&
        !ConfirmDlg(Translate("The following items are not suitable for mixdown:") + QStringLiteral("\n\n") +
                        selection.LeftOut.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                        Translate("Ignore them and continue?"),
                    true))
        return;
    // Tested after the question, because leaving items out can leave none: if all three of three
    // items are unsuitable, the user confirms and then gets this notice.
    if (selection.Items->GetCount() == 0) {
        MessageDlgEx(Translate("Playlist is empty."), TMsgDlgType::mtInformation, Translate("Information"), 0,
                     0, {Translate("OK")});
        return;
    }
    // The form has no parent, so the unique_ptr owns it and destroys it once exec returns.
    const std::unique_ptr<TBassMixdownForm> form(
        CreateInstanceForm<TBassMixdownForm>(nullptr, fInstance, selection.Items));
    form->exec();
}
