/*
 * Holds the common behaviour behind every playlist entry: construction, change reporting, error
 * checking, and loading, saving and copying. Most fields go through the persistent field table of
 * the class, while the load, save and assign methods here add the icon data and the fixed time by
 * hand. Changes in the parts an item owns come back to it by three routes: callbacks for the
 * attributes, an observer message for the volume envelope, and a direct call from the icon data.
 * Each route ends in a bit of fChanged, which has to be set while an update is open or a message
 * is processed. Since the parts can be handed out to others, the destructor cuts their links to
 * the item.
 */
#include "Playlist/Items/PlaylistItem.h"

#include "Playlist/Actions/ActionList.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

namespace {

const QString cIconData = QStringLiteral("IconData");
const QString cFixTime = QStringLiteral("FixTime");

// The text of the last direct child element named iName; empty when there is none.
QString ChildText(const ISXMLNodePtr& iNode, const QString& iName) {
    QString result;
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() == iName)
            result = child->GetNodeText();
    }
    return result;
}

} // namespace

// The date part is decoded only to be dropped, and fractions of a second are not written: 0.75 of
// a day gives "18:00:00" on whatever date it falls.
QString FixTimeToStr(TDateTime iTime) {
    QDate date;
    QTime time;
    DecodeDateTime(iTime, date, time);
    return time.toString(QStringLiteral("HH:mm:ss"));
}

// The fixed pattern is tried before the locale, so stored files read the same everywhere. For
// "7:05" the third group is empty and counts as 0 seconds, which gives 25500 s, or about 0.295 of
// a day. A text that fits the pattern but is no time, such as "25:00", gives 0 and does not go on
// to the locale form.
TDateTime StrToFixTime(const QString& iText) {
    // Files written where the time separator is "." hold "hh.nn.ss".
    static const QRegularExpression cPattern(
        QStringLiteral("^\\s*(\\d{1,2})[:.](\\d{1,2})(?:[:.](\\d{1,2}))?\\s*$"));
    if (const QRegularExpressionMatch match = cPattern.match(iText); match.hasMatch()) {
        const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        return time.isValid() ? SecondsToDays(time.msecsSinceStartOfDay() / 1000.0) : 0;
    }
    const TDateTime value = StrToSignedTime(iText, 0);
    // Only the time of day is kept: 1.25 becomes 0.25, and a negative value becomes 0.
    return value < 0 ? 0 : value - std::floor(value);
}

// ---- icon data ---------------------------------------------------------------------------

TPlaylistItemIconData::TPlaylistItemIconData(IInstanceDataPtr iInstance, TPlaylistItem* iOwner)
    : TInlineData(std::move(iInstance)), fOwner(iOwner) {
    // Without an owner the data keeps its own lock and reports to nobody.
    if (iOwner)
        SetSharedLock(iOwner->GetMutex());
}

// Called from the item's destructor. Whoever got the data through GetIconData may keep it longer
// than the item lives, and later changes must not follow the plain pointer to a destroyed item.
void TPlaylistItemIconData::ReleaseOwner() {
    TUpdateLocker lock(*this);
    fOwner = nullptr;
}

void TPlaylistItemIconData::SendChangeNotification() {
    TInlineData::SendChangeNotification();
    // An update that changed nothing leaves fChanged at 0 and is not passed on to the item.
    if (fChanged != 0 && fOwner)
        fOwner->IconDataChange();
}

// ---- construction ------------------------------------------------------------------------

TPlaylistItem::TPlaylistItem(IInstanceDataPtr iInstance) : TPersistentListItem(std::move(iInstance)) {
    fChangeMessage = QStringLiteral("PLAYLISTITEM_CHANGE");
    // Every batch of edits on the attribute list is bracketed by an update of the item. The end
    // callback sets the change bit before it calls EndUpdate, so the bit is already there when the
    // update closes.
    const auto bracket = [this](TStringListEx&) { BeginUpdate(); };
    fAttributes.SetOnBeginUpdate(bracket);
    fAttributes.SetOnEndUpdate([this](TStringListEx&) {
        fChanged |= cdPIItemData;
        EndUpdate();
    });
    fAttributesAdapter = std::make_shared<TStringsAdapter>(&fAttributes, fMutex);
    fVolumeEnvelope = CreateObject<TEnvelope>(fInstance, 0.0f, 0.0f);
    fStartActions = CreateObject<TActionList>(fInstance);
    fStopActions = CreateObject<TActionList>(fInstance);
    fIconData = CreateObject<TPlaylistItemIconData>(fInstance, this);
}

TPlaylistItem::~TPlaylistItem() {
    // The icon data may live on in other hands, so its way back to the item is cut first.
    fIconData->ReleaseOwner();
    // Both callbacks capture this, and fAttributes is destroyed only after this body has run.
    // Clearing them keeps the list from calling BeginUpdate or EndUpdate on an item that is
    // already being torn down.
    fAttributes.SetOnBeginUpdate(nullptr);
    fAttributes.SetOnEndUpdate(nullptr);
}

