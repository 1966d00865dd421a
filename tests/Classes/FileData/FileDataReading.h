#pragma once

#include "Classes/FileData/FileData.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

// Waits until the data is complete (a download has ended; its size is -1 until then), then
// reads all of it as a decoder would. Raises the failure of a download that failed.
inline QByteArray ReadAll(IFileData& iData) {
    iData.WaitForPosition(std::numeric_limits<std::int64_t>::max());
    QByteArray all(qsizetype(iData.GetSize()), 0);
    EXPECT_EQ(iData.Read(0, all.data(), int(all.size())), int(all.size()));
    return all;
}
