// What a music database connection adds to a database tree when a node is expanded.
#include "DB/Access/BaseDBConnection.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"

#include <QRegularExpression>

#include <set>

namespace {

using N = TDatabaseTreeNodeType;

const QString cItems = QStringLiteral("/items/");

IStringsPtr Parameter(const QString& iName, const QString& iValue) {
    IStringsPtr result = std::make_shared<TStringsAdapter>();
    result->Add(iName + QLatin1Char('=') + iValue);
    return result;
}

// A missing answer or one that is no array raises, while elements of another type are passed over.
// An empty array is a valid answer and gives no nodes.
std::vector<IPersistentObjectPtr> AnswerObjects(const IPersistentStoragePtr& iAnswer) {
    std::vector<IPersistentObjectPtr> result;
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        throw Exception(QStringLiteral("Invalid answer"));
    const IPersistentArrayPtr array = iAnswer->AsArray();
    for (int i = 0; i < array->GetCount(); ++i)
        if (const IPersistentStoragePtr element = array->GetItem(i);
            element && element->GetType() == TPersistentType::ptObject)
            result.push_back(element->AsObject());
    return result;
}

// The counterpart of AnswerObjects for plain lists of names or values; empty strings are kept,
// which the artist list relies on.
QStringList AnswerStrings(const IPersistentStoragePtr& iAnswer) {
    QStringList result;
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        throw Exception(QStringLiteral("Invalid answer"));
    const IPersistentArrayPtr array = iAnswer->AsArray();
    for (int i = 0; i < array->GetCount(); ++i)
        if (const IPersistentStoragePtr element = array->GetItem(i);
            element && element->GetType() == TPersistentType::ptString)
            result << element->AsString()->GetValue();
    return result;
}

// Groups of attribute values: every value that matches the pattern leaves the list; its
// group 1 is the prefix of the next level, its group 2 the caption, and the first value of
// each caption adds a node.
void AddRangeNodes(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent, const IDatabasePtr& iDatabase,
                   QStringList& ioValues, const QString& iPattern, const QString& iAttribute, qint32 iSubType,
                   N iNodeType) {
    const QRegularExpression pattern(iPattern);
    // Many values share one group: "2021-03-14" and "2021-05-02" under the year pattern give a
    // single node "2021" with the prefix "2021-".
    std::set<QString> captions;
    QStringList rest;
    for (const QString& value : ioValues) {
        const QRegularExpressionMatch match = pattern.match(value);
        if (!match.hasMatch()) {
            // Values that do not fit are handed back through ioValues, so the caller can still
            // list them singly.
            rest << value;
            continue;
        }
        const QString caption = match.captured(2);
        // A repeated caption is dropped without returning to the list, since the node of its first
        // value already stands for it.
        if (!captions.insert(caption).second)
            continue;
        // A range node carries the prefix and the level for its next expansion. A value node
        // carries the complete value, so patterns used for value nodes must give each value a
        // caption of its own, or later ones would vanish.
        if (iNodeType == N::ntAttributeRange)
            iTree->AddNode(iParent, iDatabase, N::ntAttributeRange, caption, true, 0, iAttribute,
                           match.captured(1), iSubType);
        else
            iTree->AddNode(iParent, iDatabase, N::ntAttributeValue, caption, true, 0, iAttribute, value, 0);
    }
    // Replaced only after the loop, which iterates over the same list.
    ioValues = rest;
}

} // namespace

void TBaseDBConnection::AddItemNodes(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                     const IStringsPtr& iParameters, bool iWithArtist) {
    // shared_from_this needs the connection to be owned by a shared pointer already. The nodes are
    // given this pointer as the database they belong to.
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    for (const IPersistentObjectPtr& item :
         AnswerObjects(Request(QStringLiteral("GET"), cItems, nullptr, iParameters))) {
        const QString title = item->FindString(QStringLiteral("Title"), QString());
        const QString caption =
            iWithArtist
                ? QStringLiteral("%1 - %2").arg(item->FindString(QStringLiteral("Artist"), QString()), title)
                : title;
        // The item's ID goes into the node's data, and the duration is 0 when the answer has none.
        iTree->AddNode(iParent, self, N::ntItem, caption, false,
                       item->FindNumber(QStringLiteral("Duration"), 0),
                       item->FindString(QStringLiteral("_id"), QString()), QString(), 0);
    }
}

