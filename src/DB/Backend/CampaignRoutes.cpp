/*
 * Serves the requests that read and write an item's broadcast restrictions and its advertising
 * campaigns, translating between SQL rows and JSON-like documents. Writing replaces: the old rows
 * are deleted and the uploaded document, if it has content, is inserted anew, so an absent
 * document clears the data. Restrictions belong to an item and a station, while campaigns belong
 * to an item and list their stations in a table of their own. Both campaign reads share
 * ReadCampaigns, whose document has the member names and value types that PutItemCampaigns expects
 * back.
 */
#include "DB/Backend/SQLDBBackend.h"

#include "DB/Access/DBRequestErrors.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TimeTexts.h"

#include <cmath>
#include <limits>

namespace {

// The answer of the PUT handlers, which have nothing to report beyond having finished.
IPersistentStoragePtr Null() {
    return std::make_shared<TPersistentNull>();
}

// A number of a document as a 32-bit integer; a range error beyond it.
int Int32Of(const IPersistentStoragePtr& iValue) {
    if (iValue->GetType() != TPersistentType::ptNumber)
        throw EConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(iValue->AsJSon(false, false)));
    const double value = iValue->AsNumber()->GetValue();
    // Written as a negated "inside the range" test so that NaN, for which both comparisons are
    // false, is refused too. It has to precede the conversion, because casting a double that
    // doesn't fit into int is undefined behaviour.
    if (!(value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()))
        throw ERangeError();
    // Fractions are cut towards zero: 7.9 becomes 7 and -7.9 becomes -7.
    return int(std::trunc(value));
}

// A missing member counts as 0, but one that is present and not a number still raises the
// conversion error.
int Int32Member(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject->FindValue(iName);
    return value ? Int32Of(value) : 0;
}

// Empty text stands for "no limit" and is stored as NULL, which the reading side then leaves out
// of its answer.
void BindDateOrNull(const ISQLPreparedStatementPtr& iStatement, const QString& iName, const QString& iText) {
    if (iText.isEmpty())
        iStatement->SetNullByName(iName, TFieldType::ftDateTime);
    else
        iStatement->SetTimestampByName(iName, ISOToDateTime(iText, 0));
}

// Columns count from 1. The callers check for NULL first, so a missing date never gets here.
QString DateText(const ISQLResultSetPtr& iRows, int iColumn) {
    return DateTimeToISO(false, iRows->GetTimestamp(iColumn));
}

} // namespace

