#pragma once

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/BassManagerInterface.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class TBenchConfigurationFolder {
protected:
    TBenchConfigurationFolder() { QDir(fFolder.path()).mkpath(QStringLiteral("config")); }

    QTemporaryDir fFolder;
};

// The configuration store over an empty temporary folder: every read gives the default.
class TBenchConfiguration final : private TBenchConfigurationFolder, public TIniFileConfiguration {
public:
    TBenchConfiguration()
        : TIniFileConfiguration(fFolder.path() + QStringLiteral("/config"),
                                fFolder.path() + QStringLiteral("/bench.key")) {}
};

inline std::shared_ptr<TInstanceData> BenchInstance() {
    return CreateInstanceData<TInstanceData>(std::make_shared<TBenchConfiguration>());
}

// The audio settings of a run without a configured audio module: none of the options.
class TBenchBassManager final : public IBassManager {
public:
    TBassOptions GetOptions() override { return {}; }
    int GetDefaultRecordingPrebufferLength() override { return 0; }
    IBassMixerPlaybackDevicePtr GetNoPlaybackDevice() override { return nullptr; }
    std::uint32_t GetCreateFlags(const IPlaylistItemPtr&) override { return 0; }
    TNetworkOptions GetNetworkOptions() override { return {}; }
};
