/*
 * Runs a playout main window class from start to end within one test process. The test registers
 * its own class, whose DoCreateForm records which services are already active and schedules a
 * script for the event loop. That script minimizes the window, lets another thread act as a second
 * start, and closes the window once the answer is in, which ends the run. The recorded flags are
 * checked only after RunMainWindowClass has returned. A second test covers the class's factory
 * record.
 */
#include "GUI/MainWindow/PlayoutMainWindowClass.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SingleInstanceServer.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainWindow/SplashForm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

// A playout mode whose main window is a plain window: while it runs, a second start on the
// same root folder asks for it from another thread; then the window closes.
class TTestPlayoutWindowClass final : public TBasePlayoutMainWindowClass {
public:
    QString GetClassID() const override { return QStringLiteral("playout"); }

    bool LogInterfacesActive = false;
    bool RemotesActive = false;
    bool SplashShown = false;
    bool SecondStartAnswered = false;
    bool RestoredByIt = false;
    bool FormFreed = false;

protected:
    std::unique_ptr<QWidget> DoCreateForm(const IInstanceDataPtr& iInstance) override {
        // Read at the moment the form is made, so true means the service was started before the
        // window and not merely at some time during the run.
        LogInterfacesActive = iInstance->GetLogger()->GetLogInterfaces()->GetActive();
        RemotesActive = iInstance->GetRemoteController()->GetActive();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<TSplashForm*>(window) && window->isVisible())
                SplashShown = true;
        auto form = std::make_unique<QWidget>();
        // The handler writes to this object when the form is destroyed, so the window class must
        // outlive its form; the test holds it by shared pointer until the flags are read.
        QObject::connect(form.get(), &QObject::destroyed, [this] { FormFreed = true; });
        QWidget* window = form.get();
        const QString name = MainWindowClassName(iInstance->GetRootFolder());
        // A zero timer fires only once the event loop runs, that is after this method has returned
        // the form. With the window as context it cannot fire after the window is gone.
        QTimer::singleShot(0, window, [this, window, name] {
            window->setWindowState(Qt::WindowMinimized);
            // The request runs on another thread because this one must keep its event loop going
            // to answer it; waiting for it here would block the answer. A future cannot be copied,
            // so the lambda shares it by pointer.
            auto second = std::make_shared<std::future<bool>>(std::async(
                std::launch::async, [name] { return TSingleInstanceServer::ActivateRunning(name); }));
            auto* poll = new QTimer(window);
            QObject::connect(poll, &QTimer::timeout, window, [this, window, second, poll] {
                // A wait of zero seconds only asks whether the result is there, leaving the event
                // loop free until the next tick.
                if (second->wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                    return;
                // The window's close ends the loop only once it is back in it, and on a busy
                // machine the timer is due again by then: the answer is taken once.
                poll->stop();
                SecondStartAnswered = second->get();
                RestoredByIt = !window->isMinimized();
                window->close();
            });
            poll->start(5);
        });
        return form;
    }
};

TEST(PlayoutMainWindowClassTest, RunsTheMainWindowAfterTheServicesAndAnswersASecondStart) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    auto instance = MakeTestInstance(nullptr, root.path() + "/");
    TGlobalOptions options = instance->GetOptions();
    options.Include(TGlobalOption::goSplashScreen);
    instance->SetOptions(options);
    auto windowClass = std::make_shared<TTestPlayoutWindowClass>();
    instance->GetFactory().RegisterClass<IMainWindowClass>(windowClass, 0);

    ASSERT_TRUE(RunMainWindowClass(instance, "playout", instance->GetFactory().CreateStrings()));
    EXPECT_TRUE(windowClass->LogInterfacesActive);
    EXPECT_TRUE(windowClass->RemotesActive);
    EXPECT_TRUE(windowClass->SplashShown);
    EXPECT_TRUE(windowClass->SecondStartAnswered);
    EXPECT_TRUE(windowClass->RestoredByIt);
    EXPECT_TRUE(windowClass->FormFreed);
    EXPECT_EQ(TGUIContext::Get().ApplicationTitle(), "VELMAR CORAVEL");
    // Once it has ended, nobody answers for the folder any more.
    EXPECT_FALSE(TSingleInstanceServer::ActivateRunning(MainWindowClassName(root.path()), 500));
    // The splash can outlive the run, so any that is left is deleted before the instance is
    // released. The loop walks a list of its own, which deleting a widget does not change.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<TSplashForm*>(window))
            delete splash;
    windowClass.reset();
    ReleaseInstance(instance);
}

TEST(PlayoutMainWindowClassTest, IsItsOwnFactoryRecordAndCannotBeMadeThroughTheFactory) {
    auto instance = MakeTestInstance();
    TTestPlayoutWindowClass windowClass;
    EXPECT_EQ(windowClass.GetClassTypeDescription(), "Main window");
    EXPECT_EQ(windowClass.GetClassDescription(), "");
    EXPECT_EQ(windowClass.GetClassPriority(), 0);
    // Both ways of creating must throw. ADD_FAILURE does not end the test, so the second is still
    // tried if the first one returns.
    for (const auto& create :
         {std::function<void()>([&] { windowClass.CreateInstance(instance); }),
          std::function<void()>([&] { windowClass.CreateInstanceWithParameters(instance, {}); })}) {
        try {
            create();
            ADD_FAILURE() << "made through the factory";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Call Run() instead.");
        }
    }
    ReleaseInstance(instance);
}

} // namespace
