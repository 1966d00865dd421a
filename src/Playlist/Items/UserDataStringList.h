#pragma once

#include "Classes/Lists/Strings.h"
#include "Playlist/Model/StringListEx.h"

// The attribute list of a playlist item: lines of name "=" value. It has no lock of its
// own; the item reaches it through a thread-safe adapter that shares the item's lock.
class TUserDataStringList : public TStringListEx {
public:
    // Replaces the lines with those of an attribute element of older playlist files
    // ("UserData"): one line per child "Item" whose last "Name" child has a text and
    // which has a "Value" child (the last one counts), inside one update of the list.
    void LoadFromXML(const ISXMLNodePtr& iXML);
};
