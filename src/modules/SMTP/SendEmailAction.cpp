/*
 * Sends one e-mail per run, made from the action's texts and the module's server settings. The
 * settings are fetched anew each time, so a change on the settings page counts from the next run.
 */
#include "modules/SMTP/SendEmailAction.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/SMTP/SMTPMail.h"
#include "modules/SMTP/SMTPModule.h"

void TSendEmailAction::DoExecute(qint32, qint32) {
    const auto module = FindModule<ISMTPModule>(fInstance->GetModules(), true);
    QString subject = fSubject;
    QString body = fBody;
    if (fUseVariables) {
        // One time serves both texts, so time variables in subject and body agree.
        const TDateTime now = fInstance->FakeNow();
        subject = ::ExpandVariables(subject, fInstance, nullptr, QString(), now, 0, TExpansionTarget::etLine);
        body = ::ExpandVariables(body, fInstance, nullptr, QString(), now, 0);
    }
    TMailMessage message;
    message.Sender = module->GetSenderAddress();
    message.Recipients = fRecipient;
    message.Subject = subject;
    // Splitting after the expansion makes line breaks that came from variables count too.
    message.BodyLines = body.split(QLatin1Char('\n'));
    // The date header takes the system clock, not the instance's time used for the variables.
    message.Date = QDateTime::currentDateTime();
    TSMTPServer server;
    server.Host = module->GetHost();
    server.Port = module->GetPort();
    server.User = module->GetUser();
    server.Password = module->GetPassword();
    server.AllowUnencryptedLogin = module->GetAllowUnencryptedLogin();
    try {
        SendMail(server, message);
    } catch (const Exception& e) {
        // The reason goes to the log; the action's own failure is the fixed text.
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcDebug,
            QStringLiteral("SMTP %1:%2: %3").arg(server.Host).arg(server.Port).arg(e.Message()));
        throw EMessage(Translate("SMTP error"));
    }
}