void TBaseDBConnection::AddAttributeNodes(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                          const TDatabaseNodeData& iParentData) {
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    // The two node types keep the attribute name in different places: an attribute node has it as
    // its caption, a range node in Data, because its caption shows the year, month or day.
    const bool range = iParentData.NodeType == N::ntAttributeRange;
    const QString attribute = range ? iParentData.Data : iParentData.Caption;
    const IStringsPtr parameters = Parameter(QStringLiteral("attribute"), attribute);
    // Data2 of a range node is the prefix that AddRangeNodes captured one level higher, so the
    // request is narrowed to that group.
    if (range)
        parameters->Add(QStringLiteral("prefix=") + iParentData.Data2);
    QStringList values = AnswerStrings(
        Request(QStringLiteral("GET"), QStringLiteral("/attributevalues/"), nullptr, parameters));
    if (!range) {
        // The lookup works on a clone of the instance's list. Without a clone, or for an attribute
        // the list does not know, the values are listed flat.
        const auto attributes =
            std::dynamic_pointer_cast<IStandardAttributeList>(fInstance->GetStandardAttributes()->Clone());
        if (const IStandardAttributePtr standard = attributes ? attributes->FindByName(attribute) : nullptr) {
            // Dates and date-times both start with years, but continue with different SubTypes, 0
            // and 2, because their remaining text and number of levels differ.
            if (standard->GetKind() == TAttributeKind::akDate)
                AddRangeNodes(iTree, iParent, self, values,
                              QStringLiteral("^((\\d\\d\\d\\d)-)\\d\\d-\\d\\d$"), attribute, 0,
                              N::ntAttributeRange);
            else if (standard->GetKind() == TAttributeKind::akDateTime)
                AddRangeNodes(iTree, iParent, self, values,
                              QStringLiteral("^((\\d\\d\\d\\d)-)\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"),
                              attribute, 2, N::ntAttributeRange);
        }
        // By now values holds just what did not fit the date pattern, or everything for other
        // kinds. These nodes follow the year groups.
        for (const QString& value : values)
            iTree->AddNode(iParent, self, N::ntAttributeValue, value, true, 0, attribute, value, 0);
        return;
    }
    // The prefix is digits and dashes of our own making; escaped all the same, so a value
    // that holds pattern characters can never change the pattern.
    const QString prefix = QRegularExpression::escape(iParentData.Data2);
    // SubType is the level to build: 0 and 1 are month and day of a date; 2, 3 and 4 are month,
    // day and time of a date-time. Values left over are not listed here, as the attribute node has
    // already shown those that do not fit the full form.
    switch (iParentData.SubType) {
    case 0:
        // With the prefix "2021-", the value "2021-03-14" gives the caption "2021-03" and the next
        // prefix "2021-03-".
        AddRangeNodes(iTree, iParent, self, values, QStringLiteral("^((%1\\d\\d)-)\\d\\d$").arg(prefix),
                      attribute, 1, N::ntAttributeRange);
        break;
    case 1:
        // Both groups enclose the whole date, since AddRangeNodes takes the caption from group 2;
        // the day is the last level and gives value nodes.
        AddRangeNodes(iTree, iParent, self, values, QStringLiteral("^((%1\\d\\d))$").arg(prefix), attribute,
                      0, N::ntAttributeValue);
        break;
    case 2:
        // Builds the same month groups as level 0, but demands the time part and continues with
        // level 3.
        AddRangeNodes(iTree, iParent, self, values,
                      QStringLiteral("^((%1\\d\\d)-)\\d\\dT\\d\\d:\\d\\d:\\d\\d$").arg(prefix), attribute, 3,
                      N::ntAttributeRange);
        break;
    case 3:
        // The next prefix ends with "T": "2021-03-14T08:30:00" gives the caption "2021-03-14" and
        // the prefix "2021-03-14T".
        AddRangeNodes(iTree, iParent, self, values,
                      QStringLiteral("^((%1\\d\\d)T)\\d\\d:\\d\\d:\\d\\d$").arg(prefix), attribute, 4,
                      N::ntAttributeRange);
        break;
    case 4:
        // The caption is just the time, "08:30:00", while the node's data keeps the full date-time
        // that the item request needs.
        AddRangeNodes(iTree, iParent, self, values,
                      QStringLiteral("^(%1)(\\d\\d:\\d\\d:\\d\\d)$").arg(prefix), attribute, 0,
                      N::ntAttributeValue);
        break;
    default:
        break;
    }
}

