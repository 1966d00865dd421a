/*
 * Exercises the ini-file configuration store on real files in a temporary folder: parsing and
 * canonical writing, typed values, sections and numbered lists, caching, failed writes, encodings,
 * password protection and use from several threads. The store works on cached files, so changes
 * reach the disk through Flush, ReleaseAllFiles or the end of the store. Tests therefore compare
 * raw bytes after a flush, or read through a second store, to see what was really saved. Password
 * tests also depend on a key file outside the configuration folder.
 */
#include "Classes/Config/IniFileConfiguration.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/LocaleScope.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <thread>
#include "TargetPaths.h"

namespace {

const QString cCategory = QStringLiteral("Ondalis");

// A file that cannot be opened gives a marker text instead of empty bytes, so a comparison tells
// it from an empty file.
QByteArray ReadBytes(const QString& iFilename) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("(missing)");
    return file.readAll();
}

// A failed assertion leaves only this helper, not the test that called it. The bytes are on disk
// once the QFile is closed at the end of the scope.
void WriteBytes(const QString& iFilename, const QByteArray& iBytes) {
    QFile file(iFilename);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iBytes);
}

QString TestData(const char* iName) {
    return ONDALIS_TEST_DATA + QStringLiteral("/") + QString::fromUtf8(iName);
}

// The lines are handed over as they are, so a test can pass entries without an equals sign or with
// a line break in them.
IConfigValuesPtr Values(const QStringList& iLines) {
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

IStringsPtr List(const QStringList& iLines) {
    auto list = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        list->Add(line);
    return list;
}

// Gives each test its own temporary root with the config folder and the key file side by side,
// because the store refuses a key inside its configuration folder. Stores are created in the test
// bodies and so end before fRoot does; they still write their changes at that point and need the
// folder.
class IniFileConfigurationTest : public ::testing::Test {
protected:
    QString Folder() const { return fRoot.path() + QStringLiteral("/config/"); }
    QString KeyFile() const { return fRoot.path() + QStringLiteral("/keys/instance.key"); }
    QString FileOf(const QString& iCategory) const { return Folder() + iCategory + QStringLiteral(".ini"); }

    // Without an argument the store uses the common key file; another path gives a store that
    // cannot open passwords protected with the common key.
    std::shared_ptr<TIniFileConfiguration> NewStore(const QString& iKeyFile = QString()) {
        return std::make_shared<TIniFileConfiguration>(Folder(), iKeyFile.isEmpty() ? KeyFile() : iKeyFile);
    }
    // A store over a file with exactly these bytes.
    std::shared_ptr<TIniFileConfiguration> StoreWith(const QByteArray& iBytes) {
        // The bytes are in place before the store exists, so its first read finds them.
        WriteBytes(FileOf(cCategory), iBytes);
        return NewStore();
    }

    // Only the config folder is made here; the folder of the key file is left for the store to
    // create.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder())); }

    QTemporaryDir fRoot;
};

TEST_F(IniFileConfigurationTest, WindowsFileLoadsFlushesNothingUnchangedAndWritesTheCanonicalForm) {
    const QByteArray original = ReadBytes(TestData("WindowsWay.ini"));
    auto store = StoreWith(original);

    // Section and key names are found in any case, while the values keep theirs.
    EXPECT_EQ(store->ReadString(cCategory, QStringLiteral("general"), QStringLiteral("LOCALE"), QString()),
              QStringLiteral("de"));
    // One pair of enclosing quotes is removed on reading, which is how the blanks at both ends
    // survive in the file.
    EXPECT_EQ(store->ReadString(cCategory, QStringLiteral("General"), QStringLiteral("Title"), QString()),
              QStringLiteral("  Radio Süd  "));
    EXPECT_EQ(store->ReadString(cCategory, QStringLiteral("General"), QStringLiteral("Quoted"), QString()),
              QStringLiteral("\"hello\""));
    EXPECT_EQ(store->ReadInteger(cCategory, QStringLiteral("Remote0"), QStringLiteral("Mask"), 0), 31);
    EXPECT_TRUE(store->ReadOnOff(cCategory, QStringLiteral("Remote0"), QStringLiteral("Enabled"), false));
    EXPECT_EQ(Lines(store->GetSections(cCategory)),
              (QStringList{QStringLiteral("General"), QStringLiteral("Remote0"), QStringLiteral("Empty")}));
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, QStringLiteral("General"))),
              (QStringList{QStringLiteral("Locale=de"), QStringLiteral("Title=  Radio Süd  "),
                           QStringLiteral("Quoted=\"hello\""), QStringLiteral("JustAWord")}));
    // A read with an empty section name finds nothing and gives the default.
    EXPECT_EQ(store->ReadString(cCategory, QString(), QStringLiteral("orphan"), QStringLiteral("dropped")),
              QStringLiteral("dropped"));

    // Flushing and releasing must both leave the foreign form of the file alone as long as no
    // value has changed.
    store->Flush();
    store->ReleaseAllFiles();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)), original) << "a store without changes writes nothing";

    // A single change makes the store write the whole file anew, so the result is compared with a
    // complete canonical file and not with the original plus one edit.
    store->WriteString(cCategory, QStringLiteral("General"), QStringLiteral("Locale"), QStringLiteral("en"));
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)), ReadBytes(TestData("WindowsWay.golden.ini")));
}

