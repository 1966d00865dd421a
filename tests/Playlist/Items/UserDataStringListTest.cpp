/*
 * Checks how a TUserDataStringList turns the Item elements of a UserData document into Name=Value
 * lines, and when it tells its handlers about a change. One test compares the lines after loading
 * small documents. The others count the begin and end calls around a load, around changes made
 * through a TStringsAdapter, and around a load that fails. LinesOf reduces the list to its texts,
 * so the second field of an item plays no part in the comparison.
 */
#include "Playlist/Items/UserDataStringList.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {
QStringList LinesOf(const TStringList& iList) {
    QStringList result;
    for (const TStringItem& item : iList.Items)
        result.append(item.Text);
    return result;
}
} // namespace

TEST(UserDataStringList, OldAttributeElements) {
    struct Case {
        const char* xml;
        QStringList lines;
    };
    // A line needs a non-empty Name and a Value element, which may itself be empty. Where elements
    // repeat, the last one counts, so A, B and 1, 2 give B=2. Lines with the same name stay side
    // by side, and an = inside the value is kept as it is.
    const Case cases[] = {
        {"<UserData><Item><Name>Genre</Name><Value>Pop</Value></Item>"
         "<Item><Name>Mood</Name><Value></Value></Item></UserData>",
         {"Genre=Pop", "Mood="}},
        {"<UserData><Item><Name></Name><Value>x</Value></Item></UserData>", {}},
        {"<UserData><Item><Name>NoValue</Name></Item></UserData>", {}},
        {"<UserData><Item><Value>NoName</Value></Item></UserData>", {}},
        {"<UserData><Item><Name>A</Name><Name>B</Name><Value>1</Value><Value>2</Value><Other/></Item></"
         "UserData>",
         {"B=2"}},
        {"<UserData><Entry><Name>A</Name><Value>1</Value></Entry>text<!--c--><Item><Name>K</Name>"
         "<Value>a=b</Value></Item><Item><Name>K</Name><Value>c</Value></Item></UserData>",
         {"K=a=b", "K=c"}},
        {"<UserData/>", {}},
    };
    for (const Case& c : cases) {
        TUserDataStringList list;
        // Loading replaces the content: the old line must be gone even when the document yields no
        // lines.
        list.Items = {{"old=line", 0}};
        list.LoadFromXML(CreateXMLDocFromXML(QString::fromUtf8(c.xml))->GetDocumentElement());
        EXPECT_EQ(LinesOf(list), c.lines) << c.xml;
    }
}

TEST(UserDataStringList, UpdatesAreReportedOncePerOutermostBracket) {
    TUserDataStringList list;
    QStringList events;
    list.SetOnBeginUpdate(
        [&](TStringListEx& iSender) { events.append(&iSender == &list ? "begin" : "begin (other sender)"); });
    list.SetOnEndUpdate([&](TStringListEx& iSender) {
        events.append(QStringLiteral("end with %1 lines").arg(iSender.Items.size()));
    });

    list.LoadFromXML(CreateXMLDocFromXML("<UserData><Item><Name>A</Name><Value>1</Value></Item></UserData>")
                         ->GetDocumentElement());
    EXPECT_EQ(events, QStringList({"begin", "end with 1 lines"}));

    // Through the thread-safe view that the item puts around its list: one bracket per
    // change, nested calls included.
    events.clear();
    auto view = std::make_shared<TStringsAdapter>(&list, nullptr);
    view->SetValue("B", "2");
    view->SetText("x=1\ny=2");
    // SetValue finds no B and adds a line to A=1, which makes 2; SetText then replaces both with
    // its own two.
    EXPECT_EQ(events, QStringList({"begin", "end with 2 lines", "begin", "end with 2 lines"}));

    events.clear();
    list.BeginUpdate();
    view->Add("z=3");
    list.EndUpdate();
    EXPECT_EQ(events, QStringList({"begin", "end with 3 lines"})) << "inner brackets are not reported";

    events.clear();
    view->GetText();
    EXPECT_EQ(events, QStringList());

    list.SetOnEndUpdate(nullptr);
    list.BeginUpdate();
    list.EndUpdate();
    EXPECT_EQ(events, QStringList({"begin"})) << "an unset handler is skipped";
}

TEST(UserDataStringList, AFailedLoadClosesItsUpdate) {
    TUserDataStringList list;
    int ends = 0;
    list.SetOnEndUpdate([&](TStringListEx&) { ++ends; });
    const auto doc =
        CreateXMLDocFromXML("<UserData><Item><Name>A<b/>c</Name><Value>1</Value></Item></UserData>");
    // The element inside Name makes the load throw. Its update must still be closed, or the count
    // would stay above 0 and later changes would pass as nested ones and go unreported.
    EXPECT_NE(ErrorOf([&] { list.LoadFromXML(doc->GetDocumentElement()); }), "(no error)");
    EXPECT_EQ(list.GetUpdateCount(), 0);
    EXPECT_EQ(ends, 1);
}