QString TPlaylistItem::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("Playlist item type");
}

void TPlaylistItem::AfterConstruction() {
    TPersistentListItem::AfterConstruction();
    // A new item is titled with the description of its class until a load or SetTitle replaces it.
    fTitle = GetObjectClassDescription();
    if (fMessageQueue)
        fVolumeEnvelope->AddObserver(fMessageQueue->GetHandle());
}

void TPlaylistItem::BeforeDestruction() {
    // Mirrors AfterConstruction: the queue's handle is taken off the envelope while both still
    // exist, before the base class tears down.
    if (fMessageQueue)
        fVolumeEnvelope->RemoveObserver(fMessageQueue->GetHandle());
    TPersistentListItem::BeforeDestruction();
}

void TPlaylistItem::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

void TPlaylistItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TPersistentListItem::DoProcessMessage(iMessage);
    // The queue can carry messages of other senders, so the object ID is compared too; only the
    // item's own envelope marks the item as changed.
    if (iMessage->GetMessageType() == QStringLiteral("ENVELOPE_CHANGE") &&
        iMessage->GetSender() == fVolumeEnvelope->GetObjectID())
        fChanged |= cdPIVolumeEnvelope;
}

void TPlaylistItem::SetMutex(const IMutexPtr& iValue) {
    TPersistentListItem::SetMutex(iValue);
    // The view and the icon follow the item to its new lock.
    fAttributesAdapter = std::make_shared<TStringsAdapter>(&fAttributes, iValue);
    // fIconData is the last thing the constructor makes, so it is null until then.
    if (fIconData)
        fIconData->SetSharedLock(iValue);
}

void TPlaylistItem::IconDataChange() {
    // An item on its way out must not open a new update; the change of its icon is of no more
    // interest.
    if (IsDeleting())
        return;
    TUpdateLocker lock(*this);
    fChanged |= cdPIIcon;
}

// ---- operations --------------------------------------------------------------------------

IStringsPtr TPlaylistItem::GetAttributes() {
    TReadLocker lock(*this);
    // Each call makes a new adapter over the same list, so edits made through it land in
    // fAttributes and reach the item through the callbacks set in the constructor.
    return std::make_shared<TStringsAdapter>(&fAttributes, fMutex);
}

// A bit set in iFilter leaves the matching fields out, as the tests in SaveXMLFields show; 0
// writes everything.
QString TPlaylistItem::GetFilteredXML(std::uint32_t iFilter) {
    TReadLocker lock(*this);
    const ISXMLDocumentPtr document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document, iFilter));
    return document->GetXML(false);
}

// An empty result means no error. The ignore option wins over the error option, and the source is
// built only when neither is set. The update lock is needed because DoErrorCheck may write the
// duration.
QString TPlaylistItem::ErrorCheck() {
    TUpdateLocker lock(*this);
    if (fOptions.Contains(TPlaylistItemOption::pioErrorCheckIgnore))
        return QString();
    if (fOptions.Contains(TPlaylistItemOption::pioErrorCheckError))
        return Translate("Item marked as erroneous in options");
    return DoErrorCheck();
}

// Proves that the item can play by building its source on the no-audio devices. Any exception on
// the way becomes the returned text, including the one thrown here for a missing configuration.
QString TPlaylistItem::DoErrorCheck() {
    if (!IsPlayable())
        return QString();
    try {
        const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
        if (!config)
            throw EMessage(QStringLiteral("No audio device configuration"));
        IAudioSourcePtr source =
            BuildSource(config->GetNoAudioPlaybackDevice(), config->GetNoAudioRegionDevices());
        // The check has a side effect: a cueable source also refreshes the stored duration, unless
        // the item's options forbid it.
        if (source && source->IsCueable() &&
            !GetOptions().Contains(TPlaylistItemOption::pioDontUpdateDuration))
            SetFloatField(fDuration, source->GetDuration(), fDefaultChangedDetails, 0.001);
    } catch (const std::exception& error) {
        return ExceptionMessage(error);
    }
    return QString();
}

IStringsPtr TPlaylistItem::ConsistencyCheck() {
    TReadLocker lock(*this);
    IStringsPtr problems = std::make_shared<TStringsAdapter>();
    // Runs under the read lock, so an override should only look at the item and add to the list.
    DoConsistencyCheck(problems);
    return problems;
}

QString TPlaylistItem::GetSummary() {
    // Both texts go into one arg call, so a title that itself contains "%1" or "%2" is not
    // replaced a second time.
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), GetTitle());
}

void TPlaylistItem::AutoSearchPosition(TCuePositionType) {
    throw Exception(QStringLiteral("Item does not support auto cue"));
}