TEST_F(IniFileConfigurationTest, StoredTextsReadAsTheirValueOrTheDefault) {
    // German uses a decimal comma; the float reads below have to accept both the comma and the
    // point under it.
    TLocaleScope locale("de_DE");
    auto store =
        StoreWith(QByteArray("[V]\r\n"
                             "Dollar=$1F\r\nZeroX=0x1F\r\nNegative=-12\r\nJunk=12abc\r\nHuge=99999999999\r\n"
                             "AllBits=$FFFFFFFF\r\nEmptyHex=$\r\n"
                             "Comma=2,5\r\nPoint=2.5\r\nWord=abc\r\nQuotedNumber=\"7\"\r\n"
                             "OnCapital=On\r\nTrue=true\r\nOn=on\r\nOff=off\r\nOne=1\r\n"
                             "Red=#FF0000\r\nBad=#GG0000\r\nNumber=255\r\nShort=#FFF\r\nNone=\r\n"));
    const QString v = QStringLiteral("V");
    // No entry holds -7, so this result can only be the default.
    auto integer = [&](const char* iKey) {
        return store->ReadInteger(cCategory, v, QString::fromLatin1(iKey), -7);
    };
    // Both prefixes mean hexadecimal: 1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(integer("Dollar"), 31);
    EXPECT_EQ(integer("ZeroX"), 31);
    EXPECT_EQ(integer("Negative"), -12);
    // A text that is not a number as a whole gives the default; the leading 12 is not taken. The
    // next one is above 2147483647, the largest int, and gives the default too.
    EXPECT_EQ(integer("Junk"), -7);
    EXPECT_EQ(integer("Huge"), -7);
    // Hexadecimal digits fill the 32 bits directly, so all bits set read as -1 and do not count as
    // an overflow.
    EXPECT_EQ(integer("AllBits"), -1);
    EXPECT_EQ(integer("EmptyHex"), -7);
    // The quotes are removed before the text is read as a number.
    EXPECT_EQ(integer("QuotedNumber"), 7);
    EXPECT_EQ(integer("Missing"), -7);

    auto single = [&](const char* iKey) {
        return store->ReadFloat(cCategory, v, QString::fromLatin1(iKey), -1.f);
    };
    EXPECT_EQ(single("Comma"), 2.5f);
    EXPECT_EQ(single("Point"), 2.5f);
    EXPECT_EQ(single("Word"), -1.f);
    EXPECT_EQ(single("Missing"), -1.f);

    auto onOff = [&](const char* iKey, bool iDefault) {
        return store->ReadOnOff(cCategory, v, QString::fromLatin1(iKey), iDefault);
    };
    // Just the exact texts "on" and "true" read as true here. Other stored texts, including "On",
    // "1" and the empty text, are false whatever the default; the default applies when the key
    // does not exist.
    EXPECT_FALSE(onOff("OnCapital", true));
    EXPECT_TRUE(onOff("True", false));
    EXPECT_TRUE(onOff("On", false));
    EXPECT_FALSE(onOff("Off", true));
    EXPECT_FALSE(onOff("One", true));
    EXPECT_FALSE(onOff("None", true)) << "an empty stored text is not the default";
    EXPECT_TRUE(onOff("Missing", true));
    EXPECT_FALSE(onOff("Missing", false));

    const TColor fallback = 0x123456;
    auto color = [&](const char* iKey) {
        return store->ReadColor(cCategory, v, QString::fromLatin1(iKey), fallback);
    };
    // The file holds red, green, blue from left to right, while TColor keeps red in the lowest
    // byte, so #FF0000 becomes 0x0000FF.
    EXPECT_EQ(color("Red"), TColor(0x0000FF));
    EXPECT_EQ(color("Bad"), fallback);
    // A text without the number sign is read as the colour's plain integer value.
    EXPECT_EQ(color("Number"), TColor(255));
    EXPECT_EQ(color("Short"), fallback);
    // An empty colour gives the default, unlike an empty on/off value, which is false.
    EXPECT_EQ(color("None"), fallback);
}

TEST_F(IniFileConfigurationTest, TypedValuesAreWrittenInTheirStoredForms) {
    TLocaleScope locale("de_DE");
    auto store = NewStore();
    const QString s = QStringLiteral("S");
    // The float is widened to a double and written with 15 significant digits, so 0.1f appears as
    // 0.100000001490116. The decimal point stays a point although the locale uses a comma.
    store->WriteFloat(cCategory, s, QStringLiteral("Float"), 0.1f);
    store->WriteInteger(cCategory, s, QStringLiteral("Int"), -42);
    store->WriteOnOff(cCategory, s, QStringLiteral("Yes"), true);
    store->WriteOnOff(cCategory, s, QStringLiteral("No"), false);
    store->WriteColor(cCategory, s, QStringLiteral("Red"), 0x0000FF);
    // The absence of a colour is stored as an empty text. Reading it gives the caller's default,
    // 0x42 below, and not ColorNone.
    store->WriteColor(cCategory, s, QStringLiteral("NoColor"), ColorNone);
    store->Flush();
    // The canonical form starts with the UTF-8 byte order mark, ends lines with CR LF and puts an
    // empty line after each section.
    EXPECT_EQ(ReadBytes(FileOf(cCategory)),
              QByteArray("\xEF\xBB\xBF[S]\r\nFloat=0.100000001490116\r\nInt=-42\r\nYes=on\r\nNo=off\r\n"
                         "Red=#FF0000\r\nNoColor=\r\n\r\n"));
    EXPECT_EQ(store->ReadFloat(cCategory, s, QStringLiteral("Float"), 0), 0.1f);
    EXPECT_EQ(store->ReadColor(cCategory, s, QStringLiteral("NoColor"), 0x42), TColor(0x42));
}

