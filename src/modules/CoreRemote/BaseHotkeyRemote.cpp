/*
 * Keeps the shortcut list of a hotkey remote and moves it between callers, the configuration and
 * derived remotes. Callers get and give copies under the remote's lock, while derived classes read
 * the live list through Shortcuts(). Reading a configuration replaces the list as a whole.
 */
#include "modules/CoreRemote/BaseHotkeyRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Storage/ConfigValues.h"

// Makes the list on first use and takes no lock of its own.
IStringsPtr TBaseHotkeyRemote::Shortcuts() {
    if (!fShortCuts)
        fShortCuts = fInstance->GetFactory().CreateStrings();
    return fShortCuts;
}

IStringsPtr TBaseHotkeyRemote::GetShortcuts() {
    TReadLocker lock(*this);
    IStringsPtr copy = fInstance->GetFactory().CreateStrings();
    copy->Assign(Shortcuts());
    return copy;
}

void TBaseHotkeyRemote::SetShortcuts(const IStringsPtr& iValue) {
    TUpdateLocker lock(*this);
    Shortcuts()->Assign(iValue);
    fChanged |= cdHotkeyRemoteShortcuts;
}

bool TBaseHotkeyRemote::IsPFLCommand(const QString& iCommand) {
    // The blank belongs to the prefix: "PFL 1" matches, "PFL" and "pfl 1" do not.
    return iCommand.startsWith(QStringLiteral("PFL "), Qt::CaseSensitive);
}

void TBaseHotkeyRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    const IStringsPtr entries = Shortcuts();
    for (int i = 0; i < entries->GetCount(); ++i) {
        iValues->WriteInteger(QStringLiteral("Key%1").arg(i), static_cast<int>(entries->GetData(i)));
        iValues->WriteString(QStringLiteral("Action%1").arg(i), entries->GetItem(i));
    }
}

void TBaseHotkeyRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    // Entries gather in a local list first, so a bad number throws before the current list is
    // touched.
    IStringsPtr entries = fInstance->GetFactory().CreateStrings();
    for (int i = 0;; ++i) {
        // Read as text, which tells an absent key from the number 0. Ctrl+F5 is stored as 16500,
        // that is 0x4000 + 0x74.
        const QString key = iValues->ReadString(QStringLiteral("Key%1").arg(i), QString());
        if (key.isEmpty())
            break;
        bool ok = false;
        const int code = key.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(key));
        entries->AddObject(iValues->ReadString(QStringLiteral("Action%1").arg(i), QString()),
                           static_cast<std::uint32_t>(code));
    }
    Shortcuts()->Assign(entries);
}
