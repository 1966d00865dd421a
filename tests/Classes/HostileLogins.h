#pragma once

#include "Classes/HostileHTTPClients.h"
#include "Classes/TestSupport.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

// The logins of an HTTP server, plain or over TLS, for the tests of wrong ones: a request
// that logs a user in, the user whose password is guessed and another user, each with the
// right password.
struct TLoginTarget {
    int Port = 0;
    bool TLS = false;
    std::function<QByteArray(const QByteArray& iUser, const QByteArray& iPassword)> Request;
    QByteArray Guessed, GuessedPassword;
    QByteArray Other, OtherPassword;
};

// The first twelve characters of the status line of a login's answer, on a connection of its
// own from the loopback address iFrom (empty when none came); iSent is called once the
// request was sent or could not be.
inline QByteArray LoginStatus(const TLoginTarget& iTarget, const QByteArray& iUser,
                              const QByteArray& iPassword, quint32 iFrom,
                              const std::function<void()>& iSent = {}) {
    THostileClient client;
    const bool sent =
        client.Connect(iTarget.Port, iTarget.TLS, 0, iFrom) && client.Send(iTarget.Request(iUser, iPassword));
    if (iSent)
        iSent();
    return sent ? client.ReadLine(std::chrono::seconds(60)).left(12) : QByteArray();
}

// While 200 wrong logins of one user come at once from eight peers, the right login of another
// user, and that of the same user from another peer, are answered within a second: no lock
// is held while a password is checked (eight slow checks run at once), and the wrong ones of
// a peer are checked one at a time.
inline void RunLoginBurst(const TLoginTarget& iTarget) {
    SCOPED_TRACE(iTarget.TLS ? "over TLS" : "over plain TCP");
    // A right login; with iBounded it must be answered within a second.
    const auto timed = [&](const QByteArray& iUser, const QByteArray& iPassword, quint32 iFrom,
                           bool iBounded = true) {
        const auto start = std::chrono::steady_clock::now();
        const QByteArray status = LoginStatus(iTarget, iUser, iPassword, iFrom);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(status, "HTTP/1.1 200") << iUser.toStdString();
        EXPECT_TRUE(!iBounded || took.count() <= 1000)
            << iUser.toStdString() << " took " << took.count() << " ms";
    };
    // Both users have logged in before, as a station's clients have: their right logins are
    // answered from the check they passed, so that the burst shows what holds them up and not
    // what one slow hash costs on a busy machine.
    timed(iTarget.Other, iTarget.OtherPassword, INADDR_LOOPBACK, false);
    timed(iTarget.Guessed, iTarget.GuessedPassword, INADDR_LOOPBACK, false);
    TRequestBurst wrong(200, [&](int iIndex, const std::function<void()>& iSent) {
        return LoginStatus(iTarget, iTarget.Guessed, "guess" + QByteArray::number(iIndex), BurstPeer(iIndex),
                           iSent);
    });
    ASSERT_TRUE(WaitUntil([&] { return wrong.Sent() == 200; }, std::chrono::seconds(30)));
    timed(iTarget.Other, iTarget.OtherPassword, INADDR_LOOPBACK);
    timed(iTarget.Guessed, iTarget.GuessedPassword, 0x7F000002);
    for (const QByteArray& status : wrong.Join())
        EXPECT_EQ(status, "HTTP/1.1 401");
}

// Guesses of a peer and user on connection after connection make the pair wait longer and
// longer: after 4 s of them, even the right password of the pair is refused unchecked, while
// another user of the peer and the same user from another peer get in; once the pause is
// over the right password gets in again.
inline void RunGuessesAcrossConnections(const TLoginTarget& iTarget) {
    SCOPED_TRACE(iTarget.TLS ? "over TLS" : "over plain TCP");
    const auto status = [&](const QByteArray& iUser, const QByteArray& iPassword, quint32 iFrom) {
        return LoginStatus(iTarget, iUser, iPassword, iFrom);
    };
    // Checked at 0, 0.25, 0.75, 1.75 and 3.75 s: the last pause lasts 4 s.
    const auto start = std::chrono::steady_clock::now();
    int i = 0;
    for (; std::chrono::steady_clock::now() - start < std::chrono::seconds(4); ++i)
        ASSERT_EQ(status(iTarget.Guessed, "guess" + QByteArray::number(i), INADDR_LOOPBACK), "HTTP/1.1 401");
    // Then one more guess and, right behind it, the right password, on connections made (and
    // their TLS handshakes done) beforehand: the password meets the pause that the guess met
    // or began, or the guess's check under way, which refuses another password unchecked. A
    // connection made after the guess's answer could come just after a pause has ended.
    THostileClient guess, right;
    ASSERT_TRUE(guess.Connect(iTarget.Port, iTarget.TLS, 0, INADDR_LOOPBACK));
    ASSERT_TRUE(right.Connect(iTarget.Port, iTarget.TLS, 0, INADDR_LOOPBACK));
    ASSERT_TRUE(guess.Send(iTarget.Request(iTarget.Guessed, "guess" + QByteArray::number(i))));
    ASSERT_TRUE(right.Send(iTarget.Request(iTarget.Guessed, iTarget.GuessedPassword)));
    EXPECT_EQ(guess.ReadLine(std::chrono::seconds(60)).left(12), "HTTP/1.1 401");
    EXPECT_EQ(right.ReadLine(std::chrono::seconds(60)).left(12), "HTTP/1.1 401");
    EXPECT_EQ(status(iTarget.Other, iTarget.OtherPassword, INADDR_LOOPBACK), "HTTP/1.1 200");
    EXPECT_EQ(status(iTarget.Guessed, iTarget.GuessedPassword, 0x7F000002), "HTTP/1.1 200");
    EXPECT_TRUE(WaitUntil(
        [&] { return status(iTarget.Guessed, iTarget.GuessedPassword, INADDR_LOOPBACK) == "HTTP/1.1 200"; },
        std::chrono::seconds(30)));
}