TEST_F(IniFileConfigurationTest, QuotesKeepBlanksAndQuotedTextsAndSectionRewritesDoNotAddQuotes) {
    auto store = NewStore();
    const QString s = QStringLiteral("Q");
    // Quotes are added where reading would otherwise lose something: around outer blanks and
    // around a text that is itself in quotes. For example "q" is stored as ""q"", and removing one
    // pair gives "q" again. Quotes inside a text need no protection.
    store->WriteString(cCategory, s, QStringLiteral("Spaces"), QStringLiteral("  two"));
    store->WriteString(cCategory, s, QStringLiteral("Quoted"), QStringLiteral("\"q\""));
    store->WriteString(cCategory, s, QStringLiteral("Inner"), QStringLiteral("a \"b\" c"));
    store->Flush();
    const QByteArray written = ReadBytes(FileOf(cCategory));
    EXPECT_EQ(
        written,
        QByteArray("\xEF\xBB\xBF[Q]\r\nSpaces=\"  two\"\r\nQuoted=\"\"q\"\"\r\nInner=a \"b\" c\r\n\r\n"));

    // Dropping the cached file makes the reads below parse the text just written.
    store->ReleaseAllFiles();
    EXPECT_EQ(store->ReadString(cCategory, s, QStringLiteral("Spaces"), QString()), QStringLiteral("  two"));
    EXPECT_EQ(store->ReadString(cCategory, s, QStringLiteral("Quoted"), QString()), QStringLiteral("\"q\""));
    // Quotes are removed from stored texts only; a default comes back exactly as it was passed.
    EXPECT_EQ(store->ReadString(cCategory, s, QStringLiteral("Missing"), QStringLiteral("\"d\"")),
              QStringLiteral("\"d\""));
    // A value list taken from the section removes the quotes in its own read, so both ways give
    // the same text.
    EXPECT_EQ(store->ReadSectionValues(cCategory, s)->ReadString(QStringLiteral("Spaces"), QString()),
              QStringLiteral("  two"));

    // Read, then written back unchanged, the section keeps its stored form.
    store->WriteSectionValues(cCategory, s, store->ReadSectionValues(cCategory, s));
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)), written);
}

