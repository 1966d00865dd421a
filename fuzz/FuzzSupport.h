#pragma once

#include "Classes/Object/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

// What every fuzz target shares. A target is one function, LLVMFuzzerTestOneInput, that
// hands one input to the program's own code: built with libFuzzer it is fuzzed, built
// with the replay main it reads the files of its corpus once each (the ordinary test).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize);

// The input's bytes, not copied: valid during the call only.
inline QByteArray FuzzBytes(const std::uint8_t* iData, std::size_t iSize) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(iData), qsizetype(iSize));
}

// A property of the code that the input broke: printed, then the process aborts, so that
// libFuzzer keeps the input as a crash and the replay test fails on it.
[[noreturn]] void FuzzFailure(const char* iWhat, const QString& iDetail = QString());

// An error that a reader may give for bad input. A failed internal check stands for a
// fault of the program itself: a failure.
void FuzzRejected(const Exception& iError);

// A folder of the process for the files that targets write their input to (the readers
// under test take files); removed when the process ends.
QString FuzzFolder();
// Writes iBytes to the file iName in FuzzFolder and returns its path.
QString FuzzWriteFile(const QString& iName, const QByteArray& iBytes);

// What must be over before the process exits: a target's own objects, then the instance
// with its dispatcher's threads, which would otherwise still be freeing a list while the
// exit destroys the class tables that the list's destructor reads. Run by FuzzEnd, the
// last registered first; the replay main calls it after the last input.
void FuzzAtEnd(std::function<void()> iEnd);
void FuzzEnd();
