#include "Classes/Routines/Translation.h"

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

void BindTranslationFolder(const QString& iFolder) {
    bindtextdomain(cTextDomain, iFolder.toLocal8Bit().constData());
    bind_textdomain_codeset(cTextDomain, "UTF-8");
}
