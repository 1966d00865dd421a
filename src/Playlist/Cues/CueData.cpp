/*
 * Keeps cue markers in a list, fills that list from a CUE sheet and formats the lines of such a
 * sheet. LoadFromCueSheet goes through the file line by line, collects the values of one track
 * marker at a time and adds it when the next track or the end of the file is reached. An embedded
 * list can share its owner's lock and reports changes to the owner until ReleaseOwner cuts the
 * link. The formatting functions at the end need no list and work on plain values, with times in
 * seconds.
 */
#include "Playlist/Cues/CueData.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/OndalisRegExpr.h"

#include <cmath>

// ---- markers -----------------------------------------------------------------------------

TBaseCueDataItem::TBaseCueDataItem(IInstanceDataPtr iInstance, TTimeValue iPosition)
    : TPersistentListItem(std::move(iInstance)), fStartPosition(iPosition) {}

// The base call must come first, or the declared default would overwrite the position passed to
// the constructor.
void TBaseCueDataItem::AfterConstruction() {
    TPersistentListItem::AfterConstruction();
    fPosition = fStartPosition;
}

// Holds the read lock around DoGetParameters, which is why overrides read their fields directly.
QString TBaseCueDataItem::GetParameters() {
    TReadLocker lock(*this);
    return DoGetParameters();
}

QString TTrackCueDataItem::DoGetParameters() {
    QString result = fArtist;
    if (!fTitle.isEmpty()) {
        if (!result.isEmpty())
            result += QStringLiteral(" - ");
        result += fTitle;
    }
    return result;
}

// ---- lists -------------------------------------------------------------------------------

ICueDataItemPtr TCueData::GetItem(int iIndex) {
    TReadLocker lock(*this);
    auto item = std::dynamic_pointer_cast<ICueDataItem>(EntryAt(iIndex).Item);
    // An entry that is no cue marker raises here, so callers never receive null.
    if (!item)
        throw EIntfCastError();
    return item;
}

IPersistentListItemPtr TCueData::CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                            const QString& iClassID) {
    if (iClassID == QStringLiteral("Marker"))
        return nullptr;
    return TPersistentList::CreateItem(iClasses, iClassID);
}

void TCueData::LoadFromCueSheet(const QString& iFilename) {
    auto lines = std::make_shared<TStringsAdapter>();
    // Read before the lock is taken and the list cleared, so a failure here cannot cost the
    // existing markers.
    lines->LoadFromFile(iFilename);

    // Only indented lines belong to a track; the sheet's own lines start at the margin.
    static const QRegularExpression cTrack = CompileRegExpr(QStringLiteral("^\\s+TRACK\\s\\d+\\sAUDIO"));
    // Only INDEX 01, the start of the track proper, matches; an INDEX 00 line for the pregap is
    // passed over.
    static const QRegularExpression cIndex =
        CompileRegExpr(QStringLiteral("^\\s+INDEX\\s+01\\s+(\\d+):(\\d\\d):(\\d\\d)"));
    static const QRegularExpression cTitle = CompileRegExpr(QStringLiteral("^\\s+TITLE\\s+\"(.*)\""));
    static const QRegularExpression cPerformer = CompileRegExpr(QStringLiteral("^\\s+PERFORMER\\s+\"(.*)\""));
    static const QRegularExpression cFilename =
        CompileRegExpr(QStringLiteral("^\\s+REM FILENAME\\s+\"(.*)\""));
    static const QRegularExpression cID = CompileRegExpr(QStringLiteral("^\\s+REM ID\\s+\"(.*)\""));

    TUpdateLocker lock(*this);
    Clear();
    std::shared_ptr<TTrackCueDataItem> track;
    for (int i = 0; i < lines->GetCount(); ++i) {
        const QString line = lines->GetItem(i);
        if (cTrack.match(line).hasMatch()) {
            // The previous marker is complete only now, so it is added with its values already
            // set.
            if (track)
                Add(track);
            track = CreateObject<TTrackCueDataItem>(fInstance);
            continue;
        }
        // Lines before the first track have no marker to go to.
        if (!track)
            continue;
        QRegularExpressionMatch match;
        // The time is minutes, seconds and frames, with 75 frames to the second: 03:25:30 gives 3
        // * 60 + 25 + 30 / 75 = 205.4 seconds. A track without this line stays at position 0.
        if ((match = cIndex.match(line)).hasMatch())
            track->SetPosition(match.captured(1).toDouble() * 60 + match.captured(2).toDouble() +
                               match.captured(3).toDouble() / 75);
        else if ((match = cTitle.match(line)).hasMatch())
            track->SetTitle(match.captured(1));
        else if ((match = cPerformer.match(line)).hasMatch())
            track->SetArtist(match.captured(1));
        else if ((match = cFilename.match(line)).hasMatch())
            track->SetFilename(match.captured(1));
        else if ((match = cID.match(line)).hasMatch())
            track->SetDatabaseID(match.captured(1));
    }
    // No further TRACK line follows the last track, so it is added here; a sheet without audio
    // tracks leaves the list empty.
    if (track)
        Add(track);
}

