#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/FileLogInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Storage/ConfigObject.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// Records the commands that the instance's remote controller executes ("EXECUTE").
class TCommandRecorder {
public:
    explicit TCommandRecorder(const IInstanceDataPtr& iInstance)
        : fInstance(iInstance), fQueue(iInstance, QStringLiteral("TCommandRecorder")) {
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("EXECUTE"))
                fCommands.Record(m);
        });
        fQueue.BeginObserve(fInstance->GetRemoteController());
    }
    ~TCommandRecorder() { fQueue.EndObserve(fInstance->GetRemoteController()); }
    TCommandRecorder(const TCommandRecorder&) = delete;
    TCommandRecorder& operator=(const TCommandRecorder&) = delete;

    bool WaitFor(std::size_t iCount, std::chrono::milliseconds iTimeout = std::chrono::seconds(10)) {
        return fCommands.WaitFor(iCount, iTimeout);
    }
    QStringList Commands() {
        QStringList result;
        for (const IBaseMessagePtr& m : fCommands.Messages())
            result << m->GetData(0).toString();
        return result;
    }
    // Every command so far, once what the remotes posted before the call has been executed:
    // a remote's message reaches the controller, which posts the commands on.
    QStringList Settled() {
        WaitForDelivery(fInstance);
        WaitForDelivery(fInstance);
        return Commands();
    }
    void Clear() { fCommands.Clear(); }
    // The commands that what iSend puts on a line runs, once the command iMarker, which iSend
    // causes last, shows that all before it are through; the marker is left out.
    QStringList ThroughMarker(const std::function<void()>& iSend,
                              const QString& iMarker = QStringLiteral("MARK")) {
        Clear();
        iSend();
        EXPECT_TRUE(WaitUntil([&] { return Commands().contains(iMarker); }))
            << Commands().join('|').toStdString();
        QStringList commands = Settled();
        commands.removeAll(iMarker);
        return commands;
    }
    void KeepOnlyTheCount() { fCommands.KeepOnlyTheCount(); }
    std::size_t Count() { return fCommands.Count(); }

private:
    IInstanceDataPtr fInstance;
    TDefaultMessageQueue fQueue;
    TMessageRecorder fCommands;
};

// An instance whose remote controller holds the remotes under test, with a record of the
// commands they run and of the system log. The remotes are switched off and let go before
// the instance.
class TRemoteFixture {
public:
    TRemoteFixture() = default;
    ~TRemoteFixture() {
        fInstance->GetRemoteController()->SetActive(false);
        fInstance->GetRemoteController()->Clear();
        if (fInitialized)
            fInstance->Finalize();
    }
    TRemoteFixture(const TRemoteFixture&) = delete;
    TRemoteFixture& operator=(const TRemoteFixture&) = delete;

    // A remote of class T in the controller, set up with the "Key=Value" lines of iConfig
    // (and iPassword as its "Password" when given) and switched on.
    template <class T>
    std::shared_ptr<T> AddRemote(const QStringList& iConfig, const QString& iPassword = QString()) {
        auto remote = CreateObject<T>(fInstance);
        auto values = std::make_shared<TConfigStringList>();
        for (const QString& line : iConfig)
            values->Add(line);
        if (!iPassword.isEmpty())
            values->WritePassword(QStringLiteral("Password"), iPassword);
        remote->SetConfig(values);
        fInstance->GetRemoteController()->Add(remote);
        remote->SetActive(true);
        return remote;
    }

    bool fInitialized = false;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TCommandRecorder fCommands{fInstance};
    TLogWatcher fLog{fInstance};

    // The instance runs (acting on "SYSTEMLOG" among others) with its system log going to
    // iFile too, as a system log file interface writes it.
    void LogToFile(const QString& iFile) {
        fInstance->Initialize();
        fInitialized = true;
        auto logInterface = CreateObject<TSystemLogFileLogInterface>(fInstance);
        auto values = std::make_shared<TConfigStringList>();
        values->Add(QStringLiteral("Filename=") + iFile);
        logInterface->SetConfig(values);
        fInstance->GetLogger()->GetLogInterfaces()->Add(logInterface);
        fInstance->GetLogger()->GetLogInterfaces()->SetActive(true);
    }
    // The lines of the log file iFile once one of them holds iText (within 10 s). Every
    // line of it must be one whole entry, whatever the texts that a peer had logged held.
    static QByteArrayList LogFileLinesOnce(const QString& iFile, const QByteArray& iText) {
        QByteArray bytes;
        WaitUntil([&] {
            QFile file(iFile);
            bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return bytes.contains(iText);
        });
        static const QRegularExpression cEntry(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\t\\w+\\t[^\\x00-\\x1F\\x7F]*$"));
        QByteArrayList lines = bytes.split('\n');
        EXPECT_TRUE(lines.takeLast().isEmpty()) << "the file ends within a line";
        for (QByteArray& line : lines) {
            EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
            line.chop(1);
            EXPECT_TRUE(cEntry.match(QString::fromLatin1(line)).hasMatch())
                << "not a whole entry: " << line.toStdString();
        }
        return lines;
    }
    // The messages of log file lines.
    static QByteArrayList LoggedTexts(const QByteArrayList& iLines) {
        QByteArrayList texts;
        for (const QByteArray& line : iLines)
            texts << line.mid(line.indexOf('\t', line.indexOf('\t') + 1) + 1);
        return texts;
    }
    // The texts of the system-log lines so far.
    QStringList LogTexts() {
        QStringList texts;
        for (const IBaseMessagePtr& m : fLog.SettledLines())
            texts << m->GetData(1).toString();
        return texts;
    }
};
