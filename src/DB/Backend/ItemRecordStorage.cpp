/*
 * Stores playlist items in the items table and its side tables and builds them again from there.
 * For saving, BindItemColumns sets the columns and the reduced XML of the row, and SaveItemDetails
 * adds icon, attributes, markers, cue data and container entries under the item's ID. For loading,
 * CreateItemOfRow makes the object from a row, and the rest is added per item in LoadItemRecord or
 * for many IDs at once in LoadItemRecords. Containers make loading recursive: fItemsBeingLoaded
 * holds the IDs whose records are being read, and an optional dictionary of loaded items is passed
 * down to spare repeated reads.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/InlineDataInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Playlist/Cues/CueData.h"
#include "Playlist/Items/PlaylistItemFromStorage.h"
#include "Playlist/Model/Playlist.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

// What the row keeps in columns and side tables stays out of its XML: artist, title,
// duration, type, file names, database link, comment, cue data and markers, fade, gain,
// end type and attributes, icon, pitch, tempo, external ID and a container's content.
constexpr std::uint32_t cItemXMLFilter = 2621375;
// A customised container entry keeps all but its file names and database link.
constexpr std::uint32_t cCustomizedEntryFilter = pidFilename | pidDatabaseLink;
// Region r of a region container owns the content positions from r times this.
constexpr qint64 cRegionPositions = 1000000;
// Containers within containers deeper than this are refused rather than read.
constexpr std::size_t cMaxItemNesting = 64;

// CreateItemOfRow reads these columns by position, from xmldata as 1 to idx as 19. The attribute
// test is appended as column 20, so an added column moves cItemHasAttributesColumn, and one in the
// middle moves the positions in the reader too.
const QString cItemColumnList = QStringLiteral(
    "SELECT i.xmldata, i.title, i.storage, i.filename, i.totalduration, i.comment, i.xmltype, i.type, "
    "i.artist, i.fadeduration, i.endtype, i.color, ic.filename, ic.data, i.amplification, i.pitch, "
    "i.tempo, i.externalid, i.idx");
// The LEFT JOIN keeps items that have no icon. The blank at the end is needed because a WHERE is
// appended directly.
const QString cItemTables = QStringLiteral(" FROM items i LEFT JOIN item_icons ic ON ic.item = i.idx ");
const QString cItemColumns = cItemColumnList + cItemTables;
// Whether the row's item has attributes, after the columns above: found on the side table's
// index with the row, it spares the lists of items that have none a statement of their own.
const QString cItemHasAttributes = QStringLiteral(
    ", CASE WHEN EXISTS (SELECT 1 FROM item_attributes a WHERE a.item = i.idx) THEN 1 ELSE 0 END");
constexpr int cItemHasAttributesColumn = 20;
// The four columns are the ones FillPlaylist expects: stored item, XML, timing and fix time.
// Container entries have no timing columns, hence the two NULLs. The lower position is included
// and the upper one is not.
const QString cContainerEntryRows =
    QStringLiteral("SELECT subitem, xmldata, NULL, NULL FROM item_containercontent WHERE item = :item AND "
                   "pos >= :minpos AND pos < :maxpos ORDER BY pos");
const QString cMetadataCueDataClass = QStringLiteral("TContainerPlaylistItemMetadata");

// "#RRGGBB" or a decimal number; anything else leaves the colour as it is.
bool ParseStoredColor(const QString& iText, TColor& oColor) {
    bool ok = false;
    if (iText.startsWith(QLatin1Char('#'))) {
        const uint rgb = iText.mid(1).toUInt(&ok, 16);
        // The length is checked as well, since "#FFF" is a valid hexadecimal number but not a
        // colour of six digits.
        if (!ok || iText.size() != 7)
            return false;
        // The text has red first, while TColor keeps red in the lowest byte, so red and blue
        // change places: "#FF8000" becomes 0x0080FF.
        oColor = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        return true;
    }
    // A decimal number is already in the layout of TColor, so no bytes are swapped; it only has to
    // fit into 32 bits.
    const qint64 value = iText.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        return false;
    oColor = TColor(value);
    return true;
}

// The caller decides through iStore whether the value is worth a column. NULL means "not set", and
// CreateItemOfRow then leaves the value that the new object has.
void BindFloatOrNull(const ISQLPreparedStatementPtr& iStatement, const QString& iName, bool iStore,
                     double iValue) {
    if (iStore)
        iStatement->SetFloatByName(iName, iValue);
    else
        iStatement->SetNullByName(iName, TFieldType::ftFloat);
}

// An empty text is stored as NULL, so "no value" has one form in these columns.
void BindStringOrNull(const ISQLPreparedStatementPtr& iStatement, const QString& iName,
                      const QString& iValue) {
    if (iValue.isEmpty())
        iStatement->SetNullByName(iName, TFieldType::ftString);
    else
        iStatement->SetStringByName(iName, iValue);
}

// The item's XML for the row; empty when nothing but the element itself is left.
QString ItemXML(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem) {
    // Nodes whose names start with "#", such as "#text", do not count as content; the first other
    // child is enough to keep the whole XML. An empty result is stored as NULL, and the class ID
    // in xmltype then suffices to make the item again.
    const ISXMLDocumentPtr document = iInstance->GetFactory().CreateXMLDocument();
    const ISXMLNodePtr root = iItem->SaveAsXML(document, cItemXMLFilter);
    document->SetDocumentElement(root);
    const ISXMLNodeListPtr children = root->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        if (!children->GetItem(i)->GetNodeName().startsWith(QLatin1Char('#')))
            return document->GetXML(false);
    return QString();
}

// Pops the item whose record was being read, however the read ended.
class TLoadingItem {
public:
    // Both checks come before the push. When one throws, the destructor does not run, and the
    // stack is as it was. If item 5 contains 7 and 7 contains 5, the stack holds 5 and 7 when 5 is
    // met again, and the load is refused.
    TLoadingItem(std::vector<qint64>& ioStack, qint64 iID) : fStack(ioStack) {
        if (std::find(ioStack.begin(), ioStack.end(), iID) != ioStack.end())
            throw EInvalidItem(QStringLiteral("Item %1 contains itself").arg(iID));
        if (ioStack.size() >= cMaxItemNesting)
            throw EInvalidItem(QStringLiteral("Items nested too deeply at item %1").arg(iID));
        ioStack.push_back(iID);
    }
    // Local objects are destroyed in the reverse order of their creation, so the last ID on the
    // stack is the one this object pushed. A copy would remove a second ID, which is why copying
    // is deleted.
    ~TLoadingItem() { fStack.pop_back(); }
    TLoadingItem(const TLoadingItem&) = delete;
    TLoadingItem& operator=(const TLoadingItem&) = delete;

private:
    std::vector<qint64>& fStack;
};

} // namespace

// Region numbers are passed as std::uint8_t, so 255 is the highest. The loops start at 1, because
// the positions below 1000000 belong to the filler.
int TSQLDBBackend::RegionCount() const {
    return std::min(fInstance->GetRegions()->GetCount(), 256);
}

// ---- writing ----------------------------------------------------------------------------

void TSQLDBBackend::BindItemColumns(const ISQLPreparedStatementPtr& iStatement,
                                    const IPlaylistItemPtr& iItem) {
    // The file name first: an item that cannot be stored fails before anything is bound.
    std::optional<int> storage;
    // An item that is not a file leaves both variables unset and gets NULL in both columns.
    QString filename;
    if (const IFilePlaylistItemPtr file = iItem->AsFile()) {
        const QString name = file->GetFilename();
        switch (GetLocationKind(name)) {
        case TLocationKind::lkLocalFile: {
            static const QRegularExpression sStorageURL(QStringLiteral("^storage:///(\\d+)/(.*)$"));
            const QRegularExpressionMatch match = sStorageURL.match(name);
            if (!match.hasMatch())
                throw EInvalidItem(QStringLiteral("Invalid filename: %1").arg(name));
            storage = RequestInteger(match.captured(1));
            filename = match.captured(2);
            break;
        }
        case TLocationKind::lkURL:
            // The whole URL is kept as the name and the storage stays NULL, by which
            // CreateItemOfRow knows that nothing is to be put in front.
            filename = name;
            break;
        default:
            throw EInvalidItem(QStringLiteral("Invalid location type"));
        }
    }
    // Values that an item cannot have are taken as 0 below and so end up as NULL, without asking
    // the item for them.
    const bool playable = iItem->IsPlayable();
    const bool cueable = iItem->IsCueable();
    iStatement->SetStringByName(QStringLiteral("title"), iItem->GetTitle());
    iStatement->SetStringByName(QStringLiteral("artist"), iItem->GetArtist());
    // The unknown type is stored as NULL, on which the type filter in GetItemList relies.
    const TPlaylistItemType type = iItem->GetItemType();
    BindStringOrNull(iStatement, QStringLiteral("type"),
                     type == TPlaylistItemType::pitUnknown ? QString()
                                                           : TEnum<TPlaylistItemType>::ToKey(type));
    // Two lengths are kept: the effective one is shown in item lists, and the total one is what
    // CreateItemOfRow gives back to the item.
    iStatement->SetFloatByName(QStringLiteral("duration"), iItem->GetEffectivePlaybackDuration());
    iStatement->SetFloatByName(QStringLiteral("totalduration"), iItem->GetDuration());
    iStatement->SetMemoByName(QStringLiteral("comment"), iItem->GetComment());
    iStatement->SetStringByName(QStringLiteral("xmltype"), iItem->GetObjectClassID());
    // This is taken after the class ID is bound to xmltype, and together they let the reader do
    // without XML when it holds nothing of its own.
    const QString xml = ItemXML(fInstance, iItem);
    if (xml.isEmpty())
        iStatement->SetNullByName(QStringLiteral("xmldata"), TFieldType::ftMemo);
    else
        iStatement->SetMemoByName(QStringLiteral("xmldata"), xml);
    const TTimeValue fade = playable ? iItem->GetFadeDuration() : 0;
    BindFloatOrNull(iStatement, QStringLiteral("fadeduration"), fade > 0, fade);
    iStatement->SetStringByName(QStringLiteral("endtype"), iItem->GetEndType());
    BindStringOrNull(iStatement, QStringLiteral("color"), ColorToHTMLColor(iItem->GetColor()));
    // Amplification, pitch and tempo may be negative, so only 0 counts as unset, whereas a fade
    // has to be above 0 to be stored.
    const double amplification = playable ? iItem->GetAmplification() : 0;
    BindFloatOrNull(iStatement, QStringLiteral("amplification"), amplification != 0, amplification);
    const double pitch = cueable ? iItem->GetPitch() : 0;
    BindFloatOrNull(iStatement, QStringLiteral("pitch"), pitch != 0, pitch);
    const double tempo = cueable ? iItem->GetTempo() : 0;
    BindFloatOrNull(iStatement, QStringLiteral("tempo"), tempo != 0, tempo);
    BindStringOrNull(iStatement, QStringLiteral("externalid"), iItem->GetExternalID());
    if (storage)
        iStatement->SetIntByName(QStringLiteral("storage"), *storage);
    else
        iStatement->SetNullByName(QStringLiteral("storage"), TFieldType::ftInteger);
    if (iItem->AsFile())
        iStatement->SetStringByName(QStringLiteral("filename"), filename);
    else
        iStatement->SetNullByName(QStringLiteral("filename"), TFieldType::ftString);
    iStatement->SetTimestampByName(QStringLiteral("updated"),
                                   QDateTimeToDateTime(QDateTime::currentDateTime()));
}

// This method only inserts. When an item is saved again, its old rows in the side tables must be
// gone before the call, or they would stay beside the new ones.
void TSQLDBBackend::SaveItemDetails(qint64 iID, const IPlaylistItemPtr& iItem) {
    const QString icon = iItem->GetIconFilename();
    if (!icon.isEmpty()) {
        const ISQLPreparedStatementPtr insert = Statement(
            QStringLiteral("INSERT INTO item_icons (item, filename, data) VALUES (:item, :filename, :data)"));
        insert->SetValueByName(QStringLiteral("item"), iID);
        insert->SetStringByName(QStringLiteral("filename"), icon);
        // An icon may have a name without inline data; the row is then written with NULL as its
        // data.
        const IInlineDataPtr data = iItem->GetIconData();
        if (data->HasData())
            insert->SetMemoByName(QStringLiteral("data"), data->GetBase64String());
        else
            insert->SetNullByName(QStringLiteral("data"), TFieldType::ftMemo);
        insert->ExecuteUpdatePrepared();
    }
    // The item is bound again with each row, although it stays the same, so every execution starts
    // from a full set of parameters.
    const IStringsPtr attributes = iItem->GetAttributes();
    if (attributes->GetCount() > 0) {
        const ISQLPreparedStatementPtr insert = Statement(
            QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES (:item, :name, :value)"));
        for (int i = 0; i < attributes->GetCount(); ++i) {
            insert->SetValueByName(QStringLiteral("item"), iID);
            insert->SetStringByName(QStringLiteral("name"), attributes->GetName(i));
            insert->SetStringByName(QStringLiteral("value"), attributes->GetValueFromIndex(i));
            insert->ExecuteUpdatePrepared();
        }
    }
    if (iItem->IsCueable()) {
        const ISQLPreparedStatementPtr marker = Statement(
            QStringLiteral("INSERT INTO item_cuemarkers (item, type, value) VALUES (:item, :type, :value)"));
        // One row is written per marker that is set. A position of 0 or less counts as unset and
        // is skipped.
        for (int t = 0; t < cCuePositionTypeCount; ++t) {
            const TTimeValue position = iItem->GetCuePosition(TCuePositionType(t));
            if (position <= 0)
                continue;
            marker->SetValueByName(QStringLiteral("item"), iID);
            marker->SetStringByName(QStringLiteral("type"),
                                    TEnum<TCuePositionType>::ToKey(TCuePositionType(t)));
            marker->SetFloatByName(QStringLiteral("value"), position);
            marker->ExecuteUpdatePrepared();
        }
        const ICueDataPtr cueData = iItem->GetCueData();
        // The lock keeps the count and the entries from changing while they are written one by
        // one.
        TReadLocker lock(*cueData);
        const ISQLPreparedStatementPtr entry = Statement(QStringLiteral(
            "INSERT INTO item_cuedata (item, class, xmldata) VALUES (:item, :class, :xmldata)"));
        for (int i = 0; i < cueData->GetCount(); ++i) {
            const ICueDataItemPtr cue = cueData->GetItem(i);
            entry->SetValueByName(QStringLiteral("item"), iID);
            entry->SetStringByName(QStringLiteral("class"), cue->GetObjectClassID());
            entry->SetMemoByName(QStringLiteral("xmldata"), cue->GetXML(false));
            entry->ExecuteUpdatePrepared();
        }
    }
    // The content goes to the same table for both kinds of container. A plain container uses the
    // positions from 0 up, a region container one range per region.
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem)) {
        SaveContainerContent(iID, container->GetPlaylist(), 0);
    } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        // The filler is a single item, so it is wrapped in a list of one and takes position 0
        // through the same method as the regions.
        if (const IPlaylistItemPtr filler = regions->GetFiller()) {
            const IPlaylistPtr fillerList = CreateObject<TPlaylist>(fInstance);
            fillerList->Add(filler);
            SaveContainerContent(iID, fillerList, 0);
        }
        // The second entry of region 3 gets position 3000001. The ranges stay apart as long as a
        // region has no more than a million entries, and even region 255 stays within a 32-bit
        // column.
        for (int r = 1; r < RegionCount(); ++r)
            if (regions->HasContent(std::uint8_t(r)))
                SaveContainerContent(iID, regions->GetContent(std::uint8_t(r)), r * cRegionPositions);
    }
}

// A row takes one of three forms: XML alone for an entry without a database ID, the ID alone for a
// stored item used as it is, and both for a customised one. FillPlaylist tells the forms apart by
// the same NULLs.
void TSQLDBBackend::SaveContainerContent(qint64 iID, const IPlaylistPtr& iPlaylist, qint64 iBasePos) {
    TReadLocker lock(*iPlaylist);
    const ISQLPreparedStatementPtr insert =
        Statement(QStringLiteral("INSERT INTO item_containercontent (item, pos, subitem, xmldata) VALUES "
                                 "(:item, :pos, :subitem, :xmldata)"));
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr entry = iPlaylist->GetItem(i);
        insert->SetValueByName(QStringLiteral("item"), iID);
        insert->SetValueByName(QStringLiteral("pos"), iBasePos + i);
        const QString databaseID = entry->GetDatabaseID();
        // An entry that is not in the database exists nowhere else, so its XML is stored in full.
        if (databaseID.isEmpty()) {
            insert->SetNullByName(QStringLiteral("subitem"), TFieldType::ftInteger);
            insert->SetMemoByName(QStringLiteral("xmldata"), entry->GetFilteredXML(0));
        } else {
            // With the ID alone, later changes to the stored item show up in the container the
            // next time it is loaded. A customised entry keeps its own XML, from which the file
            // name and the link are left out because they are taken from the stored item and the
            // ID.
            insert->SetIntByName(QStringLiteral("subitem"), RequestInteger(databaseID));
            if (entry->GetCustomized())
                insert->SetMemoByName(QStringLiteral("xmldata"),
                                      entry->GetFilteredXML(cCustomizedEntryFilter));
            else
                insert->SetNullByName(QStringLiteral("xmldata"), TFieldType::ftMemo);
        }
        insert->ExecuteUpdatePrepared();
    }
}

// ---- reading ----------------------------------------------------------------------------

IPlaylistItemPtr TSQLDBBackend::CreateItemOfRow(const ISQLResultSetPtr& iRow) {
    // Expects a row with the columns of cItemColumnList. Attributes, cues and container content
    // are not read here; the callers add them.
    IPlaylistItemPtr item;
    const QString classID = iRow->GetString(7);
    if (iRow->IsNull(1)) {
        item = CreatePlaylistItemByClassID(fInstance, classID);
    } else {
        const QString xml = iRow->GetMemo(1);
        // XML that cannot be read costs only what the XML held: the problem is logged, a bare item
        // of the stored class takes its place, and the columns below are still applied.
        try {
            item = CreatePlaylistItemFromXMLString(fInstance, xml);
        } catch (const Exception& e) {
            fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                              e.Message() + QStringLiteral(": ") + xml);
            item = CreatePlaylistItemByClassID(fInstance, classID);
        }
    }
    // The columns are applied after the XML, so they decide wherever both carry a value. Fade,
    // amplification, pitch and tempo are set only on items that support them.
    const bool playable = item->IsPlayable();
    const bool cueable = item->IsCueable();
    item->SetDatabaseID(iRow->GetString(19));
    item->SetTitle(iRow->GetString(2));
    item->SetArtist(iRow->GetString(9));
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    // A NULL and a key that is no longer known both give the unknown type, so such a row still
    // loads.
    if (iRow->IsNull(8) || !TEnum<TPlaylistItemType>::FromKey(iRow->GetString(8), type))
        type = TPlaylistItemType::pitUnknown;
    item->SetItemType(type);
    // Here and below, NULL leaves the value that the object got from its class or XML.
    if (!iRow->IsNull(5))
        item->SetDuration(iRow->GetFloat(5));
    if (!iRow->IsNull(6))
        item->SetComment(iRow->GetMemo(6));
    if (!iRow->IsNull(10) && playable)
        item->SetFadeDuration(iRow->GetFloat(10));
    if (!iRow->IsNull(11))
        item->SetEndType(iRow->GetString(11));
    TColor color = ColorNone;
    if (!iRow->IsNull(12) && ParseStoredColor(iRow->GetString(12), color))
        item->SetColor(color);
    item->SetIconFilename(iRow->IsNull(13) ? QString() : iRow->GetString(13));
    if (!iRow->IsNull(14))
        item->GetIconData()->SetBase64String(iRow->GetMemo(14));
    if (!iRow->IsNull(15) && playable)
        item->SetAmplification(iRow->GetFloat(15));
    if (!iRow->IsNull(16) && cueable)
        item->SetPitch(iRow->GetFloat(16));
    if (!iRow->IsNull(17) && cueable)
        item->SetTempo(iRow->GetFloat(17));
    item->SetExternalID(iRow->GetString(18));
    if (const IFilePlaylistItemPtr file = item->AsFile()) {
        const QString filename = iRow->GetString(4);
        file->SetFilename(iRow->IsNull(3)
                              ? filename
                              : QStringLiteral("storage:///%1/%2").arg(iRow->GetInt(3)).arg(filename));
    }
    return item;
}

namespace {

// A marker type that has no enum value is skipped without an error.
void AddCueMarker(const IPlaylistItemPtr& iItem, const QString& iType, double iValue) {
    TCuePositionType type;
    if (TEnum<TCuePositionType>::FromKey(iType, type))
        iItem->SetCuePosition(type, iValue);
}

// An entry that cannot be made or read is left out: cue data is an extra, never a reason
// for an item not to load.
void AddCueDataEntry(const IInstanceDataPtr& iInstance, const IPlaylistItemPtr& iItem, const QString& iClass,
                     const QString& iXML) {
    // Entries of this class are not restored from the table.
    if (iClass == cMetadataCueDataClass)
        return;
    // The entry is added only after its XML has been read, so a failure leaves no half-filled
    // entry in the cue data.
    try {
        IFactory& factory = iInstance->GetFactory();
        const ICueDataItemPtr entry = factory.CreateObjectByClassID<ICueDataItem>(iClass);
        entry->LoadFromXML(factory.CreateXMLDocumentFromString(iXML)->GetDocumentElement());
        iItem->GetCueData()->Add(entry);
    } catch (const Exception&) {
    }
}

} // namespace

// Loads one item with everything that belongs to it and throws EInvalidItem when there is no such
// row. Several items may share an external ID; the descending order then makes First() take the
// one with the highest idx.
IPlaylistItemPtr TSQLDBBackend::LoadItemRecord(const QString& iID, bool iByExternalID) {
    const ISQLPreparedStatementPtr query = Statement(
        cItemColumns + (iByExternalID ? QStringLiteral("WHERE i.externalid = :id ORDER BY i.idx DESC")
                                      : QStringLiteral("WHERE i.idx = :id")));
    if (iByExternalID)
        query->SetStringByName(QStringLiteral("id"), iID);
    else
        query->SetIntByName(QStringLiteral("id"), RequestInteger(iID));
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    if (!rows->First())
        throw EInvalidItem(QStringLiteral("Invalid item ID: %1").arg(iID));
    // The ID comes from the row, because iID may be an external ID, while the side tables are
    // keyed by idx.
    const qint64 id = rows->GetValue(19).toLongLong();
    // The object needs its name: a temporary would be destroyed at the end of the statement, and
    // the ID would leave the stack before the content is read.
    const TLoadingItem loading(fItemsBeingLoaded, id);
    IPlaylistItemPtr item = CreateItemOfRow(rows);

    // The table is the only source of the attributes, so any that came with the new object are
    // removed first. They are then added in the form "name=value".
    const IStringsPtr attributes = item->GetAttributes();
    attributes->Clear();
    const ISQLPreparedStatementPtr attributeRows =
        Statement(QStringLiteral("SELECT name, value FROM item_attributes WHERE item = :item "
                                 "ORDER BY name {IF SQLite}COLLATE NOCASE{FI}, value"));
    attributeRows->SetValueByName(QStringLiteral("item"), id);
    const ISQLResultSetPtr names = attributeRows->ExecuteQueryPrepared();
    while (names->Next())
        attributes->Add(names->GetString(1) + QLatin1Char('=') + names->GetString(2));

    if (item->IsCueable()) {
        const ICueDataPtr cueData = item->GetCueData();
        // Held until markers and entries are all in, so that they arrive as one update of the cue
        // data.
        TUpdateLocker lock(*cueData);
        const ISQLPreparedStatementPtr markers =
            Statement(QStringLiteral("SELECT type, value FROM item_cuemarkers WHERE item = :item"));
        markers->SetValueByName(QStringLiteral("item"), id);
        const ISQLResultSetPtr markerRows = markers->ExecuteQueryPrepared();
        while (markerRows->Next())
            AddCueMarker(item, markerRows->GetString(1), markerRows->GetFloat(2));
        const ISQLPreparedStatementPtr entries =
            Statement(QStringLiteral("SELECT class, xmldata FROM item_cuedata WHERE item = :item"));
        entries->SetValueByName(QStringLiteral("item"), id);
        const ISQLResultSetPtr entryRows = entries->ExecuteQueryPrepared();
        while (entryRows->Next())
            AddCueDataEntry(fInstance, item, entryRows->GetString(1), entryRows->GetMemo(2));
    }
    // Without a dictionary each nested item goes through LoadItemRecord again, where the stack of
    // IDs catches a container that contains itself.
    LoadContainerContent(item, id, nullptr);
    return item;
}

// Replaces the content of a container with the stored rows and does nothing for other items. The
// caller has to have iID on the stack of items being loaded. The dictionary is used for plain
// containers only.
void TSQLDBBackend::LoadContainerContent(const IPlaylistItemPtr& iItem, qint64 iID, TItemDictionary* iItems) {
    // Reads the positions from iFrom up to, but not including, iTo.
    const auto entries = [&](qint64 iFrom, qint64 iTo) {
        const ISQLPreparedStatementPtr query = Statement(cContainerEntryRows);
        query->SetValueByName(QStringLiteral("item"), iID);
        query->SetValueByName(QStringLiteral("minpos"), iFrom);
        query->SetValueByName(QStringLiteral("maxpos"), iTo);
        return query->ExecuteQueryPrepared();
    };
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem)) {
        const IPlaylistPtr playlist = container->GetPlaylist();
        // FillPlaylist only appends, so entries that the object already has must go first. It is
        // told not to hand over items, so the dictionary keeps all its items for its owner and the
        // container gets copies.
        playlist->Clear();
        // The positions are a 32-bit column: PostgreSQL takes the bound as one and refuses a
        // larger number.
        FillPlaylist(entries(0, std::numeric_limits<qint32>::max()), iItems, playlist, false);
    } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        // Region containers are built without the dictionary, as their own loads are.
        const IPlaylistPtr filler = BuildPlaylist(entries(0, cRegionPositions), nullptr);
        // Only the first entry of the range can become the filler; without one the object keeps
        // what it has.
        if (filler->GetCount() > 0)
            regions->SetFiller(filler->GetItem(0));
        // Region 2 reads the positions 2000000 to 2999999, the same range in which SaveItemDetails
        // wrote it. A region without rows is left untouched.
        for (int r = 1; r < RegionCount(); ++r) {
            const IPlaylistPtr content =
                BuildPlaylist(entries(r * cRegionPositions, (r + 1) * cRegionPositions), nullptr);
            if (content->GetCount() == 0)
                continue;
            const IPlaylistPtr target = regions->GetContent(std::uint8_t(r));
            target->Clear();
            target->Append(content, false);
        }
    }
}

// Allows FillPlaylist to hand over items: given a dictionary, the call may remove items from it,
// and a later use of such an ID loads the item anew.
IPlaylistPtr TSQLDBBackend::BuildPlaylist(const ISQLResultSetPtr& iRows, TItemDictionary* iItems) {
    IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    FillPlaylist(iRows, iItems, playlist, true);
    return playlist;
}

void TSQLDBBackend::FillPlaylist(const ISQLResultSetPtr& iRows, TItemDictionary* iItems,
                                 const IPlaylistPtr& ioPlaylist, bool iHandOver) {
    // The rows that take a stored item as it stands, per item: the last of them may take the
    // loaded item itself, which nothing reads afterwards, rather than a copy of it.
    std::map<qint64, int> plainUses;
    // The rows are run through twice, so the result set must be able to return to its first row.
    // Counting is needed only when there is a dictionary to take items from and the caller allows
    // it.
    if (iItems && iHandOver)
        for (bool row = iRows->First(); row; row = iRows->Next())
            if (!iRows->IsNull(1) && iRows->IsNull(2))
                ++plainUses[iRows->GetValue(1).toLongLong()];
    // The times and the change notice once, for the whole list.
    TUpdateLocker lock(*ioPlaylist);
    // The first two columns decide how the entry is made: no ID means XML alone, an ID without XML
    // means the stored item, and both mean a customised entry.
    for (bool row = iRows->First(); row; row = iRows->Next()) {
        IPlaylistItemPtr entry;
        if (iRows->IsNull(1)) {
            entry = CreatePlaylistItemFromXMLString(fInstance, iRows->GetMemo(2));
            RefreshContainerContent(entry, iItems);
        } else if (iRows->IsNull(2)) {
            const qint64 id = iRows->GetValue(1).toLongLong();
            const auto uses = plainUses.find(id);
            // If item 7 stands in three plain rows, its count goes from 3 to 2 to 1 with a copy
            // each time, and the third row brings it to 0 and takes the loaded object. Without
            // handing over, the map is empty and every row gets a copy.
            if (uses != plainUses.end() && --uses->second == 0) {
                // The pointer is held in entry before the dictionary lets go of the item, so the
                // object lives on.
                entry = CachedItem(id, *iItems);
                // Taken out, so that no later copy is made of what this entry changes.
                iItems->erase(id);
            } else {
                entry = GetCachedItemClone(id, iItems);
            }
        } else {
            const qint64 id = iRows->GetValue(1).toLongLong();
            entry = CreatePlaylistItemFromXMLString(fInstance, iRows->GetMemo(2));
            // The ID and the file name were left out of the XML when it was saved, so both are put
            // back here.
            entry->SetDatabaseID(QString::number(id));
            // The stored record owns the file name.
            if (const IFilePlaylistItemPtr file = entry->AsFile()) {
                // The stored item is only read for its file name, so the shared object from the
                // dictionary will do and no copy is made.
                const IPlaylistItemPtr stored =
                    iItems ? CachedItem(id, *iItems) : GetCachedItemClone(id, nullptr);
                if (const IFilePlaylistItemPtr storedFile = stored->AsFile())
                    file->SetFilename(storedFile->GetFilename());
            }
            RefreshContainerContent(entry, iItems);
        }
        // A NULL leaves the entry's own timing, while a text that is no timing key sets the normal
        // one.
        if (!iRows->IsNull(3)) {
            TTiming timing = TTiming::timNormal;
            if (!TEnum<TTiming>::FromKey(iRows->GetString(3), timing))
                timing = TTiming::timNormal;
            entry->SetTiming(timing);
        }
        // Rows without a fix time (container contents) leave the entry's own.
        const TTiming timing = entry->GetTiming();
        if ((timing == TTiming::timHard || timing == TTiming::timSoft) && !iRows->IsNull(4))
            entry->SetFixTime(iRows->GetTimestamp(4));
        ioPlaylist->Add(entry);
    }
}

// Returns the shared object itself, so a caller must not change it or put it into a list while it
// is still in the dictionary. The item is added only after it has loaded, so a failed load leaves
// no entry behind.
IPlaylistItemPtr TSQLDBBackend::CachedItem(qint64 iID, TItemDictionary& ioItems) {
    auto found = ioItems.find(iID);
    if (found == ioItems.end())
        found = ioItems.emplace(iID, LoadItemRecord(QString::number(iID), false)).first;
    return found->second;
}

// Gives an item that the caller may change freely. Without a dictionary it is freshly loaded and
// belongs to nobody else; with one it is a clone, and the cached item stays as it is.
IPlaylistItemPtr TSQLDBBackend::GetCachedItemClone(qint64 iID, TItemDictionary* iItems) {
    if (!iItems)
        return LoadItemRecord(QString::number(iID), false);
    auto clone = std::dynamic_pointer_cast<IPlaylistItem>(CachedItem(iID, *iItems)->Clone());
    if (!clone)
        throw EIntfCastError();
    return clone;
}

// An entry made from XML carries the state its nested items had when it was saved; this exchanges
// them for the present stored ones. A customised container keeps its own content.
void TSQLDBBackend::RefreshContainerContent(const IPlaylistItemPtr& iItem, TItemDictionary* iItems) {
    if (iItem->GetCustomized())
        return;
    if (const auto container = std::dynamic_pointer_cast<IContainerPlaylistItem>(iItem)) {
        RefreshPlaylistItems(container->GetPlaylist(), iItems);
    } else if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem)) {
        // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0, and the loop
        // would never end.
        for (int r = 1; r <= 255; ++r)
            if (regions->HasContent(std::uint8_t(r)))
                RefreshPlaylistItems(regions->GetContent(std::uint8_t(r)), iItems);
    }
}

void TSQLDBBackend::RefreshPlaylistItems(const IPlaylistPtr& iPlaylist, TItemDictionary* iItems) {
    TUpdateLocker lock(*iPlaylist);
    for (int i = 0; i < iPlaylist->GetCount(); ++i) {
        const IPlaylistItemPtr entry = iPlaylist->GetItem(i);
        const QString id = entry->GetDatabaseID();
        // An entry without an ID has no stored record to be refreshed from, and a customised one
        // differs from its record by intent.
        if (id.isEmpty() || entry->GetCustomized())
            continue;
        IPlaylistItemPtr replacement;
        try {
            // A record that cannot be loaded, for example because its row is gone, affects this
            // entry alone, and the loop goes on with the next.
            replacement = GetCachedItemClone(RequestInteger(id), iItems);
        } catch (const Exception&) {
            continue; // the entry stays as it was
        }
        // Deleting and inserting at the same index keeps the number and order of the entries, so
        // the loop can simply continue.
        iPlaylist->Delete(i);
        iPlaylist->Insert(i, replacement);
    }
}

// Loads many items with a few statements instead of several per item. iIDs is the text between the
// brackets of IN, and iBind sets its parameters, if there are any. Items already in ioItems are
// left alone, and an ID without a row is merely missing afterwards, whereas LoadItemRecord would
// throw.
void TSQLDBBackend::LoadItemRecords(const QString& iIDs, const TBindIDs& iBind, TItemDictionary& ioItems) {
    const QString inTable = QStringLiteral(" IN (") + iIDs + QStringLiteral(")");
    // The ID text is part of every statement here, so its parameters have to be bound anew for
    // each one.
    const auto query = [&](const QString& iSQL) {
        const ISQLPreparedStatementPtr statement = Statement(iSQL);
        if (iBind)
            iBind(statement);
        return statement->ExecuteQueryPrepared();
    };
    // Collects only the items made by this call, in the order of their rows. The flags record
    // which of the further statements are needed at all.
    std::vector<std::pair<qint64, IPlaylistItemPtr>> added;
    bool anyAttributes = false;
    bool anyCueable = false;
    bool anyContainer = false;
    bool anyRegionContainer = false;
    {
        // The surrounding block ends the life of this result set before the next statements run.
        const ISQLResultSetPtr rows = query(cItemColumnList + cItemHasAttributes + cItemTables +
                                            QStringLiteral("WHERE i.idx") + inTable);
        while (rows->Next()) {
            const qint64 id = rows->GetValue(19).toLongLong();
            if (ioItems.count(id) > 0)
                continue;
            const IPlaylistItemPtr item = CreateItemOfRow(rows);
            // As in LoadItemRecord, attributes that came with the new object give way to those of
            // the table.
            item->GetAttributes()->Clear();
            ioItems.emplace(id, item);
            added.emplace_back(id, item);
            anyAttributes = anyAttributes || rows->GetInt(cItemHasAttributesColumn) != 0;
            anyCueable = anyCueable || item->IsCueable();
            anyContainer =
                anyContainer || std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item) != nullptr;
            anyRegionContainer = anyRegionContainer ||
                                 std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item) != nullptr;
        }
    }
    // The statements below return rows for all requested IDs. Looking them up among the new items
    // only keeps those that were in the dictionary before from getting their attributes and cues a
    // second time.
    std::map<qint64, IPlaylistItemPtr> fresh(added.begin(), added.end());
    const auto freshItem = [&](const ISQLResultSetPtr& iRows) -> IPlaylistItemPtr {
        const auto found = fresh.find(iRows->GetValue(1).toLongLong());
        return found == fresh.end() ? nullptr : found->second;
    };
    if (anyAttributes) {
        // Sorted within each item as in LoadItemRecord, so both ways of loading give the
        // attributes in the same order.
        const ISQLResultSetPtr attributes =
            query(QStringLiteral("SELECT item, name, value FROM item_attributes WHERE item") + inTable +
                  QStringLiteral(" ORDER BY item, name {IF SQLite}COLLATE NOCASE{FI}, value"));
        while (attributes->Next())
            if (const IPlaylistItemPtr item = freshItem(attributes))
                item->GetAttributes()->Add(attributes->GetString(2) + QLatin1Char('=') +
                                           attributes->GetString(3));
    }
    if (anyCueable) {
        // Markers and cue data in one statement, told apart by the second column; each part
        // keeps the order its table gives.
        const ISQLResultSetPtr cues = query(
            QStringLiteral("SELECT item, 0, type, value, NULL FROM item_cuemarkers WHERE item") + inTable +
            QStringLiteral(" UNION ALL SELECT item, 1, class, NULL, xmldata FROM item_cuedata WHERE item") +
            inTable);
        // The columns are item, kind, type or class, marker value and XML. A kind of 0 is a
        // marker, read from columns 3 and 4; a kind of 1 is cue data, read from columns 3 and 5.
        while (cues->Next()) {
            const IPlaylistItemPtr item = freshItem(cues);
            // The statement runs as soon as one item is cueable, so each row still has to be
            // checked against its own item.
            if (!item || !item->IsCueable())
                continue;
            if (cues->GetInt(2) == 0)
                AddCueMarker(item, cues->GetString(3), cues->GetFloat(4));
            else
                AddCueDataEntry(fInstance, item, cues->GetString(3), cues->GetMemo(5));
        }
    }
    // Without containers all items are complete at this point.
    if (!anyContainer && !anyRegionContainer)
        return;
    // Content is read one container at a time. Plain containers share the dictionary, so a nested
    // item that is already loaded is cloned instead of read again.
    for (const auto& [id, item] : added) {
        // While the content is read the ID stands on the stack, so a nested LoadItemRecord that
        // comes to the same item throws instead of recursing.
        const TLoadingItem loading(fItemsBeingLoaded, id);
        if (std::dynamic_pointer_cast<IContainerLikePlaylistItem>(item))
            LoadContainerContent(item, id, &ioItems);
        else if (std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(item))
            LoadContainerContent(item, id, nullptr);
    }
}
