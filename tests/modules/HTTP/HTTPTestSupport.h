#pragma once

#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/Logger.h"
#include "modules/Core/CoreModule.h"
#include "modules/HTTP/HTTPModule.h"

#include "Classes/FileData/LoopbackHTTPServer.h"
#include "Classes/LogFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

// "HTTP/1.1 200 OK" with a short body.
inline QByteArray OkResponse(const QByteArray& iBody = "OK") {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(iBody.size()) + "\r\nConnection: close\r\n\r\n" + iBody;
}

// The query parameters of a request target, percent-decoded as bytes ("+" stays "+").
inline QList<QPair<QByteArray, QByteArray>> QueryOf(const QByteArray& iTarget) {
    QList<QPair<QByteArray, QByteArray>> result;
    const qsizetype question = iTarget.indexOf('?');
    if (question < 0)
        return result;
    for (const QByteArray& pair : iTarget.mid(question + 1).split('&')) {
        const qsizetype equals = pair.indexOf('=');
        result.append({QByteArray::fromPercentEncoding(pair.left(equals)),
                       QByteArray::fromPercentEncoding(equals < 0 ? QByteArray() : pair.mid(equals + 1))});
    }
    return result;
}

inline QByteArray QueryValue(const QByteArray& iTarget, const QByteArray& iName) {
    for (const auto& [name, value] : QueryOf(iTarget))
        if (name == iName)
            return value;
    return "<missing>";
}

// A form field's value as a server decodes it once.
inline QByteArray FormDecoded(QByteArray iValue) {
    return QByteArray::fromPercentEncoding(iValue.replace('+', ' '));
}

// An instance with the HTTP module (and the core module, whose script functions hand
// results back) in a temporary root folder, and a loopback server that answers every
// request with iResponse unless a test sets another answer.
class THTTPFixture : public testing::Test {
protected:
    // Settings of "Ondalis.ini" to write before the instance starts.
    virtual QByteArray MainConfig() const { return "[Options]\r\nNoLoggingOffAir=off\r\n"; }

    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        ASSERT_TRUE(QDir(fRoot.path()).mkpath(QStringLiteral("config")));
        QFile config(fRoot.filePath(QStringLiteral("config/Ondalis.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(MainConfig());
        config.close();
        fInstance = CreateInstanceData<TOndalisInstance>(
            fRoot.path(), QString(), QString(), QString(),
            TModuleConstructors{{QStringLiteral("Core"), CreateModule<TCoreModule>},
                                {QStringLiteral("HTTP"), CreateModule<THTTPModule>}});
        fInstance->Initialize();
    }
    void TearDown() override {
        if (fInstance)
            fInstance->Finalize();
    }

    // A log interface of class T made from iLines and switched on.
    template <class T>
    std::shared_ptr<T> Make(const QStringList& iLines) {
        auto logInterface = CreateObject<T>(IInstanceDataPtr(fInstance));
        auto values = std::make_shared<TConfigStringList>();
        for (const QString& line : iLines)
            values->Add(line);
        logInterface->SetConfig(values);
        logInterface->SetActive(true);
        return logInterface;
    }
    // "BaseURL=http://127.0.0.1:port/path" and the like.
    QString URL(const char* iPath) const { return fServer.URL(iPath); }

    // The system-log lines that hold iText, once the logger has handled what came before.
    std::vector<QString> LogLinesWith(const QString& iText) {
        EXPECT_TRUE(SyncLogger(fInstance->GetLogger()));
        std::vector<QString> lines;
        for (const QString& line : LogMessages(fInstance->GetLogger()))
            if (line.contains(iText))
                lines.push_back(line);
        return lines;
    }
    // Waits until iCount lines that hold iText are in the system log.
    bool WaitForLogLines(const QString& iText, std::size_t iCount = 1) {
        return WaitUntil(
            [&] {
                const std::vector<QString> all = LogMessages(fInstance->GetLogger());
                return std::size_t(std::count_if(all.begin(), all.end(), [&](const QString& iLine) {
                           return iLine.contains(iText);
                       })) >= iCount;
            },
            std::chrono::seconds(30));
    }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    using TAnswer =
        std::function<void(const TLoopbackHTTPServer::TRequest&, TLoopbackHTTPServer::TConnection&)>;
    // How the server answers; set before the first request.
    void SetAnswer(TAnswer iAnswer) {
        std::lock_guard lock(fAnswerLock);
        fAnswer = std::move(iAnswer);
    }

    std::mutex fAnswerLock;
    TAnswer fAnswer = [](const TLoopbackHTTPServer::TRequest&,
                         TLoopbackHTTPServer::TConnection& ioConnection) { ioConnection.Send(OkResponse()); };
    TLoopbackHTTPServer fServer{[this](const TLoopbackHTTPServer::TRequest& iRequest,
                                       TLoopbackHTTPServer::TConnection& ioConnection) {
        TAnswer answer;
        {
            std::lock_guard lock(fAnswerLock);
            answer = fAnswer;
        }
        answer(iRequest, ioConnection);
    }};
};
