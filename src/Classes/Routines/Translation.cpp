#include "Classes/Routines/Translation.h"

#include <QDir>
#include <QFileInfo>

#include <libintl.h>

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
