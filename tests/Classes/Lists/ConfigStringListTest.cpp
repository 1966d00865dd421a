#include "Classes/Lists/ConfigStringList.h"

#include "Classes/LocaleScope.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

std::shared_ptr<TConfigStringList> Values(const QStringList& iLines = {}) {
    auto result = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

IStringsPtr List(const QStringList& iLines) {
    return Values(iLines);
}

IConfigValuesListPtr Groups(const QList<QStringList>& iGroups) {
    auto result = std::make_shared<TConfigStringListList>();
    for (const QStringList& lines : iGroups)
        result->Add(Values(lines));
    return result;
}

QList<QStringList> Groups(const IConfigValuesListPtr& iList) {
    QList<QStringList> result;
    for (int i = 0; i < iList->GetCount(); ++i)
        result.append(Lines(iList->GetItem(i)));
    return result;
}

} // namespace

TEST(ConfigStringList, Strings) {
    auto values = Values({"Name=first", "name=second", "Other=x"});
    EXPECT_EQ(values->ReadString("NAME", "d"), "first") << "keys ignore case and the first line wins";
    EXPECT_EQ(values->ReadString("Missing", "d"), "d");

    values->WriteString("Name", "changed");
    EXPECT_EQ(Lines(values), QStringList({"Name=changed", "name=second", "Other=x"}));
    values->WriteString("Fresh", "new");
    values->WriteString("Other", "");
    EXPECT_EQ(Lines(values), QStringList({"Name=changed", "name=second", "Fresh=new", "Other="}));
    EXPECT_EQ(values->ReadString("Other", "d"), "") << "an empty value is not an absent one";

    values->DeleteKey("name");
    EXPECT_EQ(values->ReadString("Name", "d"), "second");
    values->DeleteKey("Absent");
    EXPECT_EQ(values->GetCount(), 3);
}

TEST(ConfigStringList, NumbersSwitchesAndColoursFallBackWhenUnreadable) {
    auto values = Values({"Int=42", "Bad=abc", "Empty=", "Neg=-7", "Huge=99999999999", "Half=0,5", "Dot=0.5",
                          "TooBig=1e40", "Red=#FF0000", "Raw=255", "Junk=#GG"});
    EXPECT_EQ(values->ReadInteger("Int", 1), 42);
    EXPECT_EQ(values->ReadInteger("Neg", 1), -7);
    for (const char* key : {"Bad", "Empty", "Huge", "Absent", "Half"})
        EXPECT_EQ(values->ReadInteger(key, 1), 1) << key;

    EXPECT_FLOAT_EQ(values->ReadFloat("Half", 9), 0.5f);
    EXPECT_FLOAT_EQ(values->ReadFloat("Dot", 9), 0.5f);
    EXPECT_FLOAT_EQ(values->ReadFloat("Int", 9), 42.0f);
    for (const char* key : {"Bad", "Empty", "TooBig", "Absent"})
        EXPECT_FLOAT_EQ(values->ReadFloat(key, 9), 9.0f) << key;

    EXPECT_EQ(values->ReadColor("Red", ColorNone), TColor(0x0000FF));
    EXPECT_EQ(values->ReadColor("Raw", ColorNone), TColor(255));
    EXPECT_EQ(values->ReadColor("Junk", 7), TColor(7));
    EXPECT_EQ(values->ReadColor("Absent", 7), TColor(7));
    values->WriteColor("Orange", 0x0080FF);
    EXPECT_EQ(values->ReadString("Orange", ""), "#FF8000");
    values->WriteColor("None", ColorNone);
    EXPECT_EQ(values->ReadString("None", "d"), "");
}