TEST_F(IniFileConfigurationTest, SafeReadTreatsTheMarkerWordAsMissing) {
    auto store = StoreWith("[S]\r\nMarker=kronenexport\r\nQuoted=\"x\"\r\n");
    // The marker word counts as no value, so the caller gets the same default as for a key that
    // does not exist.
    EXPECT_EQ(
        store->ReadStringSafe(cCategory, QStringLiteral("S"), QStringLiteral("Marker"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(
        store->ReadStringSafe(cCategory, QStringLiteral("S"), QStringLiteral("Missing"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_EQ(
        store->ReadStringSafe(cCategory, QStringLiteral("S"), QStringLiteral("Quoted"), QStringLiteral("x")),
        QStringLiteral("x"));
}

TEST_F(IniFileConfigurationTest, AStoredTextEqualToTheDefaultKeepsItsQuotesUnlessReadSafely) {
    auto store = StoreWith("[S]\r\nQuoted=\"x\"\r\n");
    const QString s = QStringLiteral("S"), key = QStringLiteral("Quoted");
    // Each pair is the default and the expected result for the stored text "x" with its quotes.
    // When the default equals the stored text, quotes included, that text is returned as it
    // stands; any other default leads to the value without quotes.
    const std::pair<const char*, const char*> cases[] = {
        {"\"x\"", "\"x\""}, {"x", "x"}, {"y", "x"}, {"", "x"}};
    for (const auto& [defaultValue, expected] : cases)
        EXPECT_EQ(store->ReadString(cCategory, s, key, QString::fromLatin1(defaultValue)),
                  QString::fromLatin1(expected))
            << defaultValue;
    // The safe read removes the quotes even in the case where the plain read keeps them.
    EXPECT_EQ(store->ReadStringSafe(cCategory, s, key, QStringLiteral("\"x\"")), QStringLiteral("x"));
}

TEST_F(IniFileConfigurationTest, ExReadsTakeTheLastSectionThatHasTheKey) {
    auto store =
        StoreWith("[A]\r\nBoth=a\r\nOnlyA=a\r\nN=1\r\nF=1.5\r\nOn=on\r\nC=#000001\r\nXFontSize=8\r\n"
                  "[B]\r\nBoth=b\r\nOnlyB=b\r\nN=2\r\nF=2.5\r\nOn=off\r\nC=#000002\r\nXFontName=Serif\r\n");
    // The order of the sections is their precedence: a later section overrides an earlier one, so
    // A, B gives B's value and B, A gives A's.
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList ba{QStringLiteral("B"), QStringLiteral("A")};
    auto text = [&](const QStringList& iSections, const char* iKey) {
        return store->ReadStringEx(cCategory, iSections, QString::fromLatin1(iKey), QStringLiteral("d"));
    };
    EXPECT_EQ(text(ab, "Both"), QStringLiteral("b"));
    EXPECT_EQ(text(ba, "Both"), QStringLiteral("a"));
    // A later section without the key does not hide the value of an earlier one.
    EXPECT_EQ(text(ab, "OnlyA"), QStringLiteral("a"));
    EXPECT_EQ(text(ab, "OnlyB"), QStringLiteral("b"));
    EXPECT_EQ(text(ab, "None"), QStringLiteral("d"));
    EXPECT_EQ(store->ReadIntegerEx(cCategory, ab, QStringLiteral("N"), 0), 2);
    EXPECT_EQ(store->ReadFloatEx(cCategory, ba, QStringLiteral("F"), 0), 1.5f);
    EXPECT_FALSE(store->ReadOnOffEx(cCategory, ab, QStringLiteral("On"), true));
    // A comes last here and wins: #000001 has its 1 in the blue place, which is the third byte of
    // TColor, hence 0x010000.
    EXPECT_EQ(store->ReadColorEx(cCategory, ba, QStringLiteral("C"), 0), TColor(0x010000));

    // The font passed in also supplies the defaults. The size comes from A and the name from B,
    // while the style and colour keep their values because neither section has keys for them.
    TFontSettings font{QStringLiteral("Sans"), 10, TFontStyles(), 0x42};
    store->ReadFontEx(cCategory, ab, QStringLiteral("X"), font);
    EXPECT_EQ(font, (TFontSettings{QStringLiteral("Serif"), 8, TFontStyles(), 0x42}));

    // The combined list is a plain joining in the order of the sections: a key found in both stays
    // in it twice.
    EXPECT_EQ(Lines(store->ReadSectionValuesEx(cCategory, ab)).filter(QStringLiteral("Both=")),
              (QStringList{QStringLiteral("Both=a"), QStringLiteral("Both=b")}));
}

TEST_F(IniFileConfigurationTest, FontsRoundTripThroughFourKeys) {
    auto store = NewStore();
    // The styles are stored as a sum of bits, here 1 + 8 = 9. Green is the middle byte, so this
    // colour looks the same in the file and in TColor.
    const TFontSettings font{QStringLiteral("DejaVu Sans"), 11,
                             TFontStyles{TFontStyle::fsBold, TFontStyle::fsStrikeOut}, 0x00FF00};
    store->WriteFont(cCategory, QStringLiteral("Fonts"), QStringLiteral("List"), font);
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, QStringLiteral("Fonts"))),
              (QStringList{QStringLiteral("ListFontName=DejaVu Sans"), QStringLiteral("ListFontSize=11"),
                           QStringLiteral("ListFontStyle=9"), QStringLiteral("ListFontColor=#00FF00")}));
    // Releasing saves the section and drops it from memory, so the font below is read from the
    // file.
    store->ReleaseAllFiles();
    TFontSettings read;
    store->ReadFont(cCategory, QStringLiteral("Fonts"), QStringLiteral("List"), read);
    EXPECT_EQ(read, font);
}

TEST_F(IniFileConfigurationTest, ItemListsEndAtTheFirstGapAndRoundTrip) {
    // Reading counts up from Item0 and stops at the first number without a key: Item2 is absent,
    // so Item3 is not reached.
    auto store = StoreWith("[L]\r\nItem0=a\r\nItem1=b\r\nItem3=d\r\n");
    EXPECT_EQ(Lines(store->ReadSectionItems(cCategory, QStringLiteral("L"))),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // The empty text in the middle must not end the list, since its key exists. The other two need
    // quotes in the file to come back unchanged.
    const QStringList items{QStringLiteral(" padded "), QString(), QStringLiteral("\"q\"")};
    store->WriteSectionItems(cCategory, QStringLiteral("L"), List(items));
    EXPECT_EQ(Lines(store->ReadSectionItems(cCategory, QStringLiteral("L"))), items);
    // Writing a list removes the old numbered entries as well; a leftover Item3 would otherwise
    // become part of the list as soon as it followed the last new item without a gap.
    EXPECT_EQ(
        store->ReadString(cCategory, QStringLiteral("L"), QStringLiteral("Item3"), QStringLiteral("none")),
        QStringLiteral("none"));
}

TEST_F(IniFileConfigurationTest, MultiSectionWriteReplacesTheNumberedSectionsOnly) {
    auto store = NewStore();
    auto five = std::make_shared<TConfigStringListList>();
    for (int i = 0; i < 5; ++i)
        five->Add(Values({QStringLiteral("Type=Old%1").arg(i)}));
    // Creates the sections Remote0 to Remote4, more than the second write fills, so leftovers
    // would show.
    store->WriteMultiSectionValues(cCategory, QStringLiteral("Remote"), five);
    // These two share the prefix, but what follows it is not a number, so they must survive the
    // replacement.
    store->WriteString(cCategory, QStringLiteral("RemoteX"), QStringLiteral("Keep"), QStringLiteral("yes"));
    store->WriteString(cCategory, QStringLiteral("Remotes"), QStringLiteral("Keep"), QStringLiteral("yes"));
    // Written by hand in another case: still one of the numbered sections.
    store->WriteString(cCategory, QStringLiteral("remote7"), QStringLiteral("Type"), QStringLiteral("Hand"));

    // Two sections replace all the numbered ones: Remote2 to Remote4 and remote7 have no successor
    // and must disappear.
    auto two = std::make_shared<TConfigStringListList>();
    two->Add(Values({QStringLiteral("Type=New0"), QStringLiteral("Name=  first")}));
    two->Add(Values({QStringLiteral("Type=New1")}));
    store->WriteMultiSectionValues(cCategory, QStringLiteral("Remote"), two);
    store->ReleaseAllFiles();

    // The sections that were kept stay in their order, and the newly written ones follow at the
    // end.
    EXPECT_EQ(Lines(store->GetSections(cCategory)),
              (QStringList{QStringLiteral("RemoteX"), QStringLiteral("Remotes"), QStringLiteral("Remote0"),
                           QStringLiteral("Remote1")}));
    const IConfigValuesListPtr read = store->ReadMultiSectionValues(cCategory, QStringLiteral("Remote"));
    ASSERT_EQ(read->GetCount(), 2);
    EXPECT_EQ(Lines(read->GetItem(0)),
              (QStringList{QStringLiteral("Type=New0"), QStringLiteral("Name=  first")}));
    EXPECT_EQ(Lines(read->GetItem(1)), QStringList{QStringLiteral("Type=New1")});
    EXPECT_EQ(store->ReadString(cCategory, QStringLiteral("RemoteX"), QStringLiteral("Keep"), QString()),
              QStringLiteral("yes"));
}

TEST_F(IniFileConfigurationTest, SectionValuesAppendOverwriteAndKeepLinesWithoutEquals) {
    auto store = StoreWith("[S]\r\nA=1\r\nB=2\r\nLoose\r\n");
    // Keys match in any case: b=3 takes the place of B=2 together with its spelling. C is new and
    // goes to the end, and a line without an equals sign that is already there is not added twice.
    store->AppendSectionValues(
        cCategory, QStringLiteral("S"),
        Values({QStringLiteral("b=3"), QStringLiteral("C=4"), QStringLiteral("Loose")}));
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, QStringLiteral("S"))),
              (QStringList{QStringLiteral("A=1"), QStringLiteral("b=3"), QStringLiteral("Loose"),
                           QStringLiteral("C=4")}));
    // Unlike appending, writing discards the former content of the section.
    store->WriteSectionValues(cCategory, QStringLiteral("S"), Values({QStringLiteral("Z=9")}));
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, QStringLiteral("S"))),
              QStringList{QStringLiteral("Z=9")});
    // An empty list empties the section but does not remove it.
    store->WriteSectionValues(cCategory, QStringLiteral("S"), Values({}));
    EXPECT_TRUE(store->SectionExists(cCategory, QStringLiteral("s")));
    // A section that does not exist gives an empty list, not null, so callers can use the result
    // directly.
    EXPECT_EQ(store->ReadSectionValues(cCategory, QStringLiteral("Missing"))->GetCount(), 0);
}

