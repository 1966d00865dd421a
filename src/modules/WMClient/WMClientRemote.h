#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Remote/BaseRemote.h"

#include <memory>

class TX11MessageWindow;

// A remote driven by another program on the same X display (typically the driver program of
// a GPIO box), the server, which owns a top-level window with a known title. The three
// message names are atoms of the display. Messages are ClientMessage events of format 32
// whose first two words are the two numbers:
//   to the server: RegisterMessage (this remote's window, 1024), UnregisterMessage (this
//   remote's window, 0), SetOutputMessage (output, value);
//   from the server: the atom named RegisterMessage + "_1024" (input, value): the number the
//   register message gives, in the namespace of that message.
// Each (input, value) pair runs the command bound to "input_value".
class IWMClientRemote : public virtual IInterface {
public:
    // Raises "WMClient interface not enabled." until a server window was found, and
    // ERangeError for a negative output number.
    virtual void SetOutput(int iNumber, int iValue) = 0;
    virtual QString GetWindowName() = 0;
    virtual void SetWindowName(const QString& iValue) = 0;
    virtual QString GetRegisterMessage() = 0;
    virtual void SetRegisterMessage(const QString& iValue) = 0;
    virtual QString GetUnregisterMessage() = 0;
    virtual void SetUnregisterMessage(const QString& iValue) = 0;
    virtual QString GetSetOutputMessage() = 0;
    virtual void SetSetOutputMessage(const QString& iValue) = 0;
    // The remote's own bindings, "input_value=command", which the caller changes directly.
    virtual IStringsPtr GetMessages() = 0;
};
using IWMClientRemotePtr = std::shared_ptr<IWMClientRemote>;

inline constexpr std::uint32_t cdWMClientRemoteSettings = 0x1004;
// The message number that the server is to use for inputs.
inline constexpr int cWMClientInputMessage = 1024;

class TWMClientRemote : public TBaseRemote, public virtual IWMClientRemote {
    ONDALIS_OBJECT(TWMClientRemote, TBaseRemote, ClassIDAttribute("WMClient"),
                   ClassDescriptionAttribute("Window Message Client"))
    ONDALIS_PERSISTENT_FIELDS(TWMClientRemote, PersistentString(&TWMClientRemote::fWindowName, "WindowName"),
                              PersistentString(&TWMClientRemote::fRegisterMessage, "RegisterMessage"),
                              PersistentString(&TWMClientRemote::fUnregisterMessage, "UnregisterMessage"),
                              PersistentString(&TWMClientRemote::fSetOutputMessage, "SetOutputMessage"))
public:
    explicit TWMClientRemote(const IInstanceDataPtr& iInstance);
    ~TWMClientRemote() override;

    void SetOutput(int iNumber, int iValue) override;
    QString GetWindowName() override;
    void SetWindowName(const QString& iValue) override;
    QString GetRegisterMessage() override;
    void SetRegisterMessage(const QString& iValue) override;
    QString GetUnregisterMessage() override;
    void SetUnregisterMessage(const QString& iValue) override;
    QString GetSetOutputMessage() override;
    void SetSetOutputMessage(const QString& iValue) override;
    IStringsPtr GetMessages() override;

protected:
    // The four names, then "Input%s" per binding; reading keeps the bindings it is not given,
    // and an empty command removes one.
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // Fails when there is no X display, a name gives no atom or no window has the title.
    void DoActivate() override;
    // Unregisters; the server window found last stays known.
    void DoDeactivate() override;
    QString DoGetCaption() override;

    QString fWindowName;
    QString fRegisterMessage;
    QString fUnregisterMessage;
    QString fSetOutputMessage;

private:
    std::uint32_t MessageAtom(const QString& iName, const char* iWhich);
    void InputReceived(int iNumber, int iValue);

    // Has a lock of its own: the reading thread looks the commands up in it.
    IStringsPtr fMessages;
    // Opened at the first activation, kept for SetOutput after a deactivation.
    std::unique_ptr<TX11MessageWindow> fX11;
    std::uint32_t fWMRegister = 0;
    std::uint32_t fWMSetOutput = 0;
    std::uint32_t fServerHandle = 0;
};
