/*
 * Puts the sound processing page on a live chain and checks that a plug-in added there is
 * installed without a further step. The fixture gives each test a fresh instance and registers one
 * plug-in class with its factory. The test attaches a chain to a stream of constant level, hands
 * the chain to the page, and takes it away again before the page ends.
 */
#include "modules/BassAudio/DSP/BassDSPPluginsConfigPage.h"

#include "Classes/Object/Factory.h"
#include "Classes/TestInstance.h"
#include "GUI/Controls/Peakmeter.h"
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"
#include "modules/BassAudio/DSP/BassDSPPluginList.h"
#include "Platform/Sound/Render/PushStream.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class BassDSPPluginsConfigPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            sApplication = new QApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        delete sApplication;
        sApplication = nullptr;
    }
    void SetUp() override {
        fInstance = MakeTestInstance();
        // The page's add list comes from the factory: this one registration is why the test finds
        // a single class, at index 0.
        fInstance->GetFactory().RegisterClass<IBassStreamDSPPlugin>(
            TAmplificationDSPPlugin::ClassType().CreateAdapter(), 0);
    }
    void TearDown() override { ReleaseInstance(fInstance); }

    // QApplication refers to argc and argv for its whole life, so they are static and not locals
    // of the set-up.
    static inline int sArgc = 1;
    static inline char sName[] = "test";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QApplication* sApplication = nullptr;
    std::shared_ptr<TInstanceData> fInstance;
};

// The page shows the chain's meters, and a plug-in added on it works in the chain at once.
TEST_F(BassDSPPluginsConfigPageTest, APluginAddedOnThePageIsHeardAtOnce) {
    const auto stream = TProcStream::Create(44100, 2, [](float* oBuffer, size_t iFrames, bool&) {
        std::fill(oBuffer, oBuffer + 2 * iFrames, 0.5f);
        return iFrames;
    });
    const auto chain = CreateObject<TBassStreamDSPPluginList>(fInstance);
    chain->Attach(stream);
    {
        std::unique_ptr<TBassDSPPluginsConfigPageForm> page(
            CreateInstanceForm<TBassDSPPluginsConfigPageForm>(nullptr, fInstance, true));
        EXPECT_EQ(page->GetPeakmeterIn()->GetLevelInfo(), nullptr);
        page->SetList(chain);
        EXPECT_NE(page->GetPeakmeterIn()->GetLevelInfo(), nullptr);
        EXPECT_NE(page->GetPeakmeterOut()->GetLevelInfo(), nullptr);
        ASSERT_EQ(page->GetAddClasses().size(), 1u);
        EXPECT_EQ(page->findChild<QWidget*>("pnlLevelIn")->height(), 32);
        // The amplification has no dialog of its own: it joins at once, and is installed.
        page->AddObjectOfClass(0);
        ASSERT_EQ(chain->GetCount(), 1);
        const auto plugin = std::dynamic_pointer_cast<TAmplificationDSPPlugin>(chain->GetItem(0));
        EXPECT_NE(plugin->GetEffect(), nullptr);
        // Without a list the meters must lose their level source too, since it belongs to a chain
        // the page no longer shows.
        page->SetList(nullptr);
        EXPECT_EQ(page->GetPeakmeterOut()->GetLevelInfo(), nullptr);
    }
    chain->Clear();
}

} // namespace
