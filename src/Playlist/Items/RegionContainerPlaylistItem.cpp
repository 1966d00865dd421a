/*
 * Keeps a playlist for each region in fContent, created on first use, and turns them into one
 * multi-playlist for playback. Each list gets the item as its owner, shares its mutex and reports
 * to its message queue; a change in a list raises cdPIContent, from which IncUpdateState derives
 * the item's duration and start of the next item. An opened but empty list counts as no content
 * when the item is saved, copied or timed. BuildMultiPlaylist works on fresh lists, so
 * blacklisting and padding leave the stored ones as they are. Code that reaches fContent through
 * the private helpers must already hold the lock.
 */
#include "Playlist/Items/RegionContainerPlaylistItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <algorithm>
#include <cmath>

namespace {

const QString cRegion = QStringLiteral("Region");
const QString cRegionContent = QStringLiteral("RegionContent");
const QString cFiller = QStringLiteral("Filler");
const QString cContent = QStringLiteral("Content");

// The fade-in of a filler entered near its end.
constexpr TTimeValue cFillerFadeIn = 2.0;

// Clone returns a more general type, hence the cast. The item must not be null, so callers check
// an optional filler first.
IPlaylistItemPtr CloneItem(const IPlaylistItemPtr& iItem) {
    return std::dynamic_pointer_cast<IPlaylistItem>(iItem->Clone());
}

} // namespace

// Each list was given a bare pointer to this item as its owner, so a list that outlives the item
// has to be told that the owner is gone.
TRegionContainerPlaylistItem::~TRegionContainerPlaylistItem() {
    // The playlists may be held elsewhere.
    for (const TContent& content : fContent)
        if (content)
            content->ReleaseOwner();
}

void TRegionContainerPlaylistItem::BeforeDestruction() {
    // Mirrors the AddObserver call in GetOrCreateContent and runs before the base class does its
    // own teardown.
    if (fMessageQueue)
        for (const TContent& content : fContent)
            if (content)
                content->RemoveObserver(fMessageQueue->GetHandle());
    TAggregatedPlaylistItem::BeforeDestruction();
}

// Item and lists must lock the same mutex. Existing lists are switched here; a list created later
// takes fMutex in GetOrCreateContent.
void TRegionContainerPlaylistItem::SetMutex(const IMutexPtr& iValue) {
    TAggregatedPlaylistItem::SetMutex(iValue);
    for (const TContent& content : fContent)
        if (content)
            content->SetSharedLock(iValue);
}

// ---- content -----------------------------------------------------------------------------

TRegionContainerPlaylistItem::TContent& TRegionContainerPlaylistItem::Content(int iRegion) {
    // The public methods take a byte, so 0 is the one value from them that fails here. Numbers
    // read from XML can also be negative or above 255.
    if (iRegion < 1 || iRegion > 255)
        throw ERangeError();
    return fContent[std::size_t(iRegion)];
}

TRegionContainerPlaylistItem::TContent TRegionContainerPlaylistItem::GetOrCreateContent(int iRegion) {
    // A reference to the slot itself, so the assignment below fills fContent.
    TContent& content = Content(iRegion);
    if (!content) {
        content = CreateObject<TRegionContentPlaylist>(fInstance, static_cast<IPlaylistItem*>(this));
        content->SetSharedLock(fMutex);
        if (fMessageQueue)
            content->AddObserver(fMessageQueue->GetHandle());
    }
    return content;
}

void TRegionContainerPlaylistItem::ReleaseContent(int iRegion) {
    TContent& content = Content(iRegion);
    if (!content)
        return;
    if (fMessageQueue)
        content->RemoveObserver(fMessageQueue->GetHandle());
    // The order matters: the list is detached from the queue and the owner while the slot still
    // holds it, as reset may destroy it.
    content->ReleaseOwner();
    content.reset();
    fChanged = cdAll;
}

void TRegionContainerPlaylistItem::ReleaseAllContent() {
    for (int region = 1; region <= 255; ++region)
        ReleaseContent(region);
}

bool TRegionContainerPlaylistItem::HasContent(std::uint8_t iRegion) {
    TReadLocker lock(*this);
    return DoHasContent(iRegion);
}

