/*
 * Holds an editable copy of a database's configuration between loading and saving. Load fills the
 * copy through requests on the connection, callers change it through the accessors, and Save sends
 * it back. Station edits bypass that cycle: they send their request first and then update the
 * local list to match. The raw "name=value" lines read at the start of Load feed the settings and
 * attribute lists parsed after them, and change flags collected along the way decide what Save
 * reports.
 */
#include "DB/Access/DBAdminConfig.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"

#include <cmath>

namespace {

const QString cGet = QStringLiteral("GET");

// Surrounding blanks are ignored, and text that is not a whole number gives the default: " 5 "
// gives 5, while "abc" and empty text give iDefault.
int ConfigInt(const QString& iText, int iDefault) {
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok ? value : iDefault;
}

// Load compares with exactly "on", so these spellings must stay in step with it.
QString OnOff(bool iValue) {
    return iValue ? QStringLiteral("on") : QStringLiteral("off");
}

// Loading and saving both take a list's text from here, so equal lists compare equal as strings in
// SaveAttributes.
QString XMLText(const IStandardAttributeListPtr& iList) {
    return iList->GetXML(false);
}

} // namespace

TDBAdminConfig::TDBAdminConfig(IInstanceDataPtr iInstance, IDBConnectionPtr iConnection)
    : fInstance(std::move(iInstance)), fConnection(std::move(iConnection)),
      fConfig(std::make_shared<TStringsAdapter>()), fStations(std::make_shared<TStringsAdapter>()),
      fStandardAttributes(CreateObject<TStandardAttributeList>(fInstance)),
      fPlaylistAttributes(CreateObject<TStandardAttributeList>(fInstance)) {
    // Save calls AsJSon on this array without a null check, so it must exist even before Load has
    // run.
    fSettings.ArtistGroups = std::make_shared<TPersistentArray>();
}