TEST_F(IniFileConfigurationTest, DeleteKeyAndEraseSectionReachTheDiskOnTheNextFlush) {
    auto store = NewStore();
    store->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("Gone"), QStringLiteral("1"));
    store->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("Kept"), QStringLiteral("2"));
    store->WriteString(cCategory, QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("3"));
    store->Flush();

    // Deleting finds the section and the key in any case, as reading does.
    store->DeleteKey(cCategory, QStringLiteral("s"), QStringLiteral("GONE"));
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)),
              QByteArray("\xEF\xBB\xBF[S]\r\nKept=2\r\n\r\n[T]\r\nX=3\r\n\r\n"));

    // Erasing takes the header and the empty line after it away too, leaving the bytes of a file
    // that never had the section.
    store->EraseSection(cCategory, QStringLiteral("T"));
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)), QByteArray("\xEF\xBB\xBF[S]\r\nKept=2\r\n\r\n"));
}

TEST_F(IniFileConfigurationTest, FilesAreCachedUntilReleasedAndErasedWithTheirCategory) {
    auto store = NewStore();
    // ConfigExists asks for the file on disk; a category that exists only in memory does not
    // count.
    EXPECT_FALSE(store->ConfigExists(QStringLiteral("gui")));
    store->WriteString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"),
                       QStringLiteral("mine"));
    EXPECT_FALSE(store->ConfigExists(QStringLiteral("gui"))) << "nothing is written before a flush";
    store->Flush();
    EXPECT_TRUE(store->ConfigExists(QStringLiteral("gui")));

    // Nothing looks at the file again while it is cached, so a change from outside stays unseen.
    WriteBytes(FileOf(QStringLiteral("gui")), "[S]\r\nK=outside\r\n");
    EXPECT_EQ(store->ReadString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("mine"));
    // No change is pending at this point, so releasing drops the cached content without writing
    // over the outside change.
    store->ReleaseAllFiles();
    EXPECT_EQ(store->ReadString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("outside"));

    store->WriteString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"),
                       QStringLiteral("unsaved"));
    // Erasing deletes the file at once, without a flush, and drops the unsaved change with it.
    store->EraseCategory(QStringLiteral("gui"));
    EXPECT_FALSE(QFileInfo::exists(FileOf(QStringLiteral("gui"))));
    EXPECT_EQ(store->ReadString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"),
                                QStringLiteral("d")),
              QStringLiteral("d"));
    // A flush after erasing must not bring the file back from what was in memory before.
    store->Flush();
    EXPECT_FALSE(QFileInfo::exists(FileOf(QStringLiteral("gui"))));

    // Categories are file names: two spellings are two files.
    store->WriteString(QStringLiteral("Gui"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("x"));
    EXPECT_EQ(store->ReadString(QStringLiteral("gui"), QStringLiteral("S"), QStringLiteral("K"),
                                QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(IniFileConfigurationTest, ReleasingTheStoreWritesItsChanges) {
    // The temporary store ends with this statement and no flush is called, so the value reaches
    // the disk only through the release of the store.
    NewStore()->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    EXPECT_EQ(NewStore()->ReadString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("v"));
}

TEST_F(IniFileConfigurationTest, WritesReplaceTheFileAndAFailedWriteKeepsTheChanges) {
    auto store = NewStore();
    store->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
    store->Flush();
    const QByteArray before = ReadBytes(FileOf(cCategory));
    // A second name of the old file: writing in place would change it too.
    const QString link = fRoot.path() + QStringLiteral("/old.ini");
    // A hard link keeps pointing to the old file's data when a new file takes over the name, so
    // unchanged bytes behind the link prove that the file was replaced and not overwritten.
    ASSERT_EQ(::link(QFile::encodeName(FileOf(cCategory)).constData(), QFile::encodeName(link).constData()),
              0);
    store->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    store->Flush();
    EXPECT_EQ(ReadBytes(link), before);
    EXPECT_NE(ReadBytes(FileOf(cCategory)), before);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{QStringLiteral("Ondalis.ini")})
        << "no temporary file is left behind";

    store->WriteString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("3"));
    // Without its folder the file cannot be written, which makes the next flush fail.
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    EXPECT_NE(ErrorOf([&] { store->Flush(); }).indexOf(QStringLiteral("Cannot write the configuration file")),
              -1);
    // Releasing has to report the failure as well and keep the file cached, because the memory now
    // holds the only copy of the change.
    EXPECT_NE(ErrorOf([&] { store->ReleaseAllFiles(); }), QStringLiteral("(no error)"));
    EXPECT_EQ(store->ReadString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("3"));
    // The change is still marked as unsaved, so an ordinary flush writes it once the folder is
    // back.
    ASSERT_TRUE(QDir().mkpath(Folder()));
    store->Flush();
    EXPECT_EQ(NewStore()->ReadString(cCategory, QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("3"));
}

TEST_F(IniFileConfigurationTest, FilesWithoutAMarkAreUtf8WhenValidAndCodePageOtherwise) {
    const QString s = QStringLiteral("S");
    const QString k = QStringLiteral("K");
    // The byte E4 followed by "r" is not valid UTF-8, so the file is read with the code page. The
    // next file holds the same letter as the valid pair C3 A4.
    WriteBytes(FileOf(QStringLiteral("ansi")), "[S]\r\nK=M\xE4rz\r\n");
    WriteBytes(FileOf(QStringLiteral("utf8")), "[S]\nK=M\xC3\xA4rz\n");
    // FF FE marks little-endian text. The units are copied in the machine's own order, so the mark
    // fits on a little-endian machine; size() counts units of two bytes each.
    QByteArray utf16("\xFF\xFE");
    const QString text = QStringLiteral("[S]\r\nK=März\r\n");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteBytes(FileOf(QStringLiteral("utf16")), utf16);
    auto store = NewStore();
    for (const char* category : {"ansi", "utf8", "utf16"})
        EXPECT_EQ(store->ReadString(QString::fromLatin1(category), s, k, QString()), QStringLiteral("März"))
            << category;
}

// UTF-16 can hold half of a surrogate pair, the UTF-8 the file is written back in cannot: the
// sections stay where they are across a save, the pair that is whole stays whole.
TEST_F(IniFileConfigurationTest, AUtf16FileWithAnUnpairedSurrogateKeepsItsSectionsAcrossASave) {
    // The first two section names each contain a lone half, one high and one low. The last value
    // has a whole pair followed by a lone high half, so a careless repair could damage the pair as
    // well.
    const QString text = QStringLiteral("[A") + QChar(0xD800) + QStringLiteral("B]\r\nK=1\r\n[") +
                         QChar(0xDC00) + QStringLiteral("]\r\nK=2\r\n[C]\r\nK=\U0001F3B5") + QChar(0xD83C) +
                         QStringLiteral("\r\n");
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        QByteArray bytes(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
        for (const QChar c : text) {
            // Splitting each unit by hand gives both byte orders on any machine: D83C becomes D8
            // 3C in big endian and 3C D8 in little endian.
            const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
            bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        auto store = StoreWith(bytes);
        const QStringList sections = Lines(store->GetSections(cCategory));
        // Each lone half already reads as U+FFFD before the save, so the names in memory are the
        // same as those that UTF-8 can store.
        EXPECT_EQ(sections,
                  (QStringList{QStringLiteral("A\uFFFDB"), QStringLiteral("\uFFFD"), QStringLiteral("C")}));
        // Without a change the flush would write nothing, and the conversion to UTF-8 would not be
        // tested.
        store->WriteString(cCategory, QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("3"));
        store->Flush();

        // A second store reads the saved file, not the cached content of the first one.
        auto reloaded = NewStore();
        EXPECT_EQ(Lines(reloaded->GetSections(cCategory)), sections);
        EXPECT_EQ(reloaded->ReadString(cCategory, sections.value(0), QStringLiteral("K"), QString()),
                  QStringLiteral("1"));
        EXPECT_EQ(reloaded->ReadString(cCategory, sections.value(1), QStringLiteral("K"), QString()),
                  QStringLiteral("2"));
        EXPECT_EQ(reloaded->ReadString(cCategory, QStringLiteral("C"), QStringLiteral("K"), QString()),
                  QStringLiteral("\U0001F3B5\uFFFD"));
    }
}

TEST_F(IniFileConfigurationTest, TextsTheFileCannotHoldAreRefused) {
    auto store = NewStore();
    const QString s = QStringLiteral("S");
    EXPECT_NE(ErrorOf([&] {
                  // Written as it is, this value would end its own line and add a second entry,
                  // Admin=on, to the section.
                  store->WriteString(cCategory, s, QStringLiteral("K"), QStringLiteral("a\r\nAdmin=on"));
              }),
              QStringLiteral("(no error)"));
    // The first equals sign ends the key, so this name would read back as key K with the value
    // L=v.
    EXPECT_NE(ErrorOf([&] { store->WriteString(cCategory, s, QStringLiteral("K=L"), QStringLiteral("v")); }),
              QStringLiteral("(no error)"));
    // A category becomes a file name; one with a path in it would lead out of the config folder.
    EXPECT_NE(ErrorOf([&] { store->WriteString(QStringLiteral("../outside"), s, s, s); }),
              QStringLiteral("(no error)"));
    // An empty category is an error even for a read and does not simply give the default.
    EXPECT_NE(ErrorOf([&] { store->ReadString(QString(), s, s, s); }), QStringLiteral("(no error)"));
    // The refused writes must not leave so much as an empty section behind.
    EXPECT_FALSE(store->SectionExists(cCategory, s));

    // A refused line leaves the section that it would have replaced whole.
    store->WriteString(cCategory, s, QStringLiteral("Old"), QStringLiteral("1"));
    store->WriteString(cCategory, QStringLiteral("S0"), QStringLiteral("Old"), QStringLiteral("1"));
    EXPECT_NE(ErrorOf([&] {
                  // The good line comes first, so the lines must all be checked before the old
                  // content is removed; checking while writing would lose Old=1.
                  store->WriteSectionValues(cCategory, s,
                                            Values({QStringLiteral("New=2"), QStringLiteral("Bad=a\nb")}));
              }),
              QStringLiteral("(no error)"));
    auto list = std::make_shared<TConfigStringListList>();
    list->Add(Values({QStringLiteral("Bad=a\rb")}));
    // With the prefix S this write would replace S0, which therefore has to survive the refusal
    // too.
    EXPECT_NE(ErrorOf([&] { store->WriteMultiSectionValues(cCategory, QStringLiteral("S"), list); }),
              QStringLiteral("(no error)"));
    EXPECT_NE(ErrorOf([&] { store->WriteSectionItems(cCategory, s, List({QStringLiteral("a\nb")})); }),
              QStringLiteral("(no error)"));
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, s)), QStringList{QStringLiteral("Old=1")});
    EXPECT_EQ(Lines(store->ReadSectionValues(cCategory, QStringLiteral("S0"))),
              QStringList{QStringLiteral("Old=1")});
}

