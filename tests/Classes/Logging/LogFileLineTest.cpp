#include "Classes/Logging/LogFileLine.h"

#include "Classes/LocaleScope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(LogFileLine, SystemLogLinesKeepTheirSeparatorsWhateverTheLocale) {
    const TDateTime time = EncodeDateTime(QDate(2024, 5, 1), QTime(14, 3, 7));
    for (const char* locale : {"en_US", "fi_FI", "de_DE", "fr_CA", "ar_EG"}) {
        TLocaleScope scope(locale);
        EXPECT_EQ(SystemLogFileLine(time, TLogCategory::lcWarning, "careful"),
                  QStringLiteral("2024-05-01 14:03:07\tWarning\tcareful"))
            << locale;
    }
}

// A text from outside stays one entry of one line: every control character is written as
// "\xHH" (tabs too in a message, where they would begin a field).
TEST(LogFileLine, ControlCharactersOfTheTextsAreEscaped) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("system.log"));
    const TDateTime time = EncodeDateTime(QDate(2024, 5, 1), QTime(14, 3, 7));
    const QString message = QStringLiteral("a\rb\nc") + QChar(0) + QStringLiteral("d\te\x1B[2J\x7F") +
                            QChar(0x9B) + QStringLiteral("\u00e9");
    WriteLogFileLine(file, SystemLogFileLine(time, TLogCategory::lcInfo, message), false);
    // A line written whole keeps its tabs.
    WriteLogFileLine(file, QStringLiteral("title\tartist\r\n"), false);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        read.readAll(),
        QByteArray("2024-05-01 14:03:07\tInformation\ta\\x0Db\\x0Ac\\x00d\\x09e\\x1B[2J\\x7F\\x9B\xe9\r\n"
                   "title\tartist\\x0D\\x0A\r\n"));
}
