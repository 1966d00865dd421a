#include "Classes/Object/Factory.h"
#include "Classes/TestSupport.h"
#include "DB/Access/StationOnAirFixture.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "Playout/Playback/PlaybackControl.h"

#include <gtest/gtest.h>

namespace {

// The program with its module list on a station database file: the generation action makes
// the hours of New Year's Eve 23:00 and New Year's Day 00:00 from the week's template
// assignments, the database playlist actions load the first and append the second into the
// playout, and the automation plays them on the no-audio output, in real time, across
// midnight. Every item that went on air is written back to the database's play log, with
// the time it started.
TEST(GeneratedHoursOnAir, HoursGeneratedByTheActionPlayAcrossMidnightAndGoToThePlayLog) {
    // Four seconds before midnight until the automation starts, then on with the wall clock:
    // the eve's two idents start before midnight, with two seconds to spare for a busy
    // machine, the new year's after it.
    TStationOnAir station(EncodeDateTime(QDate(2026, 12, 31), QTime(23, 59, 56)));
    ASSERT_NO_FATAL_FAILURE(station.Open());
    const auto& instance = station.Instance;
    const auto& engine = station.Engine;
    const auto& connection = station.Connection;
    // Four idents of two seconds in the storage, each of its own title and voice.
    for (int i = 1; i <= 4; ++i)
        station.AddIdent(i);
    // Every hour of the week: two idents from the folder.
    {
        auto hour = CreateObject<TDBTemplate>(instance);
        hour->SetName(QStringLiteral("Idents"));
        for (int i = 0; i < 2; ++i) {
            auto random = CreateObject<TRandomDBTemplateItem>(instance);
            random->SetFolder(QStringLiteral("5"));
            hour->Add(random);
        }
        const QString id =
            connection->ProcessRequest("POST", "/hourtemplates/", hour->Save(0), nullptr, nullptr)
                ->AsObject()
                ->FindString("_id", QString());
        ASSERT_FALSE(id.isEmpty());
        auto week = std::make_shared<TPersistentArray>();
        for (int day = 1; day <= 7; ++day)
            for (int h = 0; h < 24; ++h)
                week->AddObject()->SetNumber("Day", day)->SetNumber("Hour", h)->SetString("Template", id);
        connection->ProcessRequest("PUT", "/hourtemplateassignments/0", week, nullptr, nullptr);
    }

    IFactory& factory = instance->GetFactory();
    auto generate = std::dynamic_pointer_cast<IDBGeneratePlaylistsAction>(
        factory.CreateObjectByClassID<IAction>("DatabaseGeneratePlaylists"));
    ASSERT_NE(generate, nullptr);
    generate->SetDatabaseID(connection->GetUniqueID());
    generate->SetHours(2);
    generate->SetIncludeCurrent(true);
    generate->Execute(0, 0);
    const auto count = [&](const char* iHour) {
        return connection
            ->ProcessRequest("GET", QStringLiteral("/playlists/%1/0/count").arg(iHour), nullptr, nullptr,
                             nullptr)
            ->AsNumber()
            ->GetIntValue();
    };
    ASSERT_EQ(count("2026/12/31/23"), 2);
    ASSERT_EQ(count("2027/01/01/00"), 2);

    // The playout takes the current hour and appends the next, as the event scheduler's
    // actions would at the end of the hour.
    auto load = std::dynamic_pointer_cast<IDatabasePlaylistAction>(
        factory.CreateObjectByClassID<IAction>("DatabaseLoadPlaylist"));
    auto append = std::dynamic_pointer_cast<IDatabasePlaylistAction>(
        factory.CreateObjectByClassID<IAction>("DatabaseAppendPlaylist"));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(append, nullptr);
    for (const auto& action : {load, append})
        action->SetDatabaseID(connection->GetUniqueID());
    append->SetPlaylistOptions({TPlaylistActionOption::paoNextPlaylist});
    load->Execute(0, 0);
    append->Execute(0, 0);
    std::shared_ptr<TPlaybackControl> control = engine->GetPlaybackControlObject(0);
    ASSERT_EQ(control->GetCount(), 4);
    QStringList planned;
    for (int i = 0; i < control->GetCount(); ++i)
        planned << control->GetItem(i)->GetDatabaseID();

    control->SetAutomation(true);
    station.Run();
    control->AutomationPlay();

    std::vector<TStationOnAir::TLogRow> log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = station.PlayLog();
            return log.size() >= 4;
        },
        std::chrono::seconds(60)))
        << log.size() << " entries";
    ASSERT_EQ(log.size(), 4u);
    QStringList played;
    for (const TStationOnAir::TLogRow& row : log) {
        played << row.Item;
        // The time on air the player reports at its stop: on a busy machine the stop of a
        // two-second ident can come a little late, never early.
        EXPECT_GE(row.Duration, 1.9) << row.Item.toStdString();
        EXPECT_LE(row.Duration, 3.0) << row.Item.toStdString();
    }
    EXPECT_EQ(played, planned);
    // The eve's hour starts before midnight, the new year's hour after it.
    EXPECT_TRUE(log[0].Start.startsWith("2026-12-31 23:59:5")) << log[0].Start.toStdString();
    EXPECT_TRUE(log[1].Start.startsWith("2026-12-31 23:59:5")) << log[1].Start.toStdString();
    EXPECT_TRUE(log[2].Start.startsWith("2027-01-01 00:00:0")) << log[2].Start.toStdString();
    EXPECT_TRUE(log[3].Start.startsWith("2027-01-01 00:00:0")) << log[3].Start.toStdString();

    // What the test holds holds the instance.
    control.reset();
    generate.reset();
    load.reset();
    append.reset();
    station.Close();
}

} // namespace
