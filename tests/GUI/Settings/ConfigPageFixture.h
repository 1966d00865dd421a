#pragma once

#include "Classes/Config/Configuration.h"
#include "GUI/GUITestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// One settings page of type T made on a test instance, as the settings window makes it.
template <class T>
class ConfigPageFixture : public ::testing::Test {
protected:
    void TearDown() override {
        fPage.reset();
        fInstance->Finalize();
    }
    T& OpenPage() {
        fPage.reset(CreateInstanceForm<T>(nullptr, fInstance, true));
        return *fPage;
    }
    QString Stored(const QString& iCategory, const QString& iSection, const QString& iKey) {
        return fConfig->ReadString(iCategory, iSection, iKey, QStringLiteral("absent"));
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::unique_ptr<T> fPage;
};
