#include "Classes/Logging/LogFileLine.h"

#include "Classes/LocaleScope.h"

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
