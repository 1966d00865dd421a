#include "modules/WMClient/WMClientRemote.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "modules/WMClient/X11MessageWindow.h"

#include <QRegularExpression>

TWMClientRemote::TWMClientRemote(const IInstanceDataPtr& iInstance)
    : TBaseRemote(iInstance), fMessages(std::make_shared<TStringsAdapter>()) {}

TWMClientRemote::~TWMClientRemote() = default;

void TWMClientRemote::SetOutput(int iNumber, int iValue) {
    TReadLocker lock(*this);
    if (fServerHandle == 0)
        throw EMessage(QStringLiteral("WMClient interface not enabled."));
    if (iNumber < 0)
        throw ERangeError();
    fX11->Post(fServerHandle, fWMSetOutput, iNumber, iValue);
}

QString TWMClientRemote::GetWindowName() {
    return GetLocked(fWindowName);
}

void TWMClientRemote::SetWindowName(const QString& iValue) {
    SetLockedWithDetails(fWindowName, iValue, cdWMClientRemoteSettings);
}

QString TWMClientRemote::GetRegisterMessage() {
    return GetLocked(fRegisterMessage);
}

void TWMClientRemote::SetRegisterMessage(const QString& iValue) {
    SetLockedWithDetails(fRegisterMessage, iValue, cdWMClientRemoteSettings);
}

QString TWMClientRemote::GetUnregisterMessage() {
    return GetLocked(fUnregisterMessage);
}

void TWMClientRemote::SetUnregisterMessage(const QString& iValue) {
    SetLockedWithDetails(fUnregisterMessage, iValue, cdWMClientRemoteSettings);
}

QString TWMClientRemote::GetSetOutputMessage() {
    return GetLocked(fSetOutputMessage);
}

void TWMClientRemote::SetSetOutputMessage(const QString& iValue) {
    SetLockedWithDetails(fSetOutputMessage, iValue, cdWMClientRemoteSettings);
}

IStringsPtr TWMClientRemote::GetMessages() {
    return fMessages;
}

void TWMClientRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    const IStringsPtr messages = fMessages->Clone();
    for (int i = 0; i < messages->GetCount(); ++i)
        iValues->WriteString(QStringLiteral("Input") + messages->GetName(i), messages->GetValueFromIndex(i));
}

void TWMClientRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    static const QRegularExpression cInput(QStringLiteral("^Input(\\d+_\\d+)=(.*)"));
    for (int i = 0; i < iValues->GetCount(); ++i)
        if (const QRegularExpressionMatch match = cInput.match(iValues->GetItem(i)); match.hasMatch())
            fMessages->SetValue(match.captured(1), match.captured(2));
}

std::uint32_t TWMClientRemote::MessageAtom(const QString& iName, const char* iWhich) {
    // The display would give an atom for the empty name too, which no server can mean.
    if (iName.isEmpty())
        throw EMessage(
            QStringLiteral("Error determining %1 message: no name is set.").arg(QLatin1String(iWhich)));
    const TX11MessageWindow::TAtom atom = fX11->InternAtom(iName);
    if (atom.fAtom == 0)
        throw EMessage(
            QStringLiteral("Error determining %1 message: %2").arg(QLatin1String(iWhich)).arg(atom.fError));
    return atom.fAtom;
}

void TWMClientRemote::DoActivate() {
    TBaseRemote::DoActivate();
    if (!fX11)
        fX11 = std::make_unique<TX11MessageWindow>();
    fWMRegister = MessageAtom(fRegisterMessage, "Register");
    const std::uint32_t input =
        MessageAtom(QStringLiteral("%1_%2").arg(fRegisterMessage).arg(cWMClientInputMessage), "Register");
    fWMSetOutput = MessageAtom(fSetOutputMessage, "SetOutput");
    const std::uint32_t server = fX11->FindTopLevelWindow(fWindowName);
    if (server == 0)
        throw EMessage(
            QStringLiteral("Error determining window handle: no top-level window is titled \"%1\".")
                .arg(fWindowName));
    fServerHandle = server;
    fX11->Open(input, [this](std::int32_t iNumber, std::int32_t iValue) { InputReceived(iNumber, iValue); });
    fX11->Post(fServerHandle, fWMRegister, std::int32_t(fX11->GetWindow()), cWMClientInputMessage);
}

void TWMClientRemote::DoDeactivate() {
    if (fX11 && fX11->GetWindow() != 0) {
        try {
            const std::uint32_t unregister = MessageAtom(fUnregisterMessage, "Unregister");
            fX11->Post(fServerHandle, unregister, std::int32_t(fX11->GetWindow()), 0);
        } catch (...) {
            fX11->Close();
            throw;
        }
        fX11->Close();
    }
    TBaseRemote::DoDeactivate();
}

QString TWMClientRemote::DoGetCaption() {
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fWindowName);
}

void TWMClientRemote::InputReceived(int iNumber, int iValue) {
    // On the reading thread, without the remote's lock: deactivating waits for this thread.
    const QString command = fMessages->GetValue(QStringLiteral("%1_%2").arg(iNumber).arg(iValue));
    if (!command.isEmpty())
        ExecuteCommand(command);
}