TEST(ConfigStringList, OnOffIsTrueOnlyForOnAndTrue) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {{"on", true},  {"true", true},  {"1", false},   {"yes", false},
                          {"On", false}, {"TRUE", false}, {"off", false}, {"", false}};
    for (const Case& c : cases)
        for (bool fallback : {false, true})
            EXPECT_EQ(Values({QStringLiteral("Key=") + c.text})->ReadOnOff("Key", fallback), c.expected)
                << c.text;
    EXPECT_TRUE(Values()->ReadOnOff("Key", true));
    EXPECT_FALSE(Values()->ReadOnOff("Key", false));

    auto values = Values();
    values->WriteOnOff("A", true);
    values->WriteOnOff("B", false);
    EXPECT_EQ(Lines(values), QStringList({"A=on", "B=off"}));
}

TEST(ConfigStringList, FloatsAreWrittenWithAPointAndReadInAnyLocale) {
    for (const char* locale : {"C", "de_DE", "en_US"}) {
        TLocaleScope scope(locale);
        auto values = Values();
        for (float value : {0.5f, -12.25f, 0.1f, 3e-7f, 1e20f, 0.0f}) {
            values->WriteFloat("F", value);
            EXPECT_EQ(values->ReadFloat("F", 99), value)
                << locale << " " << values->ReadString("F", "").toStdString();
        }
        values->WriteFloat("F", 1.5f);
        EXPECT_EQ(values->ReadString("F", ""), QStringLiteral("1.5")) << locale;
    }
}

TEST(ConfigStringList, PasswordsAreStoredEncodedAndPlainOnesStillRead) {
    auto values = Values({"Plain=secret", "Empty="});
    values->WritePassword("Pass", "pä ss:word");
    const QString stored = values->ReadString("Pass", "");
    EXPECT_TRUE(stored.startsWith("base64:")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("word"));
    EXPECT_EQ(values->ReadPassword("Pass", ""), "pä ss:word");
    EXPECT_EQ(values->ReadPassword("Plain", ""), "secret");
    EXPECT_EQ(values->ReadPassword("Empty", "d"), "");
    EXPECT_EQ(values->ReadPassword("Absent", "plain default"), "plain default");
    EXPECT_EQ(values->ReadPassword("Absent", "base64:c2VjcmV0"), "secret") << "the default is decoded too";
}

TEST(ConfigStringList, FontsAsFourKeys) {
    auto values = Values();
    const TFontSettings font{"DejaVu Sans", 11, {TFontStyle::fsBold, TFontStyle::fsUnderline}, 0x00336699};
    values->WriteFont("Title", font);
    EXPECT_EQ(Lines(values), QStringList({"TitleFontName=DejaVu Sans", "TitleFontSize=11", "TitleFontStyle=5",
                                          "TitleFontColor=#996633"}));
    TFontSettings read;
    values->ReadFont("Title", read);
    EXPECT_EQ(read, font);

    // Each absent key keeps that property of the font.
    const TFontSettings before{"Mono", 8, {TFontStyle::fsItalic}, 0x123456};
    for (const char* missing : {"Name", "Size", "Style", "Color"}) {
        auto partial = Values();
        partial->WriteFont("F", font);
        partial->DeleteKey(QStringLiteral("FFont") + missing);
        TFontSettings result = before;
        partial->ReadFont("F", result);
        EXPECT_EQ(result.Name, QString(missing) == "Name" ? before.Name : font.Name) << missing;
        EXPECT_EQ(result.Size, QString(missing) == "Size" ? before.Size : font.Size) << missing;
        EXPECT_EQ(result.Style, QString(missing) == "Style" ? before.Style : font.Style) << missing;
        EXPECT_EQ(result.Color, QString(missing) == "Color" ? before.Color : font.Color) << missing;
    }
}

