// The importers of other systems' files over whatever a station is handed: a file must load
// (its bad lines as error items) or be refused with an error, one hour and one block of it
// must load alike, and what was loaded must pass the timing pass and save as the system's
// own playlist document. One target per importer is built from this source with
// FUZZ_IMPORTER (the class), FUZZ_IMPORTER_HEADER and FUZZ_EXTENSION; FUZZ_COMPANION names
// the extension of a companion file, written with the same bytes.

#include "FuzzInstance.h"
#include "FuzzSupport.h"

#include "Classes/FakeDatabase.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include FUZZ_IMPORTER_HEADER

namespace {

// Items "Item <ID>" for every ID but those starting with "x", which it does not know.
class TFuzzItemDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TFuzzItemDatabase, TFakeDatabase)
public:
    using TFakeDatabase::TFakeDatabase;
    IPlaylistItemPtr CreatePlaylistItem(const QString& iID) override {
        if (iID.startsWith(QLatin1Char('x')))
            throw EMessage(QStringLiteral("Item %1 not found").arg(iID));
        const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(QStringLiteral("Item ") + iID);
        item->SetDatabaseID(iID);
        return item;
    }
};

void Check(const IPlaylistPtr& iList) {
    for (int i = 0; i < iList->GetCount(); ++i)
        iList->GetStartTime(i, TStartTimeType::sttCalculated);
    try {
        iList->SaveToFileWithFilter(FuzzWriteFile(QStringLiteral("saved.kxp"), QByteArray()),
                                    QStringLiteral("KXP"));
    } catch (const Exception& error) {
        FuzzFailure("an imported playlist could not be saved", error.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    // Kept for the whole run; let go of at its end, before the instance it holds.
    static std::shared_ptr<TFuzzItemDatabase> database = [] {
        auto made = CreateObject<TFuzzItemDatabase>(FuzzInstance());
        FuzzAtEnd([] { database.reset(); });
        return made;
    }();
    const QByteArray input = FuzzBytes(iData, iSize);
    const QString file = FuzzWriteFile(QStringLiteral("input." FUZZ_EXTENSION), input);
#ifdef FUZZ_COMPANION
    FuzzWriteFile(QStringLiteral("input." FUZZ_COMPANION), input);
#endif
    const auto importer = CreateObject<FUZZ_IMPORTER>(FuzzInstance());
    const TInstanceObjectClass& importerClass = importer->GetClassType();
    try {
        Check(importer->LoadPlaylist(file, database, nullptr));
        if (TBasePlaylistImporter::SupportsHourFilter(importerClass))
            Check(importer->LoadPlaylistHour(file, 10, TPlaylistSplitMode::smAutomatic, QString(), database,
                                             nullptr));
        if (TBasePlaylistImporter::SupportsBlockFilter(importerClass))
            Check(importer->LoadPlaylistBlock(file, 10, 2, TPlaylistSplitMode::smAutomatic, QString(),
                                              TPlaylistSplitMode::smAutomatic, QString(), database, nullptr));
    } catch (const Exception& error) {
        FuzzRejected(error);
    }
    return 0;
}