IPersistentStoragePtr TSQLDBBackend::GetRestrictions(TRequest& ioRequest) {
    const ISQLPreparedStatementPtr query =
        Statement(QStringLiteral("SELECT hours, not_before, not_after FROM item_restrictions WHERE item = "
                                 ":item AND station = :station"));
    query->SetIntByName(QStringLiteral("item"), RequestInteger(ioRequest.Groups.value(1)));
    query->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    auto answer = std::make_shared<TPersistentObject>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    // An item without restrictions for this station gives an empty object, not an error.
    if (!rows->First())
        return answer;
    // A NULL column is left out of the answer; PutRestrictions reads a missing member as empty and
    // stores NULL again, so the document survives a round trip.
    if (!rows->IsNull(1))
        answer->SetString(QStringLiteral("Hours"), rows->GetString(1));
    if (!rows->IsNull(2))
        answer->SetString(QStringLiteral("NotBefore"), DateText(rows, 2));
    if (!rows->IsNull(3))
        answer->SetString(QStringLiteral("NotAfter"), DateText(rows, 3));
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::PutRestrictions(TRequest& ioRequest) {
    const int item = RequestInteger(ioRequest.Groups.value(1));
    const ISQLPreparedStatementPtr remove =
        Statement(QStringLiteral("DELETE FROM item_restrictions WHERE item = :item AND station = :station"));
    remove->SetIntByName(QStringLiteral("item"), item);
    remove->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    // The delete runs whatever the upload holds. It makes room for the new row and is all that's
    // needed when the restrictions are being cleared.
    remove->ExecuteUpdatePrepared();
    const IPersistentStoragePtr& document = ioRequest.UploadDocument;
    if (!document || document->GetType() != TPersistentType::ptObject)
        return Null();
    const IPersistentObjectPtr restrictions = document->AsObject();
    const QString hours = restrictions->FindString(QStringLiteral("Hours"), QString());
    const QString notBefore = restrictions->FindString(QStringLiteral("NotBefore"), QString());
    const QString notAfter = restrictions->FindString(QStringLiteral("NotAfter"), QString());
    // Without any restriction no row is written, so "unrestricted" has one form in the table: no
    // row at all, rather than a row of NULLs.
    if (hours.isEmpty() && notBefore.isEmpty() && notAfter.isEmpty())
        return Null();
    const ISQLPreparedStatementPtr insert = Statement(
        QStringLiteral("INSERT INTO item_restrictions (item, station, hours, not_before, not_after) VALUES "
                       "(:item, :station, :hours, :notbefore, :notafter)"));
    insert->SetIntByName(QStringLiteral("item"), item);
    insert->SetIntByName(QStringLiteral("station"), ioRequest.Station);
    if (hours.isEmpty())
        insert->SetNullByName(QStringLiteral("hours"), TFieldType::ftString);
    else
        insert->SetStringByName(QStringLiteral("hours"), hours);
    BindDateOrNull(insert, QStringLiteral("notbefore"), notBefore);
    BindDateOrNull(insert, QStringLiteral("notafter"), notAfter);
    insert->ExecuteUpdatePrepared();
    return Null();
}

// With iMode 0 it returns the campaigns of iItem for whatever station and date, and iStation and
// iDate go unused. Otherwise it returns the campaigns of all items that are assigned to iStation
// and run at iDate, and iItem goes unused. Disabled campaigns are included in both cases and can
// be told by their Enabled member.
IPersistentStoragePtr TSQLDBBackend::ReadCampaigns(int iMode, int iItem, int iStation, TDateTime iDate) {
    const QString columns = QStringLiteral(
        "SELECT c.item, c.campaign, c.description, c.pos, c.priority, c.reminder, c.not_before, c.not_after, "
        "c.enabled FROM item_campaigns c WHERE ");
    ISQLPreparedStatementPtr query;
    if (iMode == 0) {
        // Sorting by campaign number gives back the order of the uploaded array, since the numbers
        // were assigned from it.
        query = Statement(columns + QStringLiteral("c.item = :item ORDER BY c.campaign"));
        query->SetIntByName(QStringLiteral("item"), iItem);
    } else {
        // The period includes its start and excludes its end: a campaign whose not_before equals
        // the date is returned, one whose not_after equals it is not. NULL leaves that side open.
        // EXISTS keeps a campaign to one row, where a join could repeat it.
        query = Statement(
            columns +
            QStringLiteral("EXISTS (SELECT 1 FROM item_campaign_stations s WHERE s.item = c.item AND "
                           "s.campaign = c.campaign AND s.station = :station) AND (c.not_before IS NULL "
                           "OR c.not_before <= :date) AND (c.not_after IS NULL OR c.not_after > :date) "
                           "ORDER BY c.item, c.campaign"));
        query->SetIntByName(QStringLiteral("station"), iStation);
        query->SetTimestampByName(QStringLiteral("date"), iDate);
    }
    // The three detail queries share their condition. ORDER BY 1 sorts by the first selected
    // column, whose name differs from table to table.
    const auto part = [&](const char* iSQL) {
        return Statement(QString::fromLatin1(iSQL) +
                         QStringLiteral(" WHERE item = :item AND campaign = :campaign ORDER BY 1"));
    };
    const ISQLPreparedStatementPtr stations = part("SELECT station FROM item_campaign_stations");
    const ISQLPreparedStatementPtr regions = part("SELECT region FROM item_campaign_regions");
    const ISQLPreparedStatementPtr entries = part("SELECT weekday, hour, block FROM item_campaign_entries");
    auto answer = std::make_shared<TPersistentArray>();
    const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
    while (rows->Next()) {
        const IPersistentObjectPtr campaign = answer->AddObject();
        // Only the station-wide list mixes items, so only there does a campaign have to say which
        // item it belongs to.
        if (iMode == 1)
            campaign->SetString(QStringLiteral("Item"), rows->GetString(1));
        campaign->SetString(QStringLiteral("Description"), rows->GetString(3));
        campaign->SetString(QStringLiteral("Position"), rows->GetString(4));
        campaign->SetNumber(QStringLiteral("Priority"), rows->GetInt(5));
        // The reminder is a nullable integer column but travels as text, which is how
        // PutItemCampaigns reads it.
        if (!rows->IsNull(6))
            campaign->SetString(QStringLiteral("Reminder"), rows->GetString(6));
        if (!rows->IsNull(7))
            campaign->SetString(QStringLiteral("NotBefore"), DateText(rows, 7));
        if (!rows->IsNull(8))
            campaign->SetString(QStringLiteral("NotAfter"), DateText(rows, 8));
        campaign->SetBoolean(QStringLiteral("Enabled"), rows->GetInt(9) != 0);
        // The detail statements are prepared once and bound anew for the current campaign; the
        // braces copy the pointers, not the statements. The campaign number stays internal and
        // isn't put into the answer.
        for (const ISQLPreparedStatementPtr& statement : {stations, regions, entries}) {
            statement->SetIntByName(QStringLiteral("item"), rows->GetInt(1));
            statement->SetIntByName(QStringLiteral("campaign"), rows->GetInt(2));
        }
        const IPersistentArrayPtr stationList = campaign->CreateArray(QStringLiteral("Stations"));
        // Here part is the result set and hides the lambda of that name. Station numbers go out as
        // strings, region numbers as numbers, and the upload is checked for the same types.
        for (const ISQLResultSetPtr part = stations->ExecuteQueryPrepared(); part->Next();)
            stationList->AddString(part->GetString(1));
        const IPersistentArrayPtr regionList = campaign->CreateArray(QStringLiteral("Regions"));
        for (const ISQLResultSetPtr part = regions->ExecuteQueryPrepared(); part->Next();)
            regionList->AddNumber(part->GetInt(1));
        // The arrays are created before their rows are read, so a campaign without entries carries
        // an empty array rather than lacking the member.
        const IPersistentArrayPtr entryList = campaign->CreateArray(QStringLiteral("Entries"));
        for (const ISQLResultSetPtr part = entries->ExecuteQueryPrepared(); part->Next();) {
            const IPersistentObjectPtr entry = entryList->AddObject();
            entry->SetNumber(QStringLiteral("Weekday"), part->GetInt(1));
            entry->SetNumber(QStringLiteral("Hour"), part->GetInt(2));
            entry->SetNumber(QStringLiteral("Block"), part->GetInt(3));
        }
    }
    return answer;
}

IPersistentStoragePtr TSQLDBBackend::GetItemCampaigns(TRequest& ioRequest) {
    // The station and the date 0 only fill the parameters; mode 0 uses neither.
    return ReadCampaigns(0, RequestInteger(ioRequest.Groups.value(1)), ioRequest.Station, 0);
}

IPersistentStoragePtr TSQLDBBackend::GetCurrentCampaigns(TRequest& ioRequest) {
    const QString date = ioRequest.Parameter(QStringLiteral("date"));
    // A date is required, because the query compares both ends of the campaign period with it.
    if (date.isEmpty())
        throw Exception(QStringLiteral("Invalid filter"));
    return ReadCampaigns(1, 0, ioRequest.Station, ISOToDate(date, 0));
}

IPersistentStoragePtr TSQLDBBackend::PutItemCampaigns(TRequest& ioRequest) {
    const int item = RequestInteger(ioRequest.Groups.value(1));
    // The detail tables come before item_campaigns, so no detail row is left pointing at a deleted
    // campaign along the way. Table names can't be bound as SQL parameters, hence the insertion of
    // these fixed names into the text.
    for (const char* table :
         {"item_campaign_entries", "item_campaign_regions", "item_campaign_stations", "item_campaigns"}) {
        const ISQLPreparedStatementPtr remove =
            Statement(QStringLiteral("DELETE FROM %1 WHERE item = :item").arg(QLatin1String(table)));
        // The item is the only condition, so the campaigns of all stations are replaced, not just
        // those of the requesting one.
        remove->SetIntByName(QStringLiteral("item"), item);
        remove->ExecuteUpdatePrepared();
    }
    const IPersistentStoragePtr& document = ioRequest.UploadDocument;
    if (!document || document->GetType() != TPersistentType::ptArray)
        return Null();
    const ISQLPreparedStatementPtr insert = Statement(QStringLiteral(
        "INSERT INTO item_campaigns (item, campaign, description, pos, priority, reminder, not_before, "
        "not_after, "
        "enabled) VALUES (:item, :campaign, :description, :pos, :priority, :reminder, :notbefore, :notafter, "
        ":enabled)"));
    const ISQLPreparedStatementPtr station = Statement(QStringLiteral(
        "INSERT INTO item_campaign_stations (item, campaign, station) VALUES (:item, :campaign, :v)"));
    const ISQLPreparedStatementPtr region = Statement(QStringLiteral(
        "INSERT INTO item_campaign_regions (item, campaign, region) VALUES (:item, :campaign, :v)"));
    const ISQLPreparedStatementPtr entry = Statement(
        QStringLiteral("INSERT INTO item_campaign_entries (item, campaign, weekday, hour, block) VALUES "
                       "(:item, :campaign, :weekday, :hour, :block)"));
    const IPersistentArrayPtr campaigns = document->AsArray();
    for (int i = 0; i < campaigns->GetCount(); ++i) {
        const IPersistentObjectPtr campaign = campaigns->GetItem(i)->AsObject();
        // Campaigns are numbered by their place in the array, from 1: the third one is stored as
        // campaign 3. Dropping the first from the next upload makes it campaign 2, so the number
        // is no lasting identity.
        const int number = i + 1;
        // Item and campaign are bound once per campaign; the detail loops below rely on these
        // bindings staying in place and set only the remaining values before each execution.
        for (const ISQLPreparedStatementPtr& statement : {insert, station, region, entry}) {
            statement->SetIntByName(QStringLiteral("item"), item);
            statement->SetIntByName(QStringLiteral("campaign"), number);
        }
        insert->SetStringByName(QStringLiteral("description"),
                                campaign->FindString(QStringLiteral("Description"), QString()));
        insert->SetStringByName(QStringLiteral("pos"),
                                campaign->FindString(QStringLiteral("Position"), QString()));
        insert->SetIntByName(QStringLiteral("priority"), Int32Member(campaign, QStringLiteral("Priority")));
        const QString reminder = campaign->FindString(QStringLiteral("Reminder"), QString());
        if (reminder.isEmpty())
            insert->SetNullByName(QStringLiteral("reminder"), TFieldType::ftInteger);
        else
            insert->SetIntByName(QStringLiteral("reminder"), RequestInteger(reminder));
        BindDateOrNull(insert, QStringLiteral("notbefore"),
                       campaign->FindString(QStringLiteral("NotBefore"), QString()));
        BindDateOrNull(insert, QStringLiteral("notafter"),
                       campaign->FindString(QStringLiteral("NotAfter"), QString()));
        // A campaign that doesn't mention Enabled counts as enabled.
        insert->SetIntByName(QStringLiteral("enabled"),
                             campaign->FindBoolean(QStringLiteral("Enabled"), true) ? 1 : 0);
        // The campaign row is written before its stations, regions and entries, which refer to it
        // by item and number.
        insert->ExecuteUpdatePrepared();

        IPersistentArrayPtr list;
        if (campaign->FindArray(QStringLiteral("Stations"), list))
            for (int s = 0; s < list->GetCount(); ++s) {
                const IPersistentStoragePtr element = list->GetItem(s);
                // Stations must arrive as strings, matching what ReadCampaigns sends: "5" is
                // accepted, while the number 5 is refused with this message.
                if (element->GetType() != TPersistentType::ptString)
                    throw EConvertError(QStringLiteral("'%1' is not a valid integer value")
                                            .arg(element->AsJSon(false, false)));
                station->SetIntByName(QStringLiteral("v"), RequestInteger(element->AsString()->GetValue()));
                station->ExecuteUpdatePrepared();
            }
        if (campaign->FindArray(QStringLiteral("Regions"), list))
            for (int r = 0; r < list->GetCount(); ++r) {
                region->SetIntByName(QStringLiteral("v"), Int32Of(list->GetItem(r)));
                region->ExecuteUpdatePrepared();
            }
        if (campaign->FindArray(QStringLiteral("Entries"), list))
            for (int e = 0; e < list->GetCount(); ++e) {
                const IPersistentObjectPtr element = list->GetItem(e)->AsObject();
                // Members missing from an entry become 0, so an empty object is stored as weekday
                // 0, hour 0, block 0.
                entry->SetIntByName(QStringLiteral("weekday"),
                                    Int32Member(element, QStringLiteral("Weekday")));
                entry->SetIntByName(QStringLiteral("hour"), Int32Member(element, QStringLiteral("Hour")));
                entry->SetIntByName(QStringLiteral("block"), Int32Member(element, QStringLiteral("Block")));
                entry->ExecuteUpdatePrepared();
            }
    }
    return Null();
}
