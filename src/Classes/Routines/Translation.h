#pragma once

#include <QString>
#include <QStringList>

// The user-interface text translation: the English text is the key into the
// program's message catalogue ("ondalis" gettext domain). Without a catalogue for
// the current locale the text comes back unchanged.
QString Translate(const QString& iText);
QString Translate(const char* iText);

// The header of the active catalogue (the translation of the empty text): its project,
// translators and language lines; empty without a catalogue.
QString TranslationCatalogueHeader();

// Makes the catalogues of the program's domain come from iFolder (the local setting
// "Locale") in place of the system's locale folder.
void BindTranslationFolder(const QString& iFolder);
// The folder the program's catalogues come from now.
QString TranslationFolder();

// Makes the texts come from the catalogue of iLanguage (a code such as "de" or "pt_BR";
// "en", of which there is none, gives the program's own English texts) in place of the
// desktop session's language. An empty code leaves the session's choice.
void ChooseTranslationLanguage(const QString& iLanguage);

// The languages that have a catalogue of the program's domain in iFolder (as
// "<language>/LC_MESSAGES/ondalis.mo"), sorted; none for a missing folder.
QStringList AvailableLanguages(const QString& iFolder);
// The same in the folder the catalogues come from now.
QStringList AvailableLanguages();
