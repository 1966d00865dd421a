#pragma once

#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ConfigStringList.h"
#include "GUI/GUITestSupport.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"

#include <gtest/gtest.h>

#include <memory>

// The first screen object of the list whose window is a T; none when there is none.
template <class T>
T* FindToolWindow(TToolWindowList& iList) {
    for (int i = 0; i < iList.GetCount(); ++i)
        if (auto* form = dynamic_cast<T*>(iList.GetToolWindow(i)->GetToolWindowForm()))
            return form;
    return nullptr;
}

// Settings lines "key=value" as a window reads them.
inline IConfigValuesPtr ToolWindowValues(const QStringList& iLines) {
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        values->WriteString(line.section(u'=', 0, 0), line.section(u'=', 1));
    return values;
}

// Tool windows of one kind on a test instance, configured from settings lines and driven by
// commands as every remote sends them.
class TToolWindowFixture : public testing::Test {
protected:
    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);

    void TearDown() override {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
        ReleaseInstance(fInstance);
    }
    template <class T>
    std::unique_ptr<T> Make(const QStringList& iConfig = {}) {
        std::unique_ptr<T> form(CreateInstanceForm<T>(nullptr, fInstance));
        form->SetConfig(ToolWindowValues(iConfig));
        return form;
    }
    // Sends the command through the remote controller and lets the window's queue deliver it.
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
};
