/*
 * Keeps the list of standard attributes, each with a name, a kind and suggested values, and stores
 * it as a file in the configuration folder. Loading prefers that file and falls back to the older
 * configuration section only while the file does not exist. Saving first moves an unreadable file
 * aside, then writes the new one and finally erases the older section, which completes the move to
 * the file. Methods that walk or change the list hold its lock, while the checks on files work
 * without it.
 */
#include "Classes/Instance/StandardAttribute.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString cClassID = QStringLiteral("StandardAttribute");
const QString cOldCategory = QStringLiteral("gui");
const QString cOldSection = QStringLiteral("Attributes");

QString FileIn(const QString& iConfigFolder) {
    return iConfigFolder + (iConfigFolder.endsWith(u'/') ? QString() : QStringLiteral("/")) +
           TStandardAttributeList::FileName();
}
} // namespace

TStandardAttribute::TStandardAttribute(const IInstanceDataPtr& iInstance)
    : TPersistentListItem(iInstance), fValues(std::make_shared<TStringsAdapter>()) {}

// The prefix of the setting decides the kind: "check:" alone is a check box, "select:a;b" a
// drop-down list with "a" and "b", and "a;b" a drop-down with the same two values. An empty
// setting keeps the kind that a new attribute starts with. The comparison with "check:" is exact,
// so "check:x" becomes a drop-down with the value "check:x".
std::shared_ptr<TStandardAttribute> TStandardAttribute::CreateFromSetting(const IInstanceDataPtr& iInstance,
                                                                          const QString& iName,
                                                                          const QString& iValue) {
    static const QString cCheck = QStringLiteral("check:");
    static const QString cSelect = QStringLiteral("select:");
    auto attribute = CreateObject<TStandardAttribute>(iInstance);
    TUpdateLocker lock(*attribute);
    attribute->SetName(iName);
    QString values;
    if (iValue == cCheck) {
        attribute->SetKind(TAttributeKind::akCheck);
    } else if (iValue.startsWith(cSelect)) {
        attribute->SetKind(TAttributeKind::akDropDownList);
        values = iValue.mid(cSelect.size());
    } else if (!iValue.isEmpty()) {
        attribute->SetKind(TAttributeKind::akDropDown);
        values = iValue;
    }
    // Splitting an empty text would yield one empty value, so "select:" with nothing behind it
    // must skip this step.
    if (!values.isEmpty())
        for (const QString& value : values.split(u';'))
            attribute->fValues->Add(value);
    return attribute;
}

IStandardAttributePtr TStandardAttributeList::GetItem(int iIndex) {
    return std::dynamic_pointer_cast<IStandardAttribute>(GetPersistentListItem(iIndex));
}

IStringsPtr TStandardAttributeList::GetNames() {
    auto names = std::make_shared<TStringsAdapter>();
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        names->Add(GetItem(i)->GetName());
    return names;
}

// Compares with regard to case, unlike Merge: "genre" does not find "Genre". Of equal names the
// first in the list is returned, and null when none matches.
IStandardAttributePtr TStandardAttributeList::FindByName(const QString& iName) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (IStandardAttributePtr attribute = GetItem(i); attribute->GetName() == iName)
            return attribute;
    return nullptr;
}

void TStandardAttributeList::Merge(const IStandardAttributeListPtr& iOtherList) {
    // Merging a list with itself could add nothing, so it ends here before any lock is taken.
    if (!iOtherList || iOtherList.get() == static_cast<IStandardAttributeList*>(this))
        return;
    TUpdateLocker lock(*this);
    TReadLocker otherLock(*iOtherList);
    // The string list compares names without regard to case.
    const IStringsPtr names = GetNames();
    for (int i = 0; i < iOtherList->GetCount(); ++i) {
        const IStandardAttributePtr attribute = iOtherList->GetItem(i);
        const QString name = attribute->GetName();
        if (names->IndexOf(name) >= 0)
            continue;
        // A clone is added, so the two lists do not share an item. Attributes already present are
        // left as they are, with their own kind and values.
        Add(attribute->Clone());
        // Recording the name at once makes a repeated name in the other list count only the first
        // time.
        names->Add(name);
    }
}

