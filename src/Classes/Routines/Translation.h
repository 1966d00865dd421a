#pragma once

#include <QString>

// The user-interface text translation: the English text is the key into the
// program's message catalogue ("ondalis" gettext domain). Without a catalogue for
// the current locale the text comes back unchanged.
QString Translate(const QString& iText);
QString Translate(const char* iText);

// Makes the catalogues of the program's domain come from iFolder (the local setting
// "Locale") in place of the system's locale folder.
void BindTranslationFolder(const QString& iFolder);