// Adds the direct children of one node; deeper levels are requested when their own node is
// expanded. What a case stores in caption, data and SubType is what the case of the child's type
// reads later, so both must change together.
void TBaseDBConnection::DoFillDatabaseTree(const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                           const TDatabaseNodeData& iParentData) {
    const auto self = std::dynamic_pointer_cast<IDatabase>(shared_from_this());
    const auto add = [&](N iType, const QString& iCaption, const QString& iData = QString()) {
        iTree->AddNode(iParent, self, iType, iCaption, true, 0, iData, QString(), 0);
    };
    // The parameter is a folder ID and hides the tree node of the same name. The new nodes still
    // go below that tree node, because add captured it.
    const auto folders = [&](const QString& iParent) {
        for (const IPersistentObjectPtr& folder :
             AnswerObjects(Request(QStringLiteral("GET"), QStringLiteral("/folders/"), nullptr,
                                   Parameter(QStringLiteral("parent"), iParent))))
            add(N::ntFolder, folder->FindString(QStringLiteral("Name"), QString()),
                folder->FindString(QStringLiteral("_id"), QString()));
    };
    switch (iParentData.NodeType) {
    case N::ntRoot:
        add(N::ntFolderRoot, Translate("Folders"));
        add(N::ntArtistRoot, Translate("Artists"));
        add(N::ntTypeRoot, Translate("Types"));
        add(N::ntAttributeRoot, Translate("Attributes"));
        // Without the advertising module this branch is not offered, so its two child nodes are
        // not reached from the root.
        if (AdvertisingModuleAvailable())
            add(N::ntAdvertisingRoot, Translate("Advertising"));
        break;
    case N::ntFolderRoot:
        folders(QStringLiteral("root"));
        // "unsorted" is no stored folder but a fixed ID that the item request takes like a
        // folder's; FolderTreeToStrings uses the same one.
        add(N::ntFolder, Translate("Unsorted"), QStringLiteral("unsorted"));
        break;
    case N::ntFolder:
        // The unsorted node has no subfolders to ask for. For other folders they are added before
        // the items.
        if (iParentData.Data != QLatin1String("unsorted"))
            folders(iParentData.Data);
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("folder"), iParentData.Data), true);
        break;
    case N::ntArtistRoot:
        // An empty name gets a node type of its own, because its translated caption could not be
        // told from an artist who is really called that.
        for (const QString& artist :
             AnswerStrings(Request(QStringLiteral("GET"), QStringLiteral("/artists/"))))
            if (artist.isEmpty())
                add(N::ntNoArtist, Translate("(not set)"));
            else
                add(N::ntArtist, artist);
        break;
    case N::ntArtist:
        // The caption doubles as the search value, so an artist node must show the name exactly as
        // the server sent it.
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("artist"), iParentData.Caption), false);
        break;
    case N::ntNoArtist:
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("artist"), QString()), false);
        break;
    case N::ntTypeRoot:
        // Runs through the declared order, so a type inserted between these two appears in the
        // tree by itself. The key goes into the data because the caption is translated and cannot
        // serve as a request value.
        for (int i = int(TPlaylistItemType::pitMusic); i <= int(TPlaylistItemType::pitCustom3); ++i)
            add(N::ntType,
                Translate(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)).toUtf8().constData()),
                TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType(i)));
        break;
    case N::ntType:
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("type"), iParentData.Data), true);
        break;
    case N::ntAttributeRoot:
        for (const QString& name :
             AnswerStrings(Request(QStringLiteral("GET"), QStringLiteral("/attributes/"))))
            add(N::ntAttribute, name);
        break;
    case N::ntAttribute:
    case N::ntAttributeRange:
        AddAttributeNodes(iTree, iParent, iParentData);
        break;
    case N::ntAttributeValue: {
        // Value nodes hold the attribute name in Data and the full value in Data2, whether they
        // were listed flat or reached through date ranges.
        const IStringsPtr parameters = Parameter(QStringLiteral("attribute"), iParentData.Data);
        parameters->Add(QStringLiteral("value=") + iParentData.Data2);
        AddItemNodes(iTree, iParent, parameters, true);
        break;
    }
    case N::ntAdvertisingRoot:
        add(N::ntAdvertisingCurrent, Translate("Current"));
        add(N::ntAdvertisingAll, Translate("All"));
        break;
    case N::ntAdvertisingCurrent:
        // The two advertising nodes differ only in the value of this parameter; both list their
        // items with the artist.
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("withcampaign"), QStringLiteral("current")),
                     true);
        break;
    case N::ntAdvertisingAll:
        AddItemNodes(iTree, iParent, Parameter(QStringLiteral("withcampaign"), QStringLiteral("all")), true);
        break;
    default:
        break;
    }
}