TEmbeddedCueData::TEmbeddedCueData(IInstanceDataPtr iInstance, ICueDataOwner* iOwner,
                                   const IMutexPtr& iOwnerLock)
    : TCueData(std::move(iInstance), false), fOwner(iOwner) {
    // Without an owner's lock, as with the one-argument constructor, the list keeps its own.
    if (iOwnerLock)
        SetSharedLock(iOwnerLock);
}

IBaseListPtr TEmbeddedCueData::CreateEmpty() {
    // A copy is a list of its own, bound to no item.
    return CreateObject<TCueData>(fInstance, false);
}

// fOwner is a plain pointer, so the owner must call this before it goes away; later changes then
// find null and skip the callback.
void TEmbeddedCueData::ReleaseOwner() {
    TUpdateLocker lock(*this);
    fOwner = nullptr;
}

void TEmbeddedCueData::HandleItemChange(std::uint32_t iDetails, TObjectID iID) {
    TUpdateLocker lock(*this);
    TCueData::HandleItemChange(iDetails, iID);
    // Marks the list itself as changed whatever iDetails says, so that SendChangeNotification also
    // tells the owner about a marker that was merely edited.
    fChanged = cdAll;
}

void TEmbeddedCueData::SendChangeNotification() {
    TCueData::SendChangeNotification();
    // Tested after the base call, so fChanged must still hold the pending changes at that point.
    if (fChanged != 0 && fOwner)
        fOwner->CueDataChange();
}

// ---- CUE sheet lines ---------------------------------------------------------------------

QString CueSheetFileLine(const QString& iAudioFilename) {
    QString name = iAudioFilename;
    // Cuts after the last slash of either kind; with none, lastIndexOf gives -1 and the whole name
    // stays. "C:\Music\show.wav" becomes FILE "show.wav" WAVE.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString type = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    if (type == QStringLiteral("WAV"))
        type = QStringLiteral("WAVE");
    return QStringLiteral("FILE \"%1\" %2").arg(name, type);
}

QStringList CueSheetTrackLines(int iNumber, const QString& iTitle, const QString& iPerformer,
                               TTimeValue iStartTime) {
    // Rounding to whole milliseconds before splitting lets carries work: 59.9996 becomes 60000 and
    // is written as 01:00:00.
    const qint64 milliseconds = std::llround(iStartTime * 1000);
    const qint64 minutes = milliseconds / 60000;
    const qint64 seconds = milliseconds / 1000 % 60;
    // Truncates, so the result stays within 0 to 74. For 205.4 seconds, 400 * 75 / 1000 gives 30
    // and the time reads 03:25:30.
    const qint64 frames = milliseconds % 1000 * 75 / 1000;
    const auto twoDigits = [](qint64 iValue) {
        // Two is the minimum width: 100 minutes are written with all three digits.
        return QStringLiteral("%1").arg(iValue, 2, 10, QLatin1Char('0'));
    };
    return {QStringLiteral("  TRACK %1 AUDIO").arg(twoDigits(iNumber)),
            QStringLiteral("    TITLE \"%1\"").arg(iTitle),
            QStringLiteral("    PERFORMER \"%1\"").arg(iPerformer),
            QStringLiteral("    INDEX 01 %1:%2:%3")
                .arg(twoDigits(minutes), twoDigits(seconds), twoDigits(frames))};
}
