#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/NicePrivilege.h"
#include "Platform/Sound/SoundFixtures.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

namespace {

// The system's real-time broker as a test bus offers it: it notes what it is asked and grants
// or refuses (it cannot really raise a thread: the test looks at what the output believes).
class TFakeRealtimeKit : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
    Q_PROPERTY(int MaxRealtimePriority READ MaxRealtimePriority)
    Q_PROPERTY(qlonglong RTTimeUSecMax READ RTTimeUSecMax)
public:
    bool Refuse = false;
    std::vector<std::pair<qulonglong, uint>> Calls;

    int MaxRealtimePriority() const { return 5; }
    qlonglong RTTimeUSecMax() const { return 200000; }

public Q_SLOTS:
    void MakeThreadRealtime(qulonglong iThread, uint iPriority) {
        Calls.emplace_back(iThread, iPriority);
        if (Refuse)
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Operation not permitted"));
    }
};

// A private bus, which the program takes for the system bus through DBUS_SYSTEM_BUS_ADDRESS.
class RealtimeKitTest : public testing::Test {
protected:
    // The bus connections want an application object, which this test program has none of.
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance())
            sApplication = new QCoreApplication(sArgc, sArgv);
    }
    static void TearDownTestSuite() {
        delete sApplication;
        sApplication = nullptr;
    }
    static inline int sArgc = 1;
    static inline char sName[] = "sound_tests";
    static inline char* sArgv[] = {sName, nullptr};
    static inline QCoreApplication* sApplication = nullptr;

    void SetUp() override {
        fBroker.Refuse = false;
        fBroker.Calls.clear();
        ASSERT_TRUE(fTemp.isValid());
        fBus.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1"),
                    QStringLiteral("--address=unix:path=%1/bus").arg(fTemp.path())});
        ASSERT_TRUE(fBus.waitForStarted(10000));
        while (!fBus.canReadLine() && fBus.waitForReadyRead(30000)) {
        }
        fAddress = QString::fromUtf8(fBus.readLine()).trimmed();
        ASSERT_FALSE(fAddress.isEmpty());
        fSavedAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", fAddress.toUtf8());
        QDBusConnection broker = QDBusConnection::connectToBus(fAddress, QStringLiteral("fake-realtimekit"));
        ASSERT_TRUE(broker.isConnected()) << broker.lastError().message().toStdString();
        ASSERT_TRUE(broker.registerService(QStringLiteral("org.freedesktop.RealtimeKit1")));
        ASSERT_TRUE(
            broker.registerObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), &fBroker,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_EQ(getrlimit(RLIMIT_RTPRIO, &fSavedRtPrio), 0);
        ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &fSavedRtTime), 0);
        rlimit none = fSavedRtPrio;
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_RTPRIO, &none), 0);
    }
    void TearDown() override {
        QDBusConnection(QStringLiteral("fake-realtimekit"))
            .unregisterObject(QStringLiteral("/org/freedesktop/RealtimeKit1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-realtimekit"));
        setrlimit(RLIMIT_RTPRIO, &fSavedRtPrio);
        setrlimit(RLIMIT_RTTIME, &fSavedRtTime);
        if (fSavedAddress.isNull())
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        else
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", fSavedAddress);
        fBus.kill();
        fBus.waitForFinished(10000);
    }

    // A real-time null output made on a thread without the right to real-time scheduling
    // (its render thread takes that thread's rights), rendering a tone until iDone holds; the
    // bus is served on this thread meanwhile.
    TRenderScheduling Render(const std::function<bool(const TOutputDevice&)>& iDone) {
        std::shared_ptr<TNullDevice> device;
        std::thread maker([&] {
            if (DropNicePrivilege())
                device = TNullDevice::Create(48000, 2, TNullClock::ncRealTime, {256, 256});
        });
        maker.join();
        EXPECT_NE(device, nullptr);
        if (!device)
            return {};
        auto tone = ToneStream(48000, 2, 440.0, 0.25);
        device->Play(tone);
        EXPECT_TRUE(WaitForState([&] {
            QCoreApplication::processEvents();
            return iDone(*device);
        }));
        const TRenderScheduling result = device->RenderThreadScheduling();
        device->Stop(tone);
        device.reset();
        return result;
    }

    QTemporaryDir fTemp;
    QProcess fBus;
    QString fAddress;
    QByteArray fSavedAddress;
    // One broker object for the whole program: the bus's own thread lets go of what a closed
    // connection served only later, so the object outlives every test's connection.
    static TFakeRealtimeKit& Broker() {
        static auto* const broker = new TFakeRealtimeKit;
        return *broker;
    }
    TFakeRealtimeKit& fBroker = Broker();
    rlimit fSavedRtPrio{};
    rlimit fSavedRtTime{};
};

// The render thread that may not take real-time scheduling itself gets it from the broker, at
// the broker's highest priority, with the process's real-time CPU time within the broker's
// bound; nothing is reported.
TEST_F(RealtimeKitTest, TheBrokerGrantsTheRenderThreadRealTimeScheduling) {
    TSoundLogCapture log;
    const TRenderScheduling scheduling =
        Render([](const TOutputDevice& iDevice) { return iDevice.RenderThreadScheduling().RealTime; });
    EXPECT_TRUE(scheduling.RealTime);
    EXPECT_EQ(scheduling.Priority, 5);
    ASSERT_EQ(fBroker.Calls.size(), 1u);
    EXPECT_EQ(fBroker.Calls.front().first, qulonglong(scheduling.Thread));
    EXPECT_EQ(fBroker.Calls.front().second, 5u);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &limit), 0);
    EXPECT_EQ(limit.rlim_max, rlim_t(200000));
    EXPECT_TRUE(log.Matching(QStringLiteral("no real-time scheduling")).isEmpty())
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

// A broker that refuses, like one that is not there, leaves the output on its fallback, said
// once, with the broker's answer.
TEST_F(RealtimeKitTest, ARefusalIsReportedOnceWithTheBrokersAnswer) {
    fBroker.Refuse = true;
    TSoundLogCapture log;
    const TRenderScheduling scheduling = Render([&](const TOutputDevice&) {
        return !log.Matching(QStringLiteral("no real-time scheduling")).isEmpty();
    });
    EXPECT_FALSE(scheduling.RealTime);
    EXPECT_EQ(fBroker.Calls.size(), 1u);
    const QStringList lines = log.Matching(QStringLiteral("no real-time scheduling"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(
        lines.front().contains(QStringLiteral("the real-time broker refused (Operation not permitted)")))
        << lines.front().toStdString();
}

} // namespace

#include "RealtimeKitTest.moc"
