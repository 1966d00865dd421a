#pragma once

#include <QString>

// The user-interface text translation: the English text is the key into the
// program's message catalogue ("ondalis" gettext domain). Without a catalogue for
// the current locale the text comes back unchanged.
QString Translate(const QString& iText);
QString Translate(const char* iText);
