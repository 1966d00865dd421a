#pragma once

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"

#include <QDir>
#include <QTemporaryDir>

#include <functional>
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

// The same, with what iPrepare writes into the store before the instance reads it.
inline std::shared_ptr<TInstanceData> BenchInstance(const std::function<void(IConfiguration&)>& iPrepare) {
    const auto config = std::make_shared<TBenchConfiguration>();
    iPrepare(*config);
    return CreateInstanceData<TInstanceData>(config);
}
