#include "Classes/Instance/SingleInstanceServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The second start waits for the answer on a thread of its own while this thread serves;
// false when it has not finished within a generous bound.
bool ServeUntilAnswered(const QString& iName, bool& oAnswered) {
    auto second =
        std::async(std::launch::async, [&] { return TSingleInstanceServer::ActivateRunning(iName); });
    QElapsedTimer timer;
    timer.start();
    while (second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (timer.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    oAnswered = second.get();
    return true;
}

// A server under the name answers one second start and brings its window forward once.
void ExpectServerAnswersOnce(const QString& iName) {
    int activations = 0;
    TSingleInstanceServer server([&] { ++activations; });
    ASSERT_TRUE(server.Listen(iName));
    bool answered = false;
    ASSERT_TRUE(ServeUntilAnswered(iName, answered));
    EXPECT_TRUE(answered);
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstanceServerTest, OneRootFolderHasOneNameWhateverItsCaseAndTrailingDelimiter) {
    const QString name = MainWindowClassName("/home/studio/Ondalis Root/");
    EXPECT_TRUE(name.startsWith("VELMAR CORAVEL "));
    EXPECT_EQ(name.size(), QString("VELMAR CORAVEL ").size() + 32);
    for (const char* same :
         {"/home/studio/Ondalis Root", "/HOME/STUDIO/ONDALIS ROOT/", "/home/studio/ondalis root"})
        EXPECT_EQ(MainWindowClassName(same), name) << same;
    for (const char* other : {"/home/studio/Ondalis Root2", "/home/studio", "/home/studio/Ondalis Root/sub"})
        EXPECT_NE(MainWindowClassName(other), name) << other;
}

TEST(SingleInstanceServerTest, ASecondStartBringsTheFirstToTheFront) {
    const QString name = MainWindowClassName("/tmp/" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_FALSE(TSingleInstanceServer::ActivateRunning(name, 500)) << "nobody answers yet";

    ExpectServerAnswersOnce(name);
}

TEST(SingleInstanceServerTest, TheSocketOfADeadProcessIsTakenOver) {
    const QString name = MainWindowClassName("/tmp/" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // What a process that died leaves behind: a bound socket file that nobody listens on.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + "/" + name);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
    EXPECT_FALSE(TSingleInstanceServer::ActivateRunning(name, 500));

    ExpectServerAnswersOnce(name);
}

} // namespace