TEST(ConfigStringList, ListsAndNameValueLists) {
    auto values = Values();
    values->WriteList("Item", List({"a", "", "c"}));
    EXPECT_EQ(Lines(values), QStringList({"Item0=a", "Item1=", "Item2=c"}));
    EXPECT_EQ(Lines(values->ReadList("item")), QStringList({"a", "", "c"}));
    values->DeleteKey("Item1");
    EXPECT_EQ(Lines(values->ReadList("Item")), QStringList({"a"})) << "a gap ends the list";
    EXPECT_EQ(values->ReadList("None")->GetCount(), 0);

    auto pairs = Values({"N0=one", "V0=1", "N1=two", "V1=", "N2=three", "V2=3", "N4=after gap", "V4=4"});
    EXPECT_EQ(Lines(pairs->ReadNameValueList("N", "V")), QStringList({"one=1", "three=3"}));
    pairs->WriteString("N1", "");
    EXPECT_EQ(Lines(pairs->ReadNameValueList("N", "V")), QStringList({"one=1"}))
        << "an empty name ends the list";

    auto written = Values();
    written->WriteNameValueList("Name", "Value", List({"x=1", "y=2"}));
    EXPECT_EQ(Lines(written), QStringList({"Name0=x", "Value0=1", "Name1=y", "Value1=2"}));
    EXPECT_EQ(Lines(written->ReadNameValueList("Name", "Value")), QStringList({"x=1", "y=2"}));
}