IPlaylistPtr TRegionContainerPlaylistItem::GetContent(std::uint8_t iRegion) {
    // An update lock although this is a getter: the first request for a region creates its list.
    TUpdateLocker lock(*this);
    return GetOrCreateContent(iRegion);
}

void TRegionContainerPlaylistItem::SetFiller(const IPlaylistItemPtr& iValue) {
    TUpdateLocker lock(*this);
    // Copies of the filler are made of its content: one that held this item would copy it
    // for ever.
    if (MayHoldWithin(iValue, this))
        throw EMessage(QStringLiteral("The item '%1' cannot be the filler of '%2': it would contain itself.")
                           .arg(iValue->GetSummary(), GetSummary()));
    MarkAsContent(iValue);
    // Setting the same filler again raises no change flag.
    if (fFiller != iValue) {
        fFiller = iValue;
        fChanged |= cdPIOther;
    }
}

TByteSet TRegionContainerPlaylistItem::GetRegions(std::uint8_t) {
    TReadLocker lock(*this);
    TByteSet result;
    for (int region = 1; region <= 255; ++region)
        if (DoHasContent(region))
            result |= fContent[std::size_t(region)]->GetRegions(std::uint8_t(region));
    return result;
}

void TRegionContainerPlaylistItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TAggregatedPlaylistItem::DoProcessMessage(iMessage);
    // Only marks the content as changed; the durations are worked out in IncUpdateState.
    if (IsContentChange(iMessage))
        fChanged |= cdPIContent;
}

void TRegionContainerPlaylistItem::IncUpdateState() {
    TAggregatedPlaylistItem::IncUpdateState();
    if ((fChanged & cdPIContent) == 0)
        return;
    // The two maxima may come from different regions. With region 1 lasting 60 s but effectively
    // 50 s, and region 2 lasting 55 s and effectively 54 s, the duration becomes 60 and the start
    // of the next item 54.
    TTimeValue duration = 0, startNext = 0;
    for (int region = 1; region <= 255; ++region)
        if (DoHasContent(region)) {
            duration = std::max(duration, fContent[std::size_t(region)]->GetDuration());
            startNext = std::max(startNext, fContent[std::size_t(region)]->GetEffectiveDuration());
        }
    fDuration = duration;
    SetCuePosition(TCuePositionType::ptStartNext, startNext);
}

QString TRegionContainerPlaylistItem::DoErrorCheck() {
    // Takes every list that exists, including empty ones, so the test is on the pointer and not on
    // DoHasContent.
    std::vector<IPlaylistPtr> lists;
    for (int region = 1; region <= 255; ++region)
        if (fContent[std::size_t(region)])
            lists.push_back(fContent[std::size_t(region)]);
    return ContentErrors(lists);
}

// ---- the multi-playlist ------------------------------------------------------------------

