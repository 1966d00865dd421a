#pragma once

#include <QString>

// The item description that an MP3 file carries in its tag comes from outside (imports,
// downloads, network shares): only the item's metadata, its cue data and its volume
// envelope are taken from it. Start and stop actions would run on play, and file names,
// icon files and database links would make the item reach for other files or records, so
// they are dropped wherever they appear. iXML is the frame's text, with or without an XML
// declaration; the result is the document of what stays, or raises on text that is not XML.
QString TrustedItemXML(const QString& iXML);
