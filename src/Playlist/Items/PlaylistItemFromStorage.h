#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

// Items made from what was stored of them: an element or text of XML, a storage tree, or
// a bare class ID. Class IDs are looked up among the classes registered for playlist
// items, after the same translation of older IDs that playlist files get. In debug mode
// a failure also saves a bug report before it is passed on.

// An empty item of the class; "Unknown class: %s" when none is registered.
IPlaylistItemPtr CreatePlaylistItemByClassID(const IInstanceDataPtr& iInstance, const QString& iClassID);
// The item of the element's class, loaded from it; "Unknown class: %s" when none is
// registered.
IPlaylistItemPtr CreatePlaylistItemFromXML(const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iNode);
// The same from XML text; malformed text raises the XML error.
IPlaylistItemPtr CreatePlaylistItemFromXMLString(const IInstanceDataPtr& iInstance, const QString& iXML);
// The item of the class in the member "Class", loaded from the object; "Invalid playlist
// item class: %s" when none is registered.
IPlaylistItemPtr CreatePlaylistItemFromPersistentObject(const IInstanceDataPtr& iInstance,
                                                        const IPersistentObjectPtr& iValue);

// The class ID under which an item element stores its class: older files name it by the
// element itself.
QString PlaylistItemClassNameFromXML(const ISXMLNodePtr& iNode);
// Maps the class IDs that older versions stored for file items to the file item class.
void TranslatePlaylistItemClassName(QString& ioClassName);
