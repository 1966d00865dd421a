/*
 * Supplies the source tests with WAV files computed frame by frame, with titled cueable items, and
 * with an instance that has a bass manager among its clients and the file item and track cue
 * classes in its factory.
 */
#include "SourceFixtures.h"

#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Factory.h"
#include "Platform/Sound/SoundFixtures.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

void WriteStereoWav(const QString& iPath, double iSeconds, const std::function<float(std::size_t)>& iLevel) {
    constexpr int cRate = 44100;
    std::vector<int16_t> samples;
    const auto frames = std::size_t(iSeconds * cRate);
    for (std::size_t n = 0; n < frames; ++n) {
        // iLevel has to stay from -1.0 up to just below 1.0: 0.5 becomes 16384, while 1.0 would
        // give 32768, one more than 16 bits hold.
        const auto value = int16_t(std::lround(iLevel(n) * 32768.0f));
        samples.push_back(value);
        samples.push_back(value);
    }
    QFile file(iPath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << iPath.toStdString();
    file.write(WavBytes(samples, 2, cRate));
}

void SourceFixture::SetUp() {
    {
        // The lock covers only the change to the client list.
        auto lock = fInstance->LockClients();
        fInstance->GetClients()->AddStrong(fManager);
    }
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    fInstance->GetFactory().RegisterClass<ICueDataItem>(TTrackCueDataItem::ClassType().CreateAdapter(), 0);
}

std::shared_ptr<TSourceTestItem> SourceFixture::NewItem(const QString& iTitle) {
    auto item = CreateObject<TSourceTestItem>(fInstance);
    item->SetTitle(iTitle);
    return item;
}