IPlaybackDevice& TPlaylistItem::TargetDevice(const IPlaybackDevicePtr& iDevice) {
    if (!iDevice)
        throw EMessage(QStringLiteral("No playback device"));
    return *iDevice;
}

void TPlaylistItem::NotPlayable() {
    throw Exception(QStringLiteral("Item is not playable"));
}

void TPlaylistItem::NotCueable() {
    throw Exception(QStringLiteral("Item is not cueable"));
}

// ---- persistence -------------------------------------------------------------------------

void TPlaylistItem::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TPersistentListItem::SaveXMLFields(iNode, iFilter);
    if ((iFilter & pidIcon) == 0 && fIconData->HasData())
        iNode->AddChild(cIconData, fIconData->GetBase64String());
    // A time left over from an earlier timing is not written; only hard and soft timing give it a
    // meaning.
    if ((iFilter & pidTiming) == 0 && HasFixTime())
        iNode->AddChild(cFixTime, FixTimeToStr(fFixTime));
}

void TPlaylistItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    // Elements missing from the node would otherwise leave the old values in place. The reset has
    // to come before the base load, which fills several of these fields from the table.
    fAttributesAdapter->Clear();
    fOptions = {};
    fVolumeEnvelope->Clear();
    fIconFilename.clear();
    fIconData->Clear();
    fFixTime = 0;
    TPersistentListItem::LoadXMLFields(iNode);

    bool firstArtist = true;
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name == QStringLiteral("Artist")) {
            // Older files held one element per artist.
            if (!firstArtist)
                fArtist += QStringLiteral(", ") + child->GetNodeText();
            // The first element is left to the base load, and only later ones are appended, each
            // after ", ".
            firstArtist = false;
        } else if (name == cIconData) {
            fIconData->SetBase64String(child->GetNodeText());
        } else if (name == QStringLiteral("Options")) {
            // Two option names stand for a timing here. If both appear, the later one wins.
            const ISXMLNodeListPtr options = child->GetChildNodes();
            for (int j = 0; j < options->GetCount(); ++j) {
                const QString option = options->GetItem(j)->GetNodeName();
                if (option == QStringLiteral("NoBacktiming"))
                    fTiming = TTiming::timExcluded;
                else if (option == QStringLiteral("SoftFixedTime"))
                    fTiming = TTiming::timSoft;
            }
        } else if (name == QStringLiteral("VolumeEnvelope")) {
            fVolumeEnvelope->LoadFromXML(child);
        } else if (name == cFixTime) {
            // Only normal timing is raised to hard. With SoftFixedTime the result is soft in
            // either order: read earlier, it is kept here; read later, it overwrites the hard
            // timing.
            fFixTime = StrToFixTime(child->GetNodeText());
            if (fTiming == TTiming::timNormal)
                fTiming = TTiming::timHard;
        } else if (name == QStringLiteral("UserData")) {
            fAttributes.LoadFromXML(child);
        } else if (name == QStringLiteral("Picture")) {
            const QString filename = ChildText(child, QStringLiteral("Filename"));
            QString extension = ChildText(child, QStringLiteral("Extension"));
            if (extension.startsWith(QLatin1Char('.')))
                extension.remove(0, 1);
            const QString data = ChildText(child, QStringLiteral("Data"));
            // A file name takes precedence over embedded data. Data is used only together with an
            // extension, from which a name is made: both ".png" and "png" give "unknown.png".
            if (!filename.isEmpty()) {
                fIconFilename = filename;
            } else if (!data.isEmpty() && !extension.isEmpty()) {
                fIconData->SetBase64String(data);
                fIconFilename = QStringLiteral("unknown.") + extension;
            }
        }
    }
}

IPersistentObjectPtr TPlaylistItem::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TPersistentListItem::SaveStorageFields(iFilter);
    if ((iFilter & pidIcon) == 0 && fIconData->HasData())
        result->SetString(cIconData, fIconData->GetBase64String());
    if ((iFilter & pidTiming) == 0 && HasFixTime())
        result->SetString(cFixTime, FixTimeToStr(fFixTime));
    return result;
}

// Missing fields are read as empty texts, which leaves no fixed time. Unlike the XML load, this
// does not touch fTiming.
void TPlaylistItem::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TPersistentListItem::LoadStorageFields(iSource);
    fIconData->SetBase64String(iSource->FindString(cIconData, QString()));
    fFixTime = StrToFixTime(iSource->FindString(cFixTime, QString()));
}

void TPlaylistItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TPersistentListItem::AssignFields(iSource, iCopy);
    // The icon data and the fixed time are not in the field table, so they are copied here. A
    // source of another class gives only what the base class can take from it.
    if (auto* source = dynamic_cast<TPlaylistItem*>(&iSource)) {
        fFixTime = source->GetFixTime();
        fIconData->Assign(source->fIconData);
    }
}
