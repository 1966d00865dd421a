#pragma once

#include "Classes/Config/IniFileConfiguration.h"
#include "Classes/Instance/InstanceData.h"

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