// Adds nothing to the fixture; the separate name groups the password tests in the test output.
class IniFilePasswordTest : public IniFileConfigurationTest {};

TEST_F(IniFilePasswordTest, PasswordsAreStoredProtectedAndReadBackWithTheSameKeyOnly) {
    const QString secret = QStringLiteral("s3cr3t Pässword");
    const QString s = QStringLiteral("Server");
    const QString k = QStringLiteral("Password");
    auto store = NewStore();
    store->WritePassword(cCategory, s, k, secret);
    store->WritePassword(cCategory, s, QStringLiteral("Empty"), QString());
    store->Flush();

    const QByteArray file = ReadBytes(FileOf(cCategory));
    // The password must not be found as plain text, in the reversible form of EncodePassword, or
    // as simple Base64.
    EXPECT_EQ(file.indexOf(secret.toUtf8()), -1);
    EXPECT_EQ(file.indexOf(EncodePassword(secret).toLatin1()), -1);
    EXPECT_EQ(file.indexOf(secret.toUtf8().toBase64()), -1);
    EXPECT_TRUE(store->ReadString(cCategory, s, k, QString()).startsWith(QStringLiteral("protected:")));

    struct stat info {};
    // Writing the password has created the key file, and nobody but its owner may read or write
    // it.
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(NewStore()->ReadPassword(cCategory, s, k, QStringLiteral("d")), secret);
    // An empty password is a stored value and is not replaced by the default.
    EXPECT_EQ(NewStore()->ReadPassword(cCategory, s, QStringLiteral("Empty"), QStringLiteral("d")),
              QString());
    const QString otherKey = fRoot.path() + QStringLiteral("/keys/other.key");
    // With another key the password cannot be opened, and the read gives the default instead of an
    // error.
    EXPECT_EQ(NewStore(otherKey)->ReadPassword(cCategory, s, k, QStringLiteral("d")), QStringLiteral("d"));

    // Rewriting the same password leaves the file alone; a new one changes it.
    store->WritePassword(cCategory, s, k, secret);
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(cCategory)), file);
    store->WritePassword(cCategory, s, k, QStringLiteral("new"));
    EXPECT_EQ(store->ReadPassword(cCategory, s, k, QString()), QStringLiteral("new"));
}

