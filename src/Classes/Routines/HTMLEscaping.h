#pragma once

#include <QString>

// Text made safe inside HTML elements and attribute values: every character that has a
// named HTML 4 entity becomes that entity, the apostrophe "&apos;", and every second space
// of a run of spaces "&nbsp;" so that the run keeps its width.
QString HTMLEscape(const QString& iText);
