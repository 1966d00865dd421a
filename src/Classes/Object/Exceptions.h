#pragma once

#include <exception>
#include <QString>
#include <string>
#include <utility>

// The system's exception base: every failure that the system raises carries an English
// message text. Handlers that catch "any error" catch std::exception.
class Exception : public std::exception {
public:
    explicit Exception(QString iMessage);
    const QString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fWhat.c_str(); }

private:
    QString fMessage;
    std::string fWhat;
};

// Expected, user-facing errors: a message queue writes their text to the system log
// unchanged and goes on with the next message.
class EMessage : public Exception {
public:
    using Exception::Exception;
};

// A failed internal consistency check (the platform's assertion).
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// An index outside the valid range.
class ERangeError : public Exception {
public:
    ERangeError() : Exception(QStringLiteral("Range check error")) {}
    using Exception::Exception;
};

// A counter that would pass its largest value.
class EIntOverflow : public Exception {
public:
    EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

// An object freed while references to it are still held.
class EInvalidPointer : public Exception {
public:
    EInvalidPointer() : Exception(QStringLiteral("Invalid pointer operation.")) {}
};

// A failed call of the operating system, with its error number; the message is the
// system's text for that number.
class EOSError : public Exception {
public:
    EOSError(int iErrorCode, QString iMessage) : Exception(std::move(iMessage)), fErrorCode(iErrorCode) {}
    int ErrorCode() const noexcept { return fErrorCode; }

private:
    int fErrorCode;
};

// A resource that the program file does not hold.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// An object asked for an interface that it does not implement.
class EIntfCastError : public Exception {
public:
    EIntfCastError() : Exception(QStringLiteral("Interface not supported")) {}
};

// The text of any caught exception, for log lines.
QString ExceptionMessage(const std::exception& iError);

// Raises EAssertionFailed with iMessage when iCondition is false. Unlike assert(), it
// stays in release builds: the checks it guards are part of the behaviour.
void Check(bool iCondition, const char* iMessage);

// The silent cancellation: ends an operation without any message to the user; callers
// let it pass or drop it quietly. It is not one of the system's errors (Exception), so
// that a handler of failed steps, which goes on after an error, lets it end the whole run.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Aborted"; }
};
