/*
 * Turns stored class names into live playlist items. The loading paths work out the name, map
 * older file names to "File", create the object from the classes registered for IPlaylistItem and
 * only then load its fields. XML text is parsed first and its root element handed to the element
 * path, while a bare class ID ends with the creation. Failures leave as exceptions, so no function
 * here returns a null item.
 */
#include "Playlist/Items/PlaylistItemFromStorage.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"

#include <QSet>

namespace {

const QSet<QString> cLegacyFileClassNames{QStringLiteral("MP3File"),  QStringLiteral("MP2File"),
                                          QStringLiteral("OggFile"),  QStringLiteral("WAVFile"),
                                          QStringLiteral("FLACFile"), QStringLiteral("NetworkFile")};

IPlaylistItemPtr CreateOfClass(const IInstanceDataPtr& iInstance, const QString& iClassID) {
    auto item = std::dynamic_pointer_cast<IPlaylistItem>(
        CreateObjectFromClassList(iInstance, iInstance->GetFactory().GetClasses<IPlaylistItem>(), iClassID));
    // A null from the creation or from the cast ends here, so callers may use the result
    // unchecked.
    if (!item)
        throw EIntfCastError();
    return item;
}

template <class F>
IPlaylistItemPtr ReportingFailures(const IInstanceDataPtr& iInstance, F&& iCreate) {
    // The bare rethrow keeps the exception's own type, so callers can still catch a derived class.
    try {
        return iCreate();
    } catch (const Exception&) {
        SaveBugReportInDebugMode(iInstance);
        throw;
    }
}

} // namespace

QString PlaylistItemClassNameFromXML(const ISXMLNodePtr& iNode) {
    // <PlaylistItem Class="Silence"> gives "Silence"; an element <MP3File> gives "MP3File".
    if (iNode->GetNodeName() == QStringLiteral("PlaylistItem"))
        return iNode->GetAttribute(QStringLiteral("Class"));
    return iNode->GetNodeName();
}

void TranslatePlaylistItemClassName(QString& ioClassName) {
    if (cLegacyFileClassNames.contains(ioClassName))
        ioClassName = QStringLiteral("File");
}

IPlaylistItemPtr CreatePlaylistItemByClassID(const IInstanceDataPtr& iInstance, const QString& iClassID) {
    QString name = iClassID;
    TranslatePlaylistItemClassName(name);
    return CreateOfClass(iInstance, name);
}

IPlaylistItemPtr CreatePlaylistItemFromXML(const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iNode) {
    return ReportingFailures(iInstance, [&] {
        const QString stored = PlaylistItemClassNameFromXML(iNode);
        QString name = stored;
        TranslatePlaylistItemClassName(name);
        IPlaylistItemPtr item = CreateOfClass(iInstance, name);
        item->LoadFromXML(iNode);
        // The item hears of the older name only after its fields are loaded, and only when the
        // name was mapped, as from "MP3File" to "File".
        if (name != stored)
            item->HandleTranslatedClassName(stored);
        return item;
    });
}

IPlaylistItemPtr CreatePlaylistItemFromXMLString(const IInstanceDataPtr& iInstance, const QString& iXML) {
    ISXMLDocumentPtr document;
    // Covers the parsing alone: the element path reports its own failures, and a wider try would
    // report them twice.
    try {
        document = iInstance->GetFactory().CreateXMLDocumentFromString(iXML);
    } catch (const Exception&) {
        SaveBugReportInDebugMode(iInstance);
        throw;
    }
    return CreatePlaylistItemFromXML(iInstance, document->GetDocumentElement());
}

IPlaylistItemPtr CreatePlaylistItemFromPersistentObject(const IInstanceDataPtr& iInstance,
                                                        const IPersistentObjectPtr& iValue) {
    return ReportingFailures(iInstance, [&] {
        QString name = iValue->FindString(QStringLiteral("Class"), QString());
        TranslatePlaylistItemClassName(name);
        for (const IFactoryClassPtr& itemClass : iInstance->GetFactory().GetClasses<IPlaylistItem>())
            if (itemClass->GetClassID() == name) {
                auto item = std::dynamic_pointer_cast<IPlaylistItem>(itemClass->CreateInstance(iInstance));
                if (!item)
                    throw EIntfCastError();
                item->Load(iValue);
                return item;
            }
        // Reached only when no class ID matched, since a match returns from inside the loop.
        throw Exception(QStringLiteral("Invalid playlist item class: %1").arg(name));
    });
}
