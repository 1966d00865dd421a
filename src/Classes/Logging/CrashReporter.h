#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Writes a report when the process dies of a fatal signal (segmentation fault, bus error,
// illegal instruction, arithmetic error, abort): the time, the version, the signal, the
// thread, the call stack and the enabled sections, appended to the report file.
//
// A signal handler may only make async-signal-safe calls, so everything the report says
// besides the signal, the time, the thread and the stack is formatted beforehand:
// Refresh renders the sections into text that the handler only writes out. The handlers
// are the process's: one reporter is installed at a time.
class TCrashReporter {
public:
    using TSectionCallback = std::function<QString()>;
    // The text that a crash writes out, rendered beforehand.
    struct TRendered;

    TCrashReporter();
    // Uninstalls the handlers when this reporter is the installed one.
    ~TCrashReporter();
    TCrashReporter(const TCrashReporter&) = delete;
    TCrashReporter& operator=(const TCrashReporter&) = delete;

    void SetReportFile(const QString& iFilename);
    // Saving off: the report goes to the error output instead of the file.
    void SetAutoSave(bool iValue);
    // A report here is never sent anywhere: with this switch on it is saved as one that
    // was not sent, whatever SetAutoSave says.
    void SetAutoSaveIfNotSent(bool iValue);
    void SetFreezeTimeout(int iMilliseconds);
    int GetFreezeTimeout() const { return fFreezeTimeout; }
    // A section of the report; it is written only once enabled.
    void AddSection(const QString& iName, const QString& iDescription, TSectionCallback iCallback);
    void EnableSection(const QString& iName, bool iEnabled);

    // Renders the report's fixed text and every enabled section anew. A section whose
    // callback fails is reported with the failure's text.
    void Refresh();
    // Takes over the fatal signals of the process and renders the report once.
    void Install();
    void Uninstall();

private:
    struct TSection {
        QString Name;
        QString Description;
        TSectionCallback Callback;
        bool Enabled = false;
    };

    QString fReportFile;
    bool fAutoSave = true;
    bool fAutoSaveIfNotSent = true;
    int fFreezeTimeout = 60000;
    std::vector<TSection> fSections;
    // Every text that the handler may still be reading; freed with the reporter.
    std::vector<std::unique_ptr<TRendered>> fRendered;
    bool fInstalled = false;
};
