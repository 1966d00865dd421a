/*
 * Runs the window message remote against a fake message server on a private X display and checks
 * what passes between them. The display starts first, $DISPLAY is pointed at it, the server's
 * window is made, and only then is the remote added, which activates it. The server keeps the
 * messages it receives in a growing list, so the tests wait for a length and compare the new tail.
 * The tests of the settings and of an output without a server need no display.
 */
#include "modules/WMClient/WMClientRemote.h"

#include "Classes/Object/Exceptions.h"

#include "Classes/RemoteFixtures.h"
#include "Classes/XvfbServer.h"
#include "modules/WMClient/FakeMessageServer.h"

#include <gtest/gtest.h>

namespace {

// An Input key names the pair of numbers that the server sends and its value the command to run,
// so Input3_1 answers SendInput(3, 1).
const QStringList cServerConfig{"WindowName=GPIO Bridge \u00e9",
                                "RegisterMessage=GPIO_REGISTER",
                                "UnregisterMessage=GPIO_UNREGISTER",
                                "SetOutputMessage=GPIO_SET_OUTPUT",
                                "Input3_1=ON AIR",
                                "Input3_0=OFF AIR",
                                "Input12_5=MARK"};

// The server's settings with the key's line replaced.
QStringList ConfigWith(const QString& iKey, const QString& iValue) {
    // The change is made on a copy, so the shared settings stay whole. A key that is not in the
    // list changes nothing.
    QStringList config = cServerConfig;
    for (QString& line : config)
        if (line.startsWith(iKey + "="))
            line = iKey + "=" + iValue;
    return config;
}

// $DISPLAY names the test's X server while it lives.
class TDisplayVariable {
public:
    explicit TDisplayVariable(const QByteArray& iDisplay) : fSaved(qgetenv("DISPLAY")) {
        qputenv("DISPLAY", iDisplay);
    }
    ~TDisplayVariable() { qputenv("DISPLAY", fSaved); }
    TDisplayVariable(const TDisplayVariable&) = delete;
    TDisplayVariable& operator=(const TDisplayVariable&) = delete;

private:
    QByteArray fSaved;
};

// The remote registers its own window with the server, runs the commands bound to the inputs
// that the server sends, sets the server's outputs and unregisters before its window goes.
TEST(WMClientRemote, RegistersRunsTheBoundInputsSetsOutputsAndUnregisters) {
    TXvfbServer x;
    if (x.fDisplay.isEmpty())
        GTEST_SKIP() << "no Xvfb to run an X display with";
    // Must come before the fixture, as the remote finds its display through this variable. Locals
    // go in reverse order, so the fixture is gone before the variable is restored and the X server
    // stops.
    TDisplayVariable display(x.fDisplay);
    TFakeMessageServer server(x.fDisplay, QStringLiteral("GPIO Bridge \u00e9"));
    ASSERT_TRUE(server.Ready());
    TRemoteFixture f;
    const auto remote = f.AddRemote<TWMClientRemote>(cServerConfig);
    ASSERT_TRUE(remote->GetActive()) << f.LogTexts().join('\n').toStdString();
    EXPECT_EQ(remote->GetCaption(), QStringLiteral("Window Message Client (GPIO Bridge \u00e9)"));

    ASSERT_TRUE(WaitUntil([&] { return !server.Poll().isEmpty(); }));
    ASSERT_NE(server.Client(), 0U);
    EXPECT_EQ(server.Poll(), QStringList{QStringLiteral("GPIO_REGISTER %1 1024").arg(server.Client())});

    // Each pair runs the command of its own binding; a pair without one runs nothing.
    EXPECT_EQ(f.fCommands.ThroughMarker([&] {
        // 3_1 and 3_0 are bound and run in the order sent, while 4_1 has no binding. 12_5 runs
        // MARK, which ends the wait and is not part of the result.
        server.SendInput(3, 1);
        server.SendInput(4, 1);
        server.SendInput(3, 0);
        server.SendInput(12, 5);
    }),
              (QStringList{"ON AIR", "OFF AIR"}));

    remote->SetOutput(7, -2);
    remote->SetOutput(0, 1);
    // One registration and two outputs make three messages; mid(1) skips the registration.
    ASSERT_TRUE(WaitUntil([&] { return server.Poll().size() >= 3; }));
    EXPECT_EQ(server.Poll().mid(1), (QStringList{"GPIO_SET_OUTPUT 7 -2", "GPIO_SET_OUTPUT 0 1"}));
    // A negative output is refused with an exception, while a negative value, -2 above, goes
    // through unchanged.
    EXPECT_THROW(remote->SetOutput(-1, 1), ERangeError);

    const xcb_window_t client = server.Client();
    remote->SetActive(false);
    // Three messages so far plus the unregistering and the window's end make five. The order is
    // part of the check: the server hears of the client while its window still exists.
    ASSERT_TRUE(WaitUntil([&] { return server.Poll().size() >= 5; }));
    EXPECT_EQ(server.Poll().mid(3), (QStringList{QStringLiteral("GPIO_UNREGISTER %1 0").arg(client),
                                                 QStringLiteral("DESTROYED %1").arg(client)}));
    // The server found last stays known.
    remote->SetOutput(1, 1);
    ASSERT_TRUE(WaitUntil([&] { return server.Poll().size() >= 6; }));
    EXPECT_EQ(server.Poll().last(), "GPIO_SET_OUTPUT 1 1");
}

TEST(WMClientRemote, AServerTitledOnlyByWMNameIsFound) {
    TXvfbServer x;
    if (x.fDisplay.isEmpty())
        GTEST_SKIP() << "no Xvfb to run an X display with";
    TDisplayVariable display(x.fDisplay);
    TFakeMessageServer server(x.fDisplay, QStringLiteral("GPIO Bridge \u00e9"),
                              TFakeMessageServer::TTitle::WMName);
    ASSERT_TRUE(server.Ready());
    TRemoteFixture f;
    const auto remote = f.AddRemote<TWMClientRemote>(cServerConfig);
    ASSERT_TRUE(remote->GetActive()) << f.LogTexts().join('\n').toStdString();
    EXPECT_TRUE(WaitUntil(
        [&] { return server.Poll().size() == 1 && server.Poll()[0].startsWith("GPIO_REGISTER "); }));
}

// Whatever is missing, the remote stays off and the system log says what.
TEST(WMClientRemote, ActivationFailsWithTheCauseInTheLog) {
    TXvfbServer x;
    if (x.fDisplay.isEmpty())
        GTEST_SKIP() << "no Xvfb to run an X display with";
    // No fake server runs here, so the first case fails on the window title. The next two each
    // empty one message name, and the last names another display.
    const struct {
        QByteArray fDisplay;
        QStringList fConfig;
        QString fLogged;
    } cases[] = {
        {x.fDisplay, cServerConfig,
         "Error determining window handle: no top-level window is titled \"GPIO Bridge \u00e9\"."},
        {x.fDisplay, ConfigWith("RegisterMessage", ""), "Error determining Register message: "},
        {x.fDisplay, ConfigWith("SetOutputMessage", ""), "Error determining SetOutput message: "},
        {":8391", cServerConfig, "X display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fLogged.toStdString());
        // Set anew for each case and before the remote is added, since activation depends on it.
        // It is restored at the end of each pass, after the fixture has gone.
        TDisplayVariable variable(c.fDisplay);
        TRemoteFixture f;
        const auto remote = f.AddRemote<TWMClientRemote>(c.fConfig);
        EXPECT_FALSE(remote->GetActive());
        EXPECT_TRUE(f.LogTexts().join('\n').contains(c.fLogged)) << f.LogTexts().join('\n').toStdString();
    }
}

TEST(WMClientRemote, SetOutputBeforeAnyServerWasFoundFails) {
    TRemoteFixture f;
    // Created but not added to the fixture, so it was never activated and has no server to send
    // to.
    const auto remote = CreateObject<TWMClientRemote>(f.fInstance);
    try {
        remote->SetOutput(1, 1);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(ExceptionMessage(e), "WMClient interface not enabled.");
    }
}

// The four names and one "Input" key per binding; reading keeps what it is not given, takes
// only keys of two numbers, and an empty command removes a binding.
TEST(WMClientRemote, TheConfigurationRoundTrips) {
    TRemoteFixture f;
    const auto remote = CreateObject<TWMClientRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    values->SetText(cServerConfig.join('\n'));
    remote->SetConfig(values);
    values = std::make_shared<TConfigStringList>();
    values->SetText("WindowName=Other\nInput3_0=\nInput7_2=CART 1 START\nInputA_1=X\nInput5=Y\nInput1_2_3=Z");
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetWindowName(), "Other");
    EXPECT_EQ(remote->GetRegisterMessage(), "GPIO_REGISTER");
    // The second reading builds on the first: 3_0 goes because its command is empty, 3_1 and 12_5
    // stay in place, and 7_2 joins at the end. A_1, 5 and 1_2_3 are not pairs of numbers and leave
    // no binding.
    EXPECT_EQ(remote->GetMessages()->GetText(), "3_1=ON AIR\r\n12_5=MARK\r\n7_2=CART 1 START\r\n");
    const IConfigValuesPtr config = remote->GetConfig();
    for (const char* line :
         {"WindowName=Other", "RegisterMessage=GPIO_REGISTER", "UnregisterMessage=GPIO_UNREGISTER",
          "SetOutputMessage=GPIO_SET_OUTPUT", "Input3_1=ON AIR", "Input12_5=MARK", "Input7_2=CART 1 START"})
        EXPECT_GE(config->IndexOf(QString::fromLatin1(line)), 0) << line;

    // Comparing the whole text also covers the order of the lines, which the loop above does not.
    const auto copy = CreateObject<TWMClientRemote>(f.fInstance);
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetConfig()->GetText(), config->GetText());
}

} // namespace
