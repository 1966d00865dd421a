/*
 * Splits crash reporting in two halves. In normal operation Refresh renders file name, version and
 * sections into a TRendered and publishes it through an atomic pointer; on a fatal signal the
 * handler loads that pointer, writes the text with raw system calls and raises the signal again.
 * Setters and section switches change only the reporter's own fields, so they reach a crash report
 * at the next Refresh. Install refreshes before it sets the handlers, and Uninstall puts the
 * earlier handlers back before it withdraws the text.
 */
#include "Classes/Logging/CrashReporter.h"

#include "Classes/Instance/VersionInfo.h"
#include "Classes/Object/Exceptions.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Filled completely before it is published and not changed afterwards, so the handler can read it
// without a lock.
struct TCrashReporter::TRendered {
    std::string ReportFile;
    bool ToFile = true;
    std::string Version;
    std::string Sections;
};

namespace {

constexpr int cFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// What the handler writes: the installed reporter's latest text. A signal handler has no
// other way to reach it than a process-wide place.
std::atomic<const TCrashReporter::TRendered*> sRendered{nullptr};
std::atomic<const TCrashReporter*> sInstalled{nullptr};
// Index i holds the earlier action of cFatalSignals[i]; Uninstall relies on the same order.
struct sigaction sPrevious[std::size(cFatalSignals)];
// The handler's own stack, so that a stack overflow can still be reported.
alignas(16) char sAlternateStack[64 * 1024];

// write may accept only part of the text, so the loop goes on from where it stopped. An error or a
// zero result drops the rest, as a handler has nobody to report it to.
void WriteAll(int iFile, const char* iText, std::size_t iLength) {
    while (iLength > 0) {
        const ssize_t written = write(iFile, iText, iLength);
        if (written <= 0)
            return;
        iText += written;
        iLength -= std::size_t(written);
    }
}

void WriteText(int iFile, const char* iText) {
    WriteAll(iFile, iText, std::strlen(iText));
}

// Decimal digits without the C library's formatting, which is not safe in a handler.
void WriteNumber(int iFile, long long iValue, int iMinDigits = 1) {
    char digits[24];
    int length = 0;
    const bool negative = iValue < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long value = negative ? 0ULL - static_cast<unsigned long long>(iValue) : iValue;
    // Digits come out lowest first and are reversed below. The do loop gives zero its one digit,
    // and iMinDigits pads with zeros: 5 with a minimum of 2 becomes "05".
    do {
        digits[length++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || length < iMinDigits);
    if (negative)
        digits[length++] = '-';
    char text[24];
    for (int i = 0; i < length; ++i)
        text[i] = digits[length - 1 - i];
    WriteAll(iFile, text, std::size_t(length));
}

// The time in UTC as "yyyy-mm-ddThh:nn:ssZ", from the days since the epoch by integer
// arithmetic only (the civil calendar of the proleptic Gregorian kind).
void WriteTime(int iFile) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = now.tv_sec;
    long long days = seconds / 86400;
    const long long secondOfDay = seconds % 86400;
    // Moves the day count's origin from 1970-01-01 to 0000-03-01. Years counted from March have
    // the leap day at their end, so month lengths need no leap-year case.
    days += 719468;
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    // Traced for 1970-01-01: days is 719468, era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear
    // 306. That gives monthIndex 10, hence day 1 and month 1, and the year is 369 + 1600 + 1 =
    // 1970.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    WriteNumber(iFile, year, 4);
    WriteText(iFile, "-");
    WriteNumber(iFile, month, 2);
    WriteText(iFile, "-");
    WriteNumber(iFile, day, 2);
    WriteText(iFile, "T");
    WriteNumber(iFile, secondOfDay / 3600, 2);
    WriteText(iFile, ":");
    WriteNumber(iFile, secondOfDay / 60 % 60, 2);
    WriteText(iFile, ":");
    WriteNumber(iFile, secondOfDay % 60, 2);
    WriteText(iFile, "Z");
}

const char* SignalName(int iSignal) {
    switch (iSignal) {
    case SIGSEGV:
        return "SIGSEGV (segmentation fault)";
    case SIGBUS:
        return "SIGBUS (bus error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGABRT:
        return "SIGABRT (abort)";
    default:
        return "fatal signal";
    }
}

void WriteReport(const TCrashReporter::TRendered& iText, int iSignal) {
    int file = STDERR_FILENO;
    // O_APPEND keeps earlier reports. If the file cannot be opened, the report goes to the error
    // output instead of being lost.
    if (iText.ToFile && !iText.ReportFile.empty())
        file = open(iText.ReportFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        file = STDERR_FILENO;
    WriteText(file, "date/time  : ");
    WriteTime(file);
    WriteText(file, "\nversion    : ");
    WriteAll(file, iText.Version.data(), iText.Version.size());
    WriteText(file, "\nsignal     : ");
    WriteNumber(file, iSignal);
    WriteText(file, " ");
    WriteText(file, SignalName(iSignal));
    WriteText(file, "\nthread id  : ");
    WriteNumber(file, static_cast<long long>(syscall(SYS_gettid)));
    WriteText(file, "\ncall stack :\n");
    void* frames[64];
    const int count = backtrace(frames, int(std::size(frames)));
    // Writes straight to the descriptor, whereas backtrace_symbols would allocate memory, which
    // may deadlock or fail after a crash inside the allocator.
    backtrace_symbols_fd(frames, count, file);
    WriteAll(file, iText.Sections.data(), iText.Sections.size());
    WriteText(file, "\n");
    if (file != STDERR_FILENO)
        close(file);
}

void HandleFatalSignal(int iSignal, siginfo_t*, void*) {
    // A second fault while reporting ends in the default action at once.
    static std::atomic<bool> sReporting{false};
    // exchange returns the old value, so only the first entry writes. A different fatal signal
    // raised during the report still reaches this handler, skips the writing and goes on to raise.
    if (!sReporting.exchange(true))
        if (const TCrashReporter::TRendered* text = sRendered.load(std::memory_order_acquire))
            WriteReport(*text, iSignal);
    // The handler was reset on entry: the signal now ends the process as it would have.
    raise(iSignal);
}

} // namespace

TCrashReporter::TCrashReporter() = default;

TCrashReporter::~TCrashReporter() {
    // Runs before the members are destroyed, so an installed reporter withdraws its text from the
    // handler before fRendered frees it.
    Uninstall();
}

void TCrashReporter::SetReportFile(const QString& iFilename) {
    fReportFile = iFilename;
}

void TCrashReporter::SetAutoSave(bool iValue) {
    fAutoSave = iValue;
}

void TCrashReporter::SetAutoSaveIfNotSent(bool iValue) {
    fAutoSaveIfNotSent = iValue;
}

void TCrashReporter::SetFreezeTimeout(int iMilliseconds) {
    fFreezeTimeout = iMilliseconds;
}

void TCrashReporter::AddSection(const QString& iName, const QString& iDescription, TSectionCallback iCallback) {
    fSections.push_back({iName, iDescription, std::move(iCallback), false});
}

// Affects every section with this name; an unknown name changes nothing.
void TCrashReporter::EnableSection(const QString& iName, bool iEnabled) {
    for (TSection& section : fSections)
        if (section.Name == iName)
            section.Enabled = iEnabled;
}

void TCrashReporter::Refresh() {
    auto rendered = std::make_unique<TRendered>();
    rendered->ReportFile = fReportFile.toLocal8Bit().toStdString();
    // Either switch is enough for the file; only with both off does the report go to the error
    // output.
    rendered->ToFile = fAutoSave || fAutoSaveIfNotSent;
    rendered->Version = GetVersionString(true, true).toStdString();
    QString sections;
    for (const TSection& section : fSections) {
        if (!section.Enabled)
            continue;
        QString text;
        try {
            text = section.Callback ? section.Callback() : QString();
        } catch (const std::exception& error) {
            text = ExceptionMessage(error);
        }
        // The text is appended after arg has run, so a "%1" inside it stays as it is.
        sections += QStringLiteral("\n[%1]\n").arg(section.Name) + text;
    }
    rendered->Sections = sections.toUtf8().toStdString();
    // The release store pairs with the handler's acquire load: a handler that sees the new pointer
    // also sees the finished strings behind it.
    sRendered.store(rendered.get(), std::memory_order_release);
    fRendered.push_back(std::move(rendered));
}

void TCrashReporter::Install() {
    const TCrashReporter* none = nullptr;
    // On failure the exchange puts the current holder into none, so a repeated Install by the same
    // reporter passes. Such a call only refreshes the text and returns below.
    Check(sInstalled.compare_exchange_strong(none, this) || none == this, "Another crash reporter is installed");
    Refresh();
    if (fInstalled)
        return;
    // The first call may load the unwinder, which allocates: not in the handler.
    void* frame[1];
    backtrace(frame, 1);
    stack_t stack{};
    stack.ss_sp = sAlternateStack;
    stack.ss_size = sizeof(sAlternateStack);
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_sigaction = HandleFatalSignal;
    // SA_RESETHAND restores the default action on entry, which lets the handler's raise end the
    // process; SA_ONSTACK runs the handler on the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(cFatalSignals); ++i)
        sigaction(cFatalSignals[i], &action, &sPrevious[i]);
    fInstalled = true;
}

void TCrashReporter::Uninstall() {
    if (!fInstalled)
        return;
    for (std::size_t i = 0; i < std::size(cFatalSignals); ++i)
        sigaction(cFatalSignals[i], &sPrevious[i], nullptr);
    // Only the pointer is cleared; the texts stay in fRendered until the reporter is destroyed,
    // for a handler that may still be reading one.
    sRendered.store(nullptr, std::memory_order_release);
    sInstalled.store(nullptr);
    fInstalled = false;
}