IMultiPlaylistPtr TRegionContainerPlaylistItem::BuildMultiPlaylist(const IPlaylistPtr& iBlacklist,
                                                                   int& oErrorCount) {
    TReadLocker lock(*this);
    oErrorCount = 0;
    const TAutoFillMethod method = fAutoFillMethod;
    const bool usesFiller =
        method == TAutoFillMethod::afmFillerFadeOut || method == TAutoFillMethod::afmFillerFadeIn;
    TTimeValue fillerLength = 0;
    // The filler is checked only for the two methods that use it, and before any list is built, so
    // a missing or unsuitable one stops the whole build.
    if (usesFiller) {
        if (!fFiller)
            throw EMessage(Translate("Filler item is not set."));
        if (!fFiller->IsCueable())
            throw EMessage(Translate("Invalid filler item (not a file)."));
        fillerLength = fFiller->GetEffectivePlaybackDuration();
    }

    // The count includes region 0, which has no list here. A count of 5 gives regions 1 to 4;
    // content in region 7 raises that to 7, and regions without content then get lists too, which
    // can be padded like the others.
    int regions = std::max(0, fInstance->GetRegions()->GetCount() - 1);
    TTimeValue longest = 0, longestEffective = 0;
    for (int region = 1; region <= 255; ++region)
        if (const TContent& content = fContent[std::size_t(region)]) {
            longest = std::max(longest, content->GetDuration());
            longestEffective = std::max(longestEffective, content->GetEffectiveDuration());
            regions = std::max(regions, region);
        }

    const auto result = CreateObject<TMultiPlaylist>(fInstance);
    if (regions == 0)
        return result;
    // Region numbers index fContent and are passed on as a byte, so a larger count must not reach
    // the loop.
    if (regions > 255)
        throw ERangeError();
    for (int region = 1; region <= regions; ++region) {
        const IPlaylistPtr list = CreateObject<TPlaylist>(fInstance, false);
        if (const TContent& content = fContent[std::size_t(region)])
            list->Assign(content);
        // Counted before the blacklist is applied, so errors of items removed below are still
        // included.
        oErrorCount += list->GetErrorCount();
        if (iBlacklist) {
            TReadLocker blacklistLock(*iBlacklist);
            // The inner loop repeats until the item is no longer found, which also removes an item
            // listed several times. The longest durations were taken before this, so a region
            // shortened here is padded back up to them.
            for (int i = 0; i < iBlacklist->GetCount(); ++i)
                for (int at; (at = list->IndexOf(iBlacklist->GetItem(i))) >= 0;)
                    list->Delete(at);
        }
        // Whole fillers go in while one more still ends short of the longest region. With 100 s to
        // reach, 70 s present and a 12 s filler, two are added and 94 s are reached. A filler of
        // zero length would never end this loop, hence the check.
        if (usesFiller && fillerLength > 0)
            while (list->GetEffectiveDuration() + fillerLength < longestEffective)
                list->Add(CloneItem(fFiller));
        TTimeValue missing = longestEffective - list->GetEffectiveDuration();
        // Rounding in the sums can leave a tiny remainder, which must not add a filler or a gap.
        if (std::fabs(missing) <= 1e-12)
            missing = 0;
        TTimeValue gap = 0;
        if (missing != 0) {
            switch (method) {
            case TAutoFillMethod::afmNone:
                break;
            case TAutoFillMethod::afmSilence:
                // The missing time is spread between the items: four items lasting 70 s against
                // 100 s get 30 / 3 = 10 s each. With fewer than two items there is nothing between
                // them, and the division would fail for one.
                if (list->GetCount() > 1)
                    gap = (longest - list->GetDuration()) / (list->GetCount() - 1);
                break;
            case TAutoFillMethod::afmFillerFadeOut: {
                // Changes a clone, as the cue positions of fFiller itself must stay. With 6 s
                // missing and a cue-in at 1 s, the fade-out is set at 7 s.
                const IPlaylistItemPtr last = CloneItem(fFiller);
                last->SetCuePosition(TCuePositionType::ptFadeOut,
                                     last->GetCuePosition(TCuePositionType::ptCueIn) + missing);
                list->Add(last);
                break;
            }
            case TAutoFillMethod::afmFillerFadeIn: {
                const IPlaylistItemPtr last = CloneItem(fFiller);
                const TTimeValue end = last->GetEffectivePlaybackEnd();
                // The filler's last part is used, so it ends on its natural end. With an end at 12
                // s and 6 s missing, it is entered at 6 s and its fade-in position is 8 s; the
                // limits keep the cue-in from going below 0 and the fade-in from passing the end.
                const TTimeValue cueIn = std::max(0.0, end - missing);
                last->SetCuePosition(TCuePositionType::ptCueIn, cueIn);
                last->SetCuePosition(TCuePositionType::ptFadeIn, std::min(cueIn + cFillerFadeIn, end));
                list->Add(last);
                break;
            }
            }
        }
        result->AddPlaylist(list, 0, true, std::uint8_t(region), 0, gap, iBlacklist);
    }
    return result;
}

// ---- persistence and copies --------------------------------------------------------------

