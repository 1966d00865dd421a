#pragma once

#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

// Converts one value element of an XML property list ("dict", "array", "string", "integer",
// "real", "date", "data", "true", "false") into a storage tree. Dates and Base64 data stay
// as their texts. Unknown elements, a dict entry without its "key" and nesting deeper than
// PersistentMaxDepth raise EPersistentError.
IPersistentStoragePtr PListNodeToPersistent(const ISXMLNodePtr& iNode);
