#include "Classes/Routines/AnsiCodePage.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(AnsiCodePage, ConvertsWindows1252) {
    EXPECT_EQ(StringToAnsi(QStringLiteral("caf\u00e9 \u20ac\u2019")), "caf\xe9 \x80\x92");
    EXPECT_EQ(AnsiToString("caf\xe9 \x80\x92"), QStringLiteral("caf\u00e9 \u20ac\u2019"));
    EXPECT_EQ(StringToAnsi(QStringLiteral("a\u266bb") + QString::fromUtf8("\xf0\x9f\x98\x80") + "c"), "a?b?c")
        << "one ? per character the code page lacks";
    EXPECT_EQ(AnsiToString("\x81\x8d\x8f\x90\x9d"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d"));

    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    EXPECT_EQ(StringToAnsi(AnsiToString(all)), all);
    EXPECT_EQ(AnsiToString(all).size(), 256);
}