void TRegionContainerPlaylistItem::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TAggregatedPlaylistItem::SaveXMLFields(iNode, iFilter);
    // This filter bit leaves out the filler as well as the region lists.
    if (iFilter & pidContainerContent)
        return;
    const ISXMLDocumentPtr document = iNode->GetOwnerDocument();
    for (int region = 1; region <= 255; ++region)
        if (DoHasContent(region)) {
            const ISXMLNodePtr element = fContent[std::size_t(region)]->SaveAsXML(document, 0);
            element->SetAttribute(cRegion, QString::number(region));
            iNode->AppendChild(element);
        }
    if (fFiller) {
        // The filler is stored as the single item of a temporary playlist, and LoadXMLFields takes
        // it back as item 0 of such a list.
        const IPlaylistPtr holder = CreateObject<TTemporaryPlaylist>(fInstance, false);
        holder->Add(fFiller);
        iNode->AppendChild(holder->SaveAsXMLRenamed(document, cFiller, 0));
    }
}

void TRegionContainerPlaylistItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TAggregatedPlaylistItem::LoadXMLFields(iNode);
    // Cleared first, so that regions and a filler absent from the XML end up empty instead of
    // keeping their former content.
    ReleaseAllContent();
    fFiller = nullptr;
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr element = children->GetItem(i);
        const QString name = element->GetNodeName();
        if (name == cRegionContent) {
            bool ok = false;
            const int region = element->GetAttribute(cRegion).toInt(&ok);
            // A missing, non-numeric or zero region is skipped, while a number such as 300 raises
            // the range error in Content.
            if (!ok || region == 0)
                continue;
            GetOrCreateContent(region)->LoadFromXML(element);
        } else if (name == cFiller) {
            const IPlaylistPtr holder = CreateObject<TTemporaryPlaylist>(fInstance, false);
            holder->LoadFromXML(element);
            fFiller = holder->GetCount() > 0 ? holder->GetItem(0) : nullptr;
            MarkAsContent(fFiller);
        }
    }
}

IPersistentObjectPtr TRegionContainerPlaylistItem::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TAggregatedPlaylistItem::SaveStorageFields(iFilter);
    const IPersistentObjectPtr content = result->CreateObject(cContent);
    for (int region = 1; region <= 255; ++region)
        if (DoHasContent(region))
            content->SetValue(QString::number(region), fContent[std::size_t(region)]->Save(0));
    if (fFiller)
        result->SetValue(cFiller, fFiller->Save(0));
    return result;
}

void TRegionContainerPlaylistItem::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TAggregatedPlaylistItem::LoadStorageFields(iSource);
    ReleaseAllContent();
    IPersistentObjectPtr content;
    if (iSource->FindObject(cContent, content))
        for (int region = 1; region <= 255; ++region)
            if (const IPersistentStoragePtr stored = content->FindValue(QString::number(region)))
                GetOrCreateContent(region)->Load(stored);
    IPersistentObjectPtr filler;
    if (iSource->FindObject(cFiller, filler)) {
        fFiller = fInstance->GetFactory().CreateObjectByClassID<IPlaylistItem>(
            filler->FindString(QStringLiteral("Class"), QString()));
        fFiller->Load(filler);
        MarkAsContent(fFiller);
    } else {
        fFiller = nullptr;
    }
}

void TRegionContainerPlaylistItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TAggregatedPlaylistItem::AssignFields(iSource, iCopy);
    auto* const source = dynamic_cast<IRegionContainerPlaylistItem*>(&iSource);
    if (!source)
        throw EIntfCastError();
    for (int region = 1; region <= 255; ++region) {
        // Asked before GetContent, which would otherwise create empty lists in the source.
        if (!source->HasContent(std::uint8_t(region))) {
            ReleaseContent(region);
            continue;
        }
        const IPlaylistPtr theirs = source->GetContent(std::uint8_t(region));
        const TContent mine = GetOrCreateContent(region);
        if (iCopy)
            mine->AssignCopy(theirs);
        else
            mine->Assign(theirs);
    }
    const IPlaylistItemPtr filler = source->GetFiller();
    // Cloned whatever iCopy says, so the two containers do not share a filler whose cue points
    // could be edited.
    fFiller = filler ? CloneItem(filler) : nullptr;
    MarkAsContent(fFiller);
}