TEST_F(IniFilePasswordTest, OlderFormsReadAndDamagedProtectedTextsGiveTheDefault) {
    auto protector = NewStore();
    // A real protected text is made first, so that the damaged one differs from it in a single
    // character.
    protector->WritePassword(cCategory, QStringLiteral("P"), QStringLiteral("Good"), QStringLiteral("pw"));
    QString damaged =
        protector->ReadString(cCategory, QStringLiteral("P"), QStringLiteral("Good"), QString());
    // Base64 ends with at most two padding signs, so the third character from the end carries
    // data. Replacing A by B and anything else by A changes it in every case.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == u'A' ? u'B' : u'A';
    // The store writes its changes when it ends. It has to do so before StoreWith puts its bytes
    // into the same file, or it would overwrite them later.
    protector.reset();

    // The legacy form is Base64 over the bytes of the code page, not over UTF-8, and a password
    // without a prefix is taken as plain text.
    auto store =
        StoreWith(QByteArray("[P]\r\nLegacy=base64:") + StringToAnsi(QStringLiteral("Grüße")).toBase64() +
                  "\r\nPlain=hunter2\r\nDamaged=" + damaged.toLatin1() +
                  "\r\nShort=protected:AAAA\r\nNotBase64=protected:!!!\r\n");
    const QString p = QStringLiteral("P");
    EXPECT_EQ(store->ReadPassword(cCategory, p, QStringLiteral("Legacy"), QString()),
              QStringLiteral("Grüße"));
    EXPECT_EQ(store->ReadPassword(cCategory, p, QStringLiteral("Plain"), QString()),
              QStringLiteral("hunter2"));
    // A changed character, too few bytes, invalid Base64 and an absent key all look alike to the
    // caller: each gives the default.
    for (const char* key : {"Damaged", "Short", "NotBase64", "Missing"})
        EXPECT_EQ(store->ReadPassword(cCategory, p, QString::fromLatin1(key), QStringLiteral("d")),
                  QStringLiteral("d"))
            << key;
}

TEST_F(IniFilePasswordTest, TheKeyStaysOutsideTheConfigurationAndIsNeverReplaced) {
    // The constructor already refuses a key file below the configuration folder, before any
    // password is written.
    EXPECT_NE(ErrorOf([&] { NewStore(Folder() + QStringLiteral("keys/instance.key")); }),
              QStringLiteral("(no error)"));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(KeyFile()).absolutePath()));
    // A key file of the wrong length is reported and left alone. Replacing it with a new key would
    // make every password protected with the old one unreadable for good.
    WriteBytes(KeyFile(), "too short");
    auto store = NewStore();
    EXPECT_NE(ErrorOf([&] {
                  store->WritePassword(cCategory, QStringLiteral("P"), QStringLiteral("K"),
                                       QStringLiteral("x"));
              }).indexOf(QStringLiteral("damaged")),
              -1);
    EXPECT_EQ(ReadBytes(KeyFile()), QByteArray("too short"));
    // The failed write has not created the section either.
    EXPECT_FALSE(store->SectionExists(cCategory, QStringLiteral("P")));

    // The instance name becomes a plain file name: the slash and the blank turn into underscores,
    // and one more is put in front, so "../studio 2" gives "_.._studio_2" and cannot lead to
    // another folder.
    EXPECT_TRUE(TPasswordKeyFile::DefaultFilename(QStringLiteral("../studio 2"))
                    .endsWith(QStringLiteral("/ondalis/_.._studio_2.key")));
}

