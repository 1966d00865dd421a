#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFileInfo>

#include <clocale>
#include <cstring>

#include <libintl.h>

// The C library's count of catalogue changes: a change makes gettext look its catalogues
// up again rather than answer from what it found before.
extern "C" int _nl_msg_cat_cntr; // NOLINT(bugprone-reserved-identifier)

namespace {
constexpr const char* cTextDomain = "ondalis";
}

QString Translate(const char* iText) {
    if (!iText || !*iText)
        return QString();
    return QString::fromUtf8(dgettext(cTextDomain, iText));
}

QString Translate(const QString& iText) {
    if (iText.isEmpty())
        return iText;
    const QByteArray key = iText.toUtf8();
    const char* translated = dgettext(cTextDomain, key.constData());
    // dgettext returns its argument when there is no translation: skip the copy back.
    if (translated == key.constData())
        return iText;
    return QString::fromUtf8(translated);
}

QString TranslationCatalogueHeader() {
    static const char cEmpty[] = "";
    const char* header = dgettext(cTextDomain, cEmpty);
    // Without a catalogue dgettext gives its argument back.
    return header == cEmpty ? QString() : QString::fromUtf8(header);
}

void BindTranslationFolder(const QString& iFolder) {
    bindtextdomain(cTextDomain, iFolder.toLocal8Bit().constData());
    bind_textdomain_codeset(cTextDomain, "UTF-8");
}

QString TranslationFolder() {
    // A null folder asks for the binding without changing it.
    const char* folder = bindtextdomain(cTextDomain, nullptr);
    return folder ? QString::fromLocal8Bit(folder) : QString();
}

void ChooseTranslationLanguage(const QString& iLanguage) {
    if (iLanguage.isEmpty())
        return;
    // gettext follows LANGUAGE except in the plain C locale; C.UTF-8 keeps the C library's
    // own messages as they are and lets it.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    qputenv("LANGUAGE", iLanguage.toLocal8Bit());
    ++_nl_msg_cat_cntr;
}

QStringList AvailableLanguages(const QString& iFolder) {
    if (iFolder.isEmpty())
        return {};
    const QString catalogue =
        QStringLiteral("/LC_MESSAGES/") + QLatin1String(cTextDomain) + QStringLiteral(".mo");
    QStringList languages;
    const QDir folder(iFolder);
    for (const QString& language : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(folder.filePath(language) + catalogue).isFile())
            languages << language;
    return languages;
}

QStringList AvailableLanguages() {
    return AvailableLanguages(TranslationFolder());
}
