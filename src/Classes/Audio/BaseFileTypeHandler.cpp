/*
 * Shared base of the file type handlers: it refuses every read and write of tags itself and gives
 * derived handlers the routines that turn tag text and sidecar files into properties of a playlist
 * item. The item is held weakly, so each routine that fills it locks it first and does nothing
 * when it is gone. Tag values pass through the parsers here before they become attributes, an
 * amplification or cue positions. The import options come from the instance's factory and decide
 * on whitespace, the choice of gain and the limit against clipping.
 */
#include "Classes/Audio/BaseFileTypeHandler.h"

#include "Classes/Config/FileImportOption.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/XMLDocument.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

// Asked of the factory on each use instead of being kept in the handler.
TFileImportOptions ImportOptions(const IInstanceDataPtr& iInstance) {
    return iInstance->GetFactory().GetFileImportOptions();
}

// Seconds with "." or "," as the decimal separator; 0 for other text.
double Seconds(const QString& iText) {
    // A comma is turned into a point before parsing, so "1,5" and "1.5" both give 1.5. Since other
    // text gives 0, a caller cannot tell it from a real position at the start.
    bool ok = false;
    const double value = QString(iText).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// Throws, like the four methods below: the base reports no capabilities, so a handler that reports
// one has to override the method that goes with it.
QString TBaseFileTypeHandler::GetTagData(const QString&) {
    throw Exception(QStringLiteral("GetTagData: Not supported"));
}

void TBaseFileTypeHandler::ReadDuration() {
    throw Exception(QStringLiteral("ReadDuration: Not supported"));
}

bool TBaseFileTypeHandler::ReadTags() {
    throw Exception(QStringLiteral("ReadTags: Not supported"));
}

void TBaseFileTypeHandler::WriteTags() {
    throw Exception(QStringLiteral("WriteTags: Not supported"));
}

void TBaseFileTypeHandler::ReadNativeTagsEx(bool&, bool&) {
    throw Exception(QStringLiteral("ReadNativeTags: Not supported"));
}

bool TBaseFileTypeHandler::ParseReplayGainValue(const QString& iText, double& oValue) {
    static const QRegularExpression cNumber(QStringLiteral("(.*\\d)(\\s*dB)?"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = cNumber.match(iText.trimmed());
    QString number = match.hasMatch() ? match.captured(1) : iText;
    bool ok = false;
    oValue = number.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

QString TBaseFileTypeHandler::StripWhitespace(const QString& iValue) {
    if (!ImportOptions(fInstance).Contains(TFileImportOption::fioStripWhitespace))
        return iValue;
    static const QRegularExpression cEnds(QStringLiteral("(^\\s+|\\s$)"));
    return QString(iValue).remove(cEnds);
}

void TBaseFileTypeHandler::AddAttribute(const QString& iName, const QString& iValue, bool iUntranslated) {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item || iValue.isEmpty())
        return;
    item->GetAttributes()->Add((iUntranslated ? iName : Translate(iName)) + QLatin1Char('=') + iValue);
}

void TBaseFileTypeHandler::AddDate(const QString& iValue) {
    static const QRegularExpression cYear(QStringLiteral("^(\\d\\d\\d\\d)$"));
    static const QRegularExpression cYearIn(QStringLiteral("(\\d\\d\\d\\d)"));
    // Only a text that is nothing but the year stops here. "2004-05-17" goes on and gives both
    // "Year=2004" and "Date=2004-05-17".
    if (cYear.match(iValue).hasMatch()) {
        AddAttribute(QStringLiteral("Year"), iValue);
        return;
    }
    const QRegularExpressionMatch inside = cYearIn.match(iValue);
    if (inside.hasMatch())
        AddAttribute(QStringLiteral("Year"), inside.captured(1));
    AddAttribute(QStringLiteral("Date"), iValue);
}

bool TBaseFileTypeHandler::ReadReplayGain(const TTagList& iTags) {
    // Empty means missing or unreadable, which has to stay distinct from a gain of 0 dB, a valid
    // value that is applied.
    std::optional<double> trackGain;
    std::optional<double> albumGain;
    std::optional<double> trackPeak;
    for (const auto& [name, value] : iTags) {
        const QString key = name.toUpper();
        double number = 0;
        std::optional<double>* target = key == QStringLiteral("REPLAYGAIN_TRACK_GAIN")   ? &trackGain
                                        : key == QStringLiteral("REPLAYGAIN_ALBUM_GAIN") ? &albumGain
                                        : key == QStringLiteral("REPLAYGAIN_TRACK_PEAK") ? &trackPeak
                                                                                         : nullptr;
        if (!target)
            continue;
        // When a tag occurs more than once, the last one counts: an unreadable repetition also
        // clears the number that an earlier one gave.
        if (ParseReplayGainValue(value, number))
            *target = number;
        else
            target->reset();
    }
    const TFileImportOptions options = ImportOptions(fInstance);
    // There is no fallback between the two: with the album option set, a file that has only a
    // track gain gets no amplification and the result is false.
    std::optional<double> gain =
        options.Contains(TFileImportOption::fioReplayGainAlbum) ? albumGain : trackGain;
    const IFilePlaylistItemPtr item = GetItem();
    if (!gain || !item)
        return false;
    // The peak is a linear factor, so 1/peak is the headroom, here turned into dB. A peak of 0.5
    // allows 6.02 dB, which cuts a gain of 8 dB to 6.02 and leaves one of 3 dB as it is. A peak
    // above 1 gives a negative limit. The test for a peak above 0 keeps the division and the
    // logarithm defined.
    if (options.Contains(TFileImportOption::fioReplayGainPreventClipping) && trackPeak && *trackPeak > 0)
        gain = std::min(*gain, 20.0 * std::log10(1.0 / *trackPeak));
    item->SetAmplification(*gain);
    return true;
}

bool TBaseFileTypeHandler::ReadSidecarCueFile() {
    const IFilePlaylistItemPtr item = GetItem();
    if (!item)
        return false;
    const QString sidecar = item->GetFilename() + QStringLiteral(".pfmd");
    if (!QFileInfo::exists(sidecar))
        return false;
    // A sidecar is optional, so a document that cannot be loaded or walked ends in false instead
    // of stopping the import of the audio file.
    try {
        const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
        document->LoadFromFile(sidecar);
        const ISXMLNodePtr root = document->GetDocumentElement();
        if (!root || root->GetNodeName() != QStringLiteral("MediaEntry"))
            return false;
        const ISXMLNodeListPtr children = root->GetChildNodes();
        for (int i = 0; i < children->GetCount(); ++i) {
            const ISXMLNodePtr child = children->GetItem(i);
            const ISXMLNodeListPtr points = child->GetChildNodes();
            if (child->GetNodeName() == QStringLiteral("cuePoints")) {
                static const std::pair<const char*, TCuePositionType> cPoints[] = {
                    {"cueIn", TCuePositionType::ptCueIn},     {"fullLevel", TCuePositionType::ptFadeIn},
                    {"ramp", TCuePositionType::ptRamp1},      {"outro", TCuePositionType::ptOutro},
                    {"fadeOut", TCuePositionType::ptFadeOut}, {"next", TCuePositionType::ptStartNext},
                    {"cueOut", TCuePositionType::ptCueOut}};
                // Elements are matched by exact name and unknown ones are passed over. A position
                // whose text is no number is still set, to 0.
                for (int k = 0; k < points->GetCount(); ++k)
                    for (const auto& [name, type] : cPoints)
                        if (points->GetItem(k)->GetNodeName() == QLatin1String(name))
                            item->SetCuePosition(type, Seconds(points->GetItem(k)->GetNodeText()));
            } else if (child->GetNodeName() == QStringLiteral("otherCuePoints")) {
                // The name applies to the elements after it, up to the next "name": the order in
                // the file matters, and positions that come before "HOOK" are ignored. It starts
                // empty again for each "otherCuePoints" element.
                QString current;
                for (int k = 0; k < points->GetCount(); ++k) {
                    const QString name = points->GetItem(k)->GetNodeName();
                    const QString text = points->GetItem(k)->GetNodeText();
                    if (name == QStringLiteral("name"))
                        current = text;
                    else if (current == QStringLiteral("HOOK") && name == QStringLiteral("cueIn"))
                        item->SetCuePosition(TCuePositionType::ptHookIn, Seconds(text));
                    else if (current == QStringLiteral("HOOK") && name == QStringLiteral("fadeOut"))
                        item->SetCuePosition(TCuePositionType::ptHookFade, Seconds(text));
                    else if (current == QStringLiteral("HOOK") && name == QStringLiteral("cueOut"))
                        item->SetCuePosition(TCuePositionType::ptHookOut, Seconds(text));
                }
            }
        }
        // Means that the document was a readable "MediaEntry", even if it held no cue position at
        // all.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
