#include "Classes/Routines/HTMLEscaping.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(HTMLEscaping, NamedEntitiesTheApostropheAndEverySecondSpaceOfARun) {
    const struct {
        const char* Text;
        const char* Escaped;
    } cases[] = {
        {"<b onclick=\"x\">&</b>", "&lt;b onclick=&quot;x&quot;&gt;&amp;&lt;/b&gt;"},
        {"O'Brien", "O&apos;Brien"},
        {"a b", "a b"},
        {"a  b", "a &nbsp;b"},
        {"a    b", "a &nbsp; &nbsp;b"},
        {"Café € – ©", "Caf&eacute; &euro; &ndash; &copy;"},
        {"日本 ok", "日本 ok"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLEscape(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Escaped)) << c.Text;
}