// The configuration lines have to be read first, since LookupConfig and LoadAttributes work from
// fConfig and not from the connection. Every part is reset before it is filled, so a repeated Load
// keeps no old entries.
void TDBAdminConfig::Load() {
    fConfig->Clear();
    const IPersistentStoragePtr config =
        fConnection->ProcessRequest(cGet, QStringLiteral("/config/"), nullptr, nullptr, nullptr);
    if (config && config->GetType() == TPersistentType::ptObject) {
        const IPersistentObjectPtr object = config->AsObject();
        const IStringsPtr names = object->GetNames();
        for (int i = 0; i < names->GetCount(); ++i) {
            const IPersistentStoragePtr value = object->GetValue(names->GetItem(i));
            // A value that is not a string is kept as empty text under its name. LookupConfig then
            // finds the name and returns the empty text instead of its default.
            fConfig->Add(names->GetItem(i) + QLatin1Char('=') +
                         (value && value->GetType() == TPersistentType::ptString
                              ? value->AsString()->GetValue()
                              : QString()));
        }
    }
    fWritable = fConnection->GetUserLevel() == TDBUserLevel::ulAdmin;

    TDBAdminSettings& s = fSettings;
    // The default is given twice for two cases: LookupConfig uses its own when the name is absent,
    // ConfigInt when the stored text is no number.
    s.TrackSeparation = ConfigInt(LookupConfig("TrackSeparation", "3"), 3);
    s.TrackSeparationPenalty = ConfigInt(LookupConfig("TrackSeparationPenalty", "2"), 2);
    s.ArtistSeparation = ConfigInt(LookupConfig("ArtistSeparation", "2"), 2);
    s.ArtistSeparationPenalty = ConfigInt(LookupConfig("ArtistSeparationPenalty", "1"), 1);
    s.TitleSeparation = ConfigInt(LookupConfig("TitleSeparation", "3"), 3);
    s.TitleSeparationPenalty = ConfigInt(LookupConfig("TitleSeparationPenalty", "1"), 1);
    s.Dummy = LookupConfig("Dummy", QString()) == QLatin1String("on");
    s.ArchivedFilenamesAttribute = LookupConfig("ArchivedFilenamesAttribute", QString());
    s.AutoCreateErrorItem = LookupConfig("AutoCreateErrorItem", "off") == QLatin1String("on");
    s.AutoCreateErrorItemFolder = LookupConfig("AutoCreateErrorItemFolder", QString());
    // The empty array is put in place before the attempt to read, so a failure in the request or
    // in parsing leaves a usable list.
    s.ArtistGroups = std::make_shared<TPersistentArray>();
    try {
        const QString groups = fConnection->GetConfigValue(QStringLiteral("ArtistGroups"), QString());
        if (!groups.trimmed().isEmpty())
            if (IPersistentArrayPtr parsed = ParseJSONArray(groups))
                s.ArtistGroups = parsed;
    } catch (const std::exception&) {
        // An unreadable list shows no groups.
    }

    fSubPlaylists.fill(TDBSubPlaylist{});
    const IPersistentStoragePtr subPlaylists =
        fConnection->ProcessRequest(cGet, QStringLiteral("/subplaylists/"), nullptr, nullptr, nullptr);
    if (subPlaylists && subPlaylists->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr array = subPlaylists->AsArray();
        // The position in the answer is the sub-playlist's number. Elements past the table's 65
        // entries are ignored, and a shorter answer leaves the remaining entries at their
        // defaults.
        for (int i = 0; i < std::min(array->GetCount(), cDBSubPlaylistCount); ++i) {
            const IPersistentStoragePtr element = array->GetItem(i);
            // Skipping leaves a default, unnamed entry at this position, so the later
            // sub-playlists keep their numbers.
            if (!element || element->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr object = element->AsObject();
            // The number is rounded to whole seconds, not cut off: 3599.6 becomes 3600.
            fSubPlaylists[std::size_t(i)] = {
                object->FindString(QStringLiteral("Name"), QString()),
                object->FindString(QStringLiteral("Group"), QString()),
                int(std::lround(object->FindNumber(QStringLiteral("TargetDuration"), 3600)))};
        }
    }
    fStations->Clear();
    const IPersistentStoragePtr stations =
        fConnection->ProcessRequest(cGet, QStringLiteral("/stations/"), nullptr, nullptr, nullptr);
    if (stations && stations->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr array = stations->AsArray();
        for (int i = 0; i < array->GetCount(); ++i)
            if (const IPersistentStoragePtr element = array->GetItem(i);
                element && element->GetType() == TPersistentType::ptObject)
                fStations->Add(element->AsObject()->FindString(QStringLiteral("_id"), QString()) +
                               QLatin1Char('=') +
                               element->AsObject()->FindString(QStringLiteral("Name"), QString()));
    }
    LoadAttributes(QStringLiteral("StandardAttributes"), fStandardAttributes, fStandardText);
    LoadAttributes(QStringLiteral("PlaylistAttributes"), fPlaylistAttributes, fPlaylistText);
}

// Answers from the lines of the last Load, so values written by Save do not show here until the
// next Load. The default stands in only for a missing name, not for an empty value.
QString TDBAdminConfig::LookupConfig(const QString& iName, const QString& iDefault) const {
    const int index = fConfig->IndexOfName(iName);
    return index < 0 ? iDefault : fConfig->GetValueFromIndex(index);
}

// Fills iList from the stored XML and records in oText what SaveAttributes needs to tell an edit
// from a mere difference in text.
void TDBAdminConfig::LoadAttributes(const QString& iName, const IStandardAttributeListPtr& iList,
                                    TAttributeText& oText) {
    iList->Clear();
    oText = {LookupConfig(iName, QString()), QString(), true};
    if (!oText.Stored.isEmpty()) {
        try {
            iList->LoadFromXML(CreateXMLDocFromXML(oText.Stored)->GetDocumentElement());
        } catch (const std::exception&) {
            // The error stops here so that the rest of the configuration still loads. The flag
            // later keeps SaveAttributes from replacing the stored text with an unedited list.
            oText.Readable = false;
        }
    }
    // Taken after the attempt to read, so it describes the list as it really is, even when reading
    // broke off.
    oText.Loaded = XMLText(iList);
}

// Returns true only when it wrote something, which Save passes on as a reason to restart.
bool TDBAdminConfig::SaveAttributes(const QString& iName, const IStandardAttributeListPtr& iList,
                                    const TAttributeText& iText) {
    const QString current = XMLText(iList);
    // No definitions stored and none made: nothing changed, nothing to restart for.
    if (current == iText.Stored || (iText.Stored.isEmpty() && iList->GetCount() == 0))
        return false;
    // A stored text that could not be read is kept until the administrator edits the list:
    // writing back what little was read would lose the definitions.
    if (!iText.Readable && current == iText.Loaded)
        return false;
    fConnection->SetConfigValue(iName, current);
    return true;
}

// Unnamed entries at the end are no gap. With names at 0, 1 and 3 the result is 3; with names at 0
// and 1 only it is -1.
int TDBAdminConfig::SubPlaylistGap() const {
    bool gap = false;
    for (int id = 0; id < cDBSubPlaylistCount; ++id) {
        if (fSubPlaylists[std::size_t(id)].Name.isEmpty())
            gap = true;
        else if (gap)
            return id;
    }
    return -1;
}

IPersistentArrayPtr TDBAdminConfig::SubPlaylistsDocument() const {
    auto result = std::make_shared<TPersistentArray>();
    for (int id = 0; id < cDBSubPlaylistCount; ++id) {
        const TDBSubPlaylist& subPlaylist = fSubPlaylists[std::size_t(id)];
        if (subPlaylist.Name.isEmpty())
            continue;
        const IPersistentObjectPtr object = result->AddObject();
        // The number is sent explicitly because unnamed entries are left out, so the position in
        // this array need not equal it.
        object->SetNumber(QStringLiteral("_id"), id);
        object->SetString(QStringLiteral("Name"), subPlaylist.Name);
        object->SetString(QStringLiteral("Group"), subPlaylist.Group);
        object->SetNumber(QStringLiteral("TargetDuration"), subPlaylist.TargetDuration);
    }
    return result;
}

bool TDBAdminConfig::RenameStation(int iIndex, const QString& iName) {
    if (fStations->GetValueFromIndex(iIndex) == iName)
        return false;
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Name"), iName);
    // The request goes out before the local line changes, so if it throws, the list still shows
    // the old name and no change is flagged.
    fConnection->ProcessRequest(QStringLiteral("PUT"),
                                QStringLiteral("/stations/%1").arg(fStations->GetName(iIndex)), document,
                                nullptr, nullptr);
    fStations->SetItem(iIndex, fStations->GetName(iIndex) + QLatin1Char('=') + iName);
    fStationsChanged = true;
    return true;
}

int TDBAdminConfig::AddStation() {
    auto document = std::make_shared<TPersistentObject>();
    document->SetString(QStringLiteral("Name"), Translate("New station"));
    const IPersistentStoragePtr answer = fConnection->ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/stations/"), document, nullptr, nullptr);
    // The new station's ID comes from the answer, and without it no usable line could be added, so
    // any other answer is an error.
    if (!answer || answer->GetType() != TPersistentType::ptObject)
        throw Exception(QStringLiteral("Invalid answer to POST /stations/"));
    const IPersistentObjectPtr station = answer->AsObject();
    fStationsChanged = true;
    fStations->Add(station->FindString(QStringLiteral("_id"), QString()) + QLatin1Char('=') +
                   station->FindString(QStringLiteral("Name"), QString()));
    return fStations->GetCount() - 1;
}

void TDBAdminConfig::RemoveStation(int iIndex) {
    fConnection->ProcessRequest(QStringLiteral("DELETE"),
                                QStringLiteral("/stations/%1").arg(fStations->GetName(iIndex).toInt()),
                                nullptr, nullptr, nullptr);
    // Reached only when the request did not throw. Later lines move up, so indexes held by a
    // caller past this one are no longer valid.
    fStations->Delete(iIndex);
    fStationsChanged = true;
}

// The sub-playlists depend only on their change flag, not on fWritable. The configuration values
// below are written each time for an administrator, changed or not.
bool TDBAdminConfig::Save() {
    if (fSubPlaylistsChanged) {
        if (const int gap = SubPlaylistGap(); gap >= 0)
            throw EMessage(Translate("You must specify a name for sub-playlist %1").arg(gap));
        fConnection->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists/"),
                                    SubPlaylistsDocument(), nullptr, nullptr);
    }
    bool attributesChanged = false;
    // The plain settings do not count towards the result; of the values written here, only a
    // changed attribute list does.
    if (fWritable) {
        const TDBAdminSettings& s = fSettings;
        const auto set = [this](const char* iName, const QString& iValue) {
            fConnection->SetConfigValue(QString::fromLatin1(iName), iValue);
        };
        set("TrackSeparation", QString::number(s.TrackSeparation));
        set("TrackSeparationPenalty", QString::number(s.TrackSeparationPenalty));
        set("ArtistSeparation", QString::number(s.ArtistSeparation));
        set("ArtistSeparationPenalty", QString::number(s.ArtistSeparationPenalty));
        set("TitleSeparation", QString::number(s.TitleSeparation));
        set("TitleSeparationPenalty", QString::number(s.TitleSeparationPenalty));
        set("Dummy", OnOff(s.Dummy));
        attributesChanged =
            SaveAttributes(QStringLiteral("StandardAttributes"), fStandardAttributes, fStandardText);
        // The call stands to the left of || on purpose: with attributesChanged first, a change to
        // the standard attributes would short-circuit it and the playlist attributes would not be
        // saved.
        attributesChanged =
            SaveAttributes(QStringLiteral("PlaylistAttributes"), fPlaylistAttributes, fPlaylistText) ||
            attributesChanged;
        set("ArchivedFilenamesAttribute", s.ArchivedFilenamesAttribute);
        set("ArtistGroups", s.ArtistGroups->AsJSon(false, true));
        set("AutoCreateErrorItem", OnOff(s.AutoCreateErrorItem));
        set("AutoCreateErrorItemFolder", s.AutoCreateErrorItemFolder);
    }
    // The three change flags are not cleared by Save or Load, so once one is set, later calls on
    // this object return true as well.
    return fStoragesChanged || fStationsChanged || fSubPlaylistsChanged || attributesChanged;
}
