// The e-mail settings: the SMTP server's page in the settings window, and the dialog of the
// send-e-mail action.

#include "Classes/Instance/InstanceData.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/SMTP/SendEmailAction.h"
#include "modules/SMTP/SendEmailActionConfigForm.h"
#include "modules/SMTP/SMTPModule.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

// Runs the mail module in a separate instance, saves the settings window on the module's page,
// then saves the dialog of an action that sends mail. The results of both saves are added up and
// returned. Each window lives in its own block, so it is destroyed before the module and the
// instance are finalized.
int SMTPSettingsScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own, so that the module's page stays out of the other scenes.
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    const auto module = CreateObject<TSMTPModule>(instance);
    // The module joins the list of the new instance, not that of iInstance, and is then
    // initialized by hand.
    instance->GetModules()->Add(module);
    module->Initialize();
    module->SetHost(QStringLiteral("mail.studio.example"));
    module->SetPort(587);
    module->SetUser(QStringLiteral("playout"));
    module->SetPassword(QStringLiteral("s3cret"));
    module->SetSenderAddress(QStringLiteral("playout@studio.example"));
    int failures = 0;
    {
        const std::unique_ptr<TControlPanelForm> form(
            CreateInstanceForm<TControlPanelForm>(nullptr, instance, InterfaceID<ILastActivePage>()));
        form->show();
        // Looks through the whole tree for the page's caption. Without a match the selection stays
        // as it was, and the window is saved on whatever page it opened with.
        for (QTreeWidgetItemIterator it(form->GetTree()); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("E-Mail"))
                form->GetTree()->setCurrentItem(*it);
        failures += iSave({form.get()});
    }
    {
        const auto action = CreateObject<TSendEmailAction>(instance);
        action->SetRecipient(QStringLiteral("news@radio.example, desk@radio.example"));
        action->SetSubject(QStringLiteral("Playout log of %Y-%M-%D"));
        action->SetBody(QStringLiteral("Good morning,\n\nthe night's log of %Y-%M-%D is in the archive."));
        // Subject and body both contain placeholders, so the dialog is shown with the variables
        // option on.
        action->SetUseVariables(true);
        const std::unique_ptr<TSendEmailActionConfigForm> dialog(
            CreateInstanceForm<TSendEmailActionConfigForm>(nullptr, instance, nullptr, action));
        dialog->show();
        failures += iSave({dialog.get()});
    }
    // The module was initialized by hand, so it is finalized by hand too, before the instance that
    // lists it.
    module->Finalize();
    instance->Finalize();
    return failures;
}
