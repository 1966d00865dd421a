#include "modules/AudioFileTypes/TaggedItemXML.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Object/Exceptions.h"

#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The fields of an item that a tag may set, as the item's root element names them: its
// metadata, its cue markers (older files name each position by its key), its cue data and
// its volume envelope.
QSet<QString> MakeTrustedFields() {
    QSet<QString> fields = {QStringLiteral("Markers"), QStringLiteral("Ramp")};
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        fields.insert(TEnum<TCuePositionType>::ToKey(TCuePositionType(t)));
    fields.unite(QSet<QString>{
        QStringLiteral("Title"), QStringLiteral("Artist"), QStringLiteral("Type"), QStringLiteral("Duration"),
        QStringLiteral("EndType"), QStringLiteral("Comment"), QStringLiteral("ExternalID"),
        QStringLiteral("Timing"), QStringLiteral("Attributes"), QStringLiteral("Color"),
        QStringLiteral("FadeDuration"), QStringLiteral("Amplification"), QStringLiteral("Tempo"),
        QStringLiteral("Pitch"), QStringLiteral("CueData"), QStringLiteral("VolumeEnvelope")});
    return fields;
}

const QSet<QString>& TrustedFields() {
    static const QSet<QString> cFields = MakeTrustedFields();
    return cFields;
}

// Names that are dropped at any depth: a cue data item names a file and a database record too.
const QSet<QString>& UntrustedNames() {
    static const QSet<QString> cNames = {QStringLiteral("Filename"),     QStringLiteral("BackupFilename"),
                                         QStringLiteral("URL"),          QStringLiteral("Database"),
                                         QStringLiteral("DatabaseID"),   QStringLiteral("IconFilename"),
                                         QStringLiteral("StartActions"), QStringLiteral("StopActions")};
    return cNames;
}

} // namespace

QString TrustedItemXML(const QString& iXML) {
    QString text = iXML;
    if (text.startsWith(QStringLiteral("<?"))) {
        const qsizetype end = text.indexOf(QStringLiteral("?>"));
        text = end < 0 ? QString() : text.mid(end + 2);
    }
    QXmlStreamReader reader(text);
    QString result;
    QXmlStreamWriter writer(&result);
    int depth = 0;
    int skipUntil = -1; // the depth of the element being dropped, or -1
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            if (skipUntil >= 0)
                break;
            const QString name = reader.name().toString();
            if ((depth == 2 && !TrustedFields().contains(name)) || UntrustedNames().contains(name)) {
                skipUntil = depth;
                break;
            }
            writer.writeStartElement(name);
            writer.writeAttributes(reader.attributes());
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipUntil < 0)
                writer.writeEndElement();
            else if (skipUntil == depth)
                skipUntil = -1;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (skipUntil < 0 && depth > 0)
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || result.isEmpty())
        throw EMessage(QStringLiteral("The item description is not valid XML: %1").arg(reader.errorString()));
    return result;
}