QString TStandardAttributeList::GetClassNameFromXML(const ISXMLNodePtr& iNode) {
    return cClassID;
}

IPersistentListItemPtr TStandardAttributeList::CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                                          const QString& iClassID) {
    // The attributes store no class of their own, in the storage form neither.
    return TPersistentList::CreateItem(iClasses, cClassID);
}

void TStandardAttributeList::LoadFromConfigFolder(const QString& iConfigFolder) {
    const QString filename = FileIn(iConfigFolder);
    // Only a missing file leads to the older settings. A damaged one does not, so outdated
    // attributes do not silently take its place.
    if (!QFileInfo::exists(filename)) {
        LoadFromOlderSettings();
        return;
    }
    try {
        LoadFromFile(filename);
    } catch (const std::exception& e) {
        // A damaged file must not stop the start: the list keeps what was read, and the file
        // stays until the list is saved, which keeps it aside.
        fInstance->GetLogger()->SystemLog(
            TLogCategory::lcWarning,
            Translate("Cannot read the standard attributes from %1: %2").arg(filename, ExceptionMessage(e)));
    }
}

void TStandardAttributeList::LoadFromOlderSettings() {
    const IConfigValuesPtr lines = fInstance->GetConfig()->ReadSectionValues(cOldCategory, cOldSection);
    TUpdateLocker lock(*this);
    Clear();
    for (int i = 0; i < lines->GetCount(); ++i) {
        const QString line = lines->GetItem(i);
        const qsizetype equals = line.indexOf(u'=');
        // The line is split at its first "=", so "Genre=a=b" gives the name "Genre" and the value
        // "a=b". A line without "=" or with nothing before it is skipped.
        if (equals > 0)
            Add(TStandardAttribute::CreateFromSetting(fInstance, line.left(equals), line.mid(equals + 1)));
    }
}

// The order of the steps protects the data: each failure raises an exception before the next step.
// If the rename fails, the unreadable file is not overwritten, and if writing raises one, the
// older section is still there.
void TStandardAttributeList::SaveToConfigFolder(const QString& iConfigFolder) {
    const QString filename = FileIn(iConfigFolder);
    // A missing file gives an empty error too, so the first save goes straight to writing.
    if (!ReadConfigFolderError(iConfigFolder).isEmpty()) {
        const QString kept = DamagedFileName(iConfigFolder);
        if (!QFile::rename(filename, kept))
            throw Exception(
                QStringLiteral("Cannot keep the unreadable file \"%1\" as \"%2\"; it is left as it is.")
                    .arg(filename, kept));
    }
    if (!QDir().mkpath(iConfigFolder))
        throw Exception(QStringLiteral("Cannot create the folder \"%1\".").arg(iConfigFolder));
    SaveToFile(filename);
    fInstance->GetConfig()->EraseSection(cOldCategory, cOldSection);
}

QString TStandardAttributeList::ReadConfigFolderError(const QString& iConfigFolder) {
    const QString filename = FileIn(iConfigFolder);
    if (!QFileInfo::exists(filename))
        return QString();
    try {
        // Loads into a temporary list, so the check leaves the contents of this one alone. The
        // file is parsed in full each time, on every save as well.
        CreateObject<TStandardAttributeList>(fInstance, false)->LoadFromFile(filename);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
    return QString();
}

// Replaces the last four characters of the path, the extension, and looks for a free name: "x.xml"
// gives "x.damaged.xml", then "x.damaged-2.xml", "x.damaged-3.xml". A free name is needed because
// QFile::rename does not overwrite, and it keeps earlier damaged files too.
QString TStandardAttributeList::DamagedFileName(const QString& iConfigFolder) {
    const QString base = FileIn(iConfigFolder).chopped(4) + QStringLiteral(".damaged");
    QString name = base + QStringLiteral(".xml");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1.xml").arg(n);
    return name;
}
