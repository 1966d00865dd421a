#pragma once

#include "Classes/Configuration.h"
#include "Classes/InstanceData.h"

#include <memory>

// A configuration store that has no values: every read gives the default.
class TBenchConfiguration final : public IConfiguration {
public:
    QString ReadString(const QString&, const QString&, const QString&, const QString& d) override {
        return d;
    }
    int ReadInteger(const QString&, const QString&, const QString&, int d) override { return d; }
    float ReadFloat(const QString&, const QString&, const QString&, float d) override { return d; }
    bool ReadOnOff(const QString&, const QString&, const QString&, bool d) override { return d; }
    void WriteString(const QString&, const QString&, const QString&, const QString&) override {}
    void EraseSection(const QString&, const QString&) override {}
};

inline std::shared_ptr<TInstanceData> BenchInstance() {
    return std::make_shared<TInstanceData>(std::make_shared<TBenchConfiguration>());
}