TEST_F(IniFilePasswordTest, PasswordsOfSectionValueListsReachTheFileProtected) {
    // Configured objects write their passwords into value lists, encoded only.
    auto values = std::make_shared<TConfigStringList>();
    values->WriteString(QStringLiteral("Type"), QStringLiteral("DBClient"));
    values->WritePassword(QStringLiteral("Password"), QStringLiteral("db secret"));
    // Starts like an encoded password but is not a complete one, so the store has to leave it as
    // ordinary text.
    values->WriteString(QStringLiteral("Note"), QStringLiteral("base64:abc"));
    auto list = std::make_shared<TConfigStringListList>();
    list->Add(values);

    auto store = NewStore();
    store->WriteMultiSectionValues(QStringLiteral("database"), QStringLiteral("Database"), list);
    store->Flush();
    const QByteArray file = ReadBytes(FileOf(QStringLiteral("database")));
    // The store protects the password again while writing the section; the form held in the value
    // list must not reach the file.
    EXPECT_EQ(file.indexOf(values->ReadString(QStringLiteral("Password"), QString()).toLatin1()), -1);
    EXPECT_NE(file.indexOf("Password=protected:"), -1);
    EXPECT_NE(file.indexOf("Note=base64:abc\r\n"), -1) << "a value that is no password form stays as it is";

    const IConfigValuesListPtr read =
        NewStore()->ReadMultiSectionValues(QStringLiteral("database"), QStringLiteral("Database"));
    ASSERT_EQ(read->GetCount(), 1);
    EXPECT_EQ(read->GetItem(0)->ReadPassword(QStringLiteral("Password"), QString()),
              QStringLiteral("db secret"));
    EXPECT_EQ(read->GetItem(0)->ReadString(QStringLiteral("Note"), QString()), QStringLiteral("base64:abc"));
    // The list's first item is the section Database0, so its password can also be read directly,
    // without the list.
    EXPECT_EQ(store->ReadPassword(QStringLiteral("database"), QStringLiteral("Database0"),
                                  QStringLiteral("Password"), QString()),
              QStringLiteral("db secret"));

    // Saving the same objects again leaves the file as it was.
    store->WriteMultiSectionValues(QStringLiteral("database"), QStringLiteral("Database"), read);
    // Both ways of writing a section must recognise the password as unchanged. Protecting it anew
    // would alter the bytes compared below.
    store->WriteSectionValues(QStringLiteral("database"), QStringLiteral("Database0"), read->GetItem(0));
    store->Flush();
    EXPECT_EQ(ReadBytes(FileOf(QStringLiteral("database"))), file);

    // Under another key the password cannot be opened and reads as absent.
    const IConfigValuesPtr foreign =
        NewStore(fRoot.path() + QStringLiteral("/keys/other.key"))
            ->ReadSectionValues(QStringLiteral("database"), QStringLiteral("Database0"));
    EXPECT_EQ(foreign->ReadPassword(QStringLiteral("Password"), QStringLiteral("d")), QStringLiteral("d"));
    // The entry that cannot be opened is left out of the list, so Type and Note remain.
    EXPECT_EQ(foreign->GetCount(), 2);
}

TEST_F(IniFileConfigurationTest, ThreadsWriteAndReadTheStoreAtOnce) {
    auto store = NewStore();
    constexpr int cThreads = 4;
    constexpr int cKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread writes a section of its own, so the final counts do not depend on the
            // order in which the threads run.
            const QString section = QStringLiteral("T%1").arg(t);
            for (int i = 0; i < cKeys; ++i) {
                store->WriteInteger(cCategory, section, QStringLiteral("K%1").arg(i), i);
                // Reads the section its neighbour is writing at that moment. The result is not
                // checked, because its length depends on timing.
                store->ReadSectionValues(cCategory, QStringLiteral("T%1").arg((t + 1) % cThreads));
                // Flushes at 0, 50, 100 and 150, while the other threads go on changing the same
                // file.
                if (i % 50 == 0)
                    store->Flush();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // All threads have been joined, so nothing uses the store any more. Its end saves what was
    // written after the last flush, and only then does the second store read the file.
    store.reset();
    auto reread = NewStore();
    for (int t = 0; t < cThreads; ++t)
        EXPECT_EQ(reread->ReadSectionValues(cCategory, QStringLiteral("T%1").arg(t))->GetCount(), cKeys);
}

TEST(TestConfiguration, IsTheRealStoreInATemporaryFolder) {
    auto config = std::make_shared<TTestConfiguration>();
    // Set stores a text, and the integer read below parses it by the rules of the real store: $3
    // is hexadecimal and gives 3.
    config->Set(cCategory, QStringLiteral("Options"), QStringLiteral("DispatchThreadPriority"),
                QStringLiteral("$3"));
    EXPECT_EQ(config->ReadInteger(cCategory, QStringLiteral("Options"),
                                  QStringLiteral("DispatchThreadPriority"), 0),
              3);
    // The instance uses the very object passed in, so a test can go on changing the configuration
    // through its own pointer.
    EXPECT_EQ(MakeTestInstance(config)->GetConfig(), config);
}

} // namespace