TEST(ConfigStringList, ShorterListsLeaveNoStaleNumberedLines) {
    auto values = Values({"Other=kept"});
    values->WriteList("Item", List({"a", "b", "c", "d"}));
    values->Add("Item5=beyond a gap");
    values->WriteList("Item", List({"x"}));
    EXPECT_EQ(Lines(values->ReadList("Item")), QStringList({"x"}));
    // Writing a list that reaches the gap again must not bring the old line back.
    values->WriteList("Item", List({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Lines(values->ReadList("Item")), QStringList({"1", "2", "3", "4", "5"}));
    values->WriteList("Item", List({}));
    EXPECT_EQ(values->ReadList("Item")->GetCount(), 0);
    EXPECT_EQ(Lines(values), QStringList({"Other=kept"}));

    auto pairs = Values();
    pairs->WriteNameValueList("N", "V", List({"a=1", "b=2", "c=3"}));
    pairs->WriteNameValueList("N", "V", List({"z=9"}));
    EXPECT_EQ(Lines(pairs->ReadNameValueList("N", "V")), QStringList({"z=9"}));
    EXPECT_EQ(Lines(pairs), QStringList({"N0=z", "V0=9"}));
}

TEST(ConfigStringList, ValuesUnderAPrefix) {
    auto values = Values({"DBHost=local", "dbPort=5432", "DBUser=", "Other=x"});
    EXPECT_EQ(Lines(values->ReadValues("DB")), QStringList({"Host=local"}))
        << "the prefix is compared with regard to case and empty values are dropped";

    auto nested = Values({"Host=remote", "Port=1"});
    values->WriteValues("DB", nested);
    EXPECT_EQ(values->ReadString("DBHost", ""), "remote");
    EXPECT_EQ(values->ReadString("DBPort", ""), "1");
    EXPECT_EQ(values->ReadString("dbport", ""), "1") << "the key of the line it replaced ignores case";
}

TEST(ConfigStringList, SubSectionsRoundTrip) {
    auto values = Values({"Other=x"});
    values->WriteSubSection("Enc", Groups({{"Host=a", "Port=1", "Empty="}, {"Host=b"}}));
    EXPECT_EQ(Lines(values), QStringList({"Other=x", "Enc0_Host=a", "Enc0_Port=1", "Enc1_Host=b"}));
    EXPECT_EQ(Groups(values->ReadSubSection("Enc")), (QList<QStringList>{{"Host=a", "Port=1"}, {"Host=b"}}));

    // Group 10 is not group 1, and a missing group ends the reading.
    auto handWritten = Values({"S0_A=1", "S10_A=10", "S2_A=2", "S1_B_C=x"});
    EXPECT_EQ(Groups(handWritten->ReadSubSection("S")), (QList<QStringList>{{"A=1"}, {"B_C=x"}, {"A=2"}}));
    EXPECT_EQ(Values({"S1_A=1"})->ReadSubSection("S")->GetCount(), 0);
}

TEST(ConfigStringList, SubSectionsLeaveNoStaleLines) {
    auto values = Values();
    values->WriteSubSection("P", Groups({{"A=1", "Secret=s"}, {"A=2"}, {"A=3"}}));
    values->Add("P4_A=beyond a gap");
    values->WriteSubSection("P", Groups({{"A=one"}}));
    EXPECT_EQ(Groups(values->ReadSubSection("P")), (QList<QStringList>{{"A=one"}}));
    values->WriteSubSection("P", Groups({{"A=x"}, {"A=y"}, {"A=z"}, {"A=w"}}));
    EXPECT_EQ(Groups(values->ReadSubSection("P")), (QList<QStringList>{{"A=x"}, {"A=y"}, {"A=z"}, {"A=w"}}));
    EXPECT_EQ(values->GetCount(), 4);
}

TEST(ConfigStringList, EnumerationSetsAsSwitches) {
    using enum TCuePositionType;
    const TEnumInfo* cue = EnumType<TCuePositionType>();
    const TCuePositionTypes sets[] = {{}, {ptCueIn, ptAnchor}, TCuePositionTypes::All()};
    for (const TCuePositionTypes& set : sets) {
        auto values = Values();
        RttiSetToConfig(cue, set.Bits(), values);
        EXPECT_EQ(values->GetCount(), 15);
        for (const TCuePositionTypes& fallback : sets)
            EXPECT_EQ(TCuePositionTypes::FromBits(RttiSetFromConfig(cue, values, fallback.Bits())), set);
    }
    auto values = Values();
    RttiSetToConfig(cue, TCuePositionTypes{ptOutro}.Bits(), values);
    EXPECT_EQ(values->ReadString("Outro", ""), "on");
    EXPECT_EQ(values->ReadString("CueIn", ""), "off");

    // Absent switches keep the default's membership; unreadable ones are off.
    auto partial = Values({"CueIn=on", "FadeIn=1"});
    EXPECT_EQ(TCuePositionTypes::FromBits(
                  RttiSetFromConfig(cue, partial, TCuePositionTypes{ptFadeIn, ptAnchor}.Bits())),
              (TCuePositionTypes{ptCueIn, ptAnchor}));
}

TEST(ConfigStringList, ListOfValueListsChecksItsIndex) {
    auto list = std::make_shared<TConfigStringListList>();
    EXPECT_EQ(list->Add(Values({"a=1"})), 0);
    EXPECT_EQ(list->Add(Values()), 1);
    EXPECT_EQ(list->GetItem(0)->ReadString("a", ""), "1");
    EXPECT_EQ(ErrorOf([&] { list->GetItem(2); }), "List index out of bounds (2)");
    list->Delete(0);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(ErrorOf([&] { list->Delete(-1); }), "List index out of bounds (-1)");
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(ConfigStringList, CloneIsAValueList) {
    auto values = Values({"A=1"});
    auto copy = std::dynamic_pointer_cast<IConfigValues>(values->Clone());
    ASSERT_TRUE(copy);
    copy->WriteString("A", "2");
    EXPECT_EQ(values->ReadString("A", ""), "1");
    EXPECT_EQ(copy->ReadString("A", ""), "2");
}

TEST(ConfigStringList, ListsAndFontsAreWrittenAndReadInOneStep) {
    auto values = Values();
    values->WriteList("L", List({"a", "a", "a", "a", "a", "a"}));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; ++i) {
            const QString text = i % 2 ? QStringLiteral("b") : QStringLiteral("a");
            values->WriteList("L", List({text, text, text, text, text, text}));
            values->WriteFont("F", TFontSettings{text, i % 2 ? 2 : 1, {}, 0});
        }
    });
    int mixed = 0;
    for (int round = 0; round < 2000; ++round) {
        const QStringList lines = Lines(values->ReadList("L"));
        if (lines.size() != 6 || lines.count(lines.first()) != 6)
            ++mixed;
        TFontSettings font{"a", 1, {}, 0};
        values->ReadFont("F", font);
        if ((font.Name == "a") != (font.Size == 1))
            ++mixed;
    }
    stop = true;
    writer.join();
    EXPECT_EQ(mixed, 0);
}
