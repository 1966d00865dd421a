/*
 * Loads the mail server settings at start and registers the e-mail action, its dialog and the
 * settings page with the instance's factory. Afterwards the settings live in the module's fields,
 * which the page and the action reach through the locking getters and setters. Nothing here writes
 * them back; the page's SavePermanently does that.
 */
#include "modules/SMTP/SMTPModule.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/SystemRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/SMTP/SendEmailAction.h"
#include "modules/SMTP/SendEmailActionConfigForm.h"
#include "modules/SMTP/SMTPConfigPageForm.h"

QString TSMTPModule::GetDescription() {
    return Translate("Sending e-mails");
}

QString TSMTPModule::DefaultSenderAddress() {
    const QString computer = GetComputerNameStr();
    return (QStringLiteral("ondalis@") + (computer.isEmpty() ? QStringLiteral("localhost") : computer))
        .toLower();
}

void TSMTPModule::Initialize() {
    TBaseModule::Initialize();
    const IConfigurationPtr config = fInstance->GetConfig();
    {
        // The fields are assigned directly under one lock, whose scope ends before the
        // registrations begin.
        TUpdateLocker lock(*this);
        fHost = config->ReadString(cMainCategory, cSMTPSection, QStringLiteral("Host"), QString());
        fPort = config->ReadInteger(cMainCategory, cSMTPSection, QStringLiteral("Port"), 25);
        fUser = config->ReadString(cMainCategory, cSMTPSection, QStringLiteral("User"), QString());
        fPassword = config->ReadPassword(cMainCategory, cSMTPSection, QStringLiteral("Password"), QString());
        // The default is worked out at each start and not stored here, so while no address is
        // configured it follows a change of the computer's name.
        fSenderAddress = config->ReadString(cMainCategory, cSMTPSection, QStringLiteral("SenderAddress"),
                                            DefaultSenderAddress());
        fAllowUnencryptedLogin =
            config->ReadOnOff(cMainCategory, cSMTPSection, QStringLiteral("AllowUnencryptedLogin"), false);
    }
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IAction>(TSendEmailAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TSendEmailActionConfigForm::FormClass().CreateAdapter(), 0);
    // The configuration utility and the running program's settings window each list it.
    RegisterConfigPage<TSMTPConfigPageForm, IConfigPageAdapter>(factory);
    RegisterConfigPage<TSMTPConfigPageForm, IRuntimeConfigPage>(factory);
}
