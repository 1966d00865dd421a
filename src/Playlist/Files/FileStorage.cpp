/*
 * Tells which file types a storage class handles, judged by the attributes declared on that class,
 * and reads text files into lines. The extension methods of the adapter all start from
 * DeclaredExtensions, so one more attribute on a class changes its support test, file filter and
 * extension list together.
 */
#include "Playlist/Files/FileStorage.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The result keeps the order of the attributes, and its first entry becomes the default extension.
QStringList DeclaredExtensions(const TInstanceObjectClass& iClass) {
    QStringList result;
    for (const TClassAttribute& attribute : iClass.DeclaredAttributes())
        if (attribute.Kind == TClassAttributeKind::cakSupportsExtension)
            result.append(attribute.Text);
    return result;
}

IStringsPtr ToStrings(const QStringList& iLines) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

} // namespace

bool TBaseFileStorageAdapter::SupportsExtension(const QString& iExtension) {
    // Case does not matter but a dot does: "CSV" matches a declared "csv", ".csv" does not.
    return DeclaredExtensions(fClass).contains(iExtension, Qt::CaseInsensitive);
}

IStringsPtr TBaseFileStorageAdapter::GetFileFilter() {
    QStringList lines;
    const QString description = GetClassDescription();
    // Description "CSV file" and extension "csv" give "CSV file (*.csv)=*.csv". Passing both texts
    // in one arg call keeps a "%2" inside the description from being replaced.
    for (const QString& extension : DeclaredExtensions(fClass))
        lines.append(QStringLiteral("%1 (*.%2)=*.%2").arg(description, extension));
    return ToStrings(lines);
}

IStringsPtr TBaseFileStorageAdapter::GetExtensions() {
    return ToStrings(DeclaredExtensions(fClass));
}

QString TBaseFileStorageAdapter::GetDefaultExtension() {
    const QStringList extensions = DeclaredExtensions(fClass);
    return extensions.isEmpty() ? QString() : extensions.first();
}

bool TBaseFileStorageAdapter::Declares(const TInstanceObjectClass& iClass, TClassAttributeKind iKind) {
    for (const TClassAttribute& attribute : iClass.DeclaredAttributes())
        if (attribute.Kind == iKind)
            return true;
    return false;
}

TBaseFileStorage::TBaseFileStorage(IInstanceDataPtr iInstance)
    : TInstanceObject(iInstance), fWarnings(iInstance->GetFactory().CreateStrings()) {}

QStringList ReadTextFileLines(const QString& iFilename, const QString& iEncoding) {
    TStringsAdapter lines;
    if (iEncoding.isEmpty()) {
        lines.LoadFromFile(iFilename);
    } else {
        QFile file(iFilename);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
        QStringDecoder decoder(iEncoding.toUtf8().constData());
        // An encoding name that Qt does not know leaves the decoder invalid, so this comes before
        // decoding. The file is opened earlier still, so a missing file is reported first even if
        // the encoding is unknown too.
        if (!decoder.isValid())
            throw Exception(QStringLiteral("Unknown text encoding: %1").arg(iEncoding));
        // Decoding the file in one piece means no multi-byte character is cut at a block border.
        lines.SetText(decoder.decode(file.readAll()));
    }
    QStringList result;
    for (int i = 0; i < lines.GetCount(); ++i)
        result.append(lines.GetItem(i));
    return result;
}
