/*
 * Checks a string list adapter that either holds its own lines or works on a TStringList given by
 * the caller, optionally under a mutex shared with others. Most tests write through the adapter
 * and compare the whole content with Lines, so order and empty lines count as much as the values.
 * Error cases compare the message that ErrorOf takes from the raised exception. The storage tests
 * send lines through comma text, files, JSON and XML and read them back. Lock checks run on a
 * second thread, because the mutex is re-entrant and would let its holder in again.
 */
#include "Classes/Lists/StringsAdapter.h"

#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <future>
#include <thread>

namespace {

std::shared_ptr<TStringsAdapter> List(const QStringList& iLines) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

// The marker text keeps an unreadable file from comparing equal to an expected empty content.
QByteArray ReadFile(const QString& iPath) {
    QFile file(iPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// ASSERT_TRUE leaves only this function, so the calling test goes on after a failed open. The
// destructor of QFile closes the file, so the bytes are written when the call returns.
void WriteFile(const QString& iPath, const QByteArray& iBytes) {
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iBytes);
}

} // namespace

TEST(StringsAdapter, NamesAndValues) {
    auto list = std::make_shared<TStringsAdapter>();
    // The chain ends in the same list it started from, which the comparison with the pointer
    // proves.
    EXPECT_EQ(list->Add("a")->AddValue("k", "1")->Add("plain"), list);
    EXPECT_EQ(Lines(list), QStringList({"a", "k=1", "plain"}));
    EXPECT_EQ(list->GetValue("K"), "1");
    EXPECT_EQ(list->GetValue("missing"), "");
    // IndexOf compares the whole line, ignoring case, so "K=1" finds "k=1" but "k" alone does not.
    // IndexOfName compares only the part before the =.
    EXPECT_EQ(list->IndexOf("K=1"), 1);
    EXPECT_EQ(list->IndexOf("k"), -1);
    EXPECT_EQ(list->IndexOfName("k"), 1);
    EXPECT_EQ(list->IndexOfName(""), -1) << "a line without = has no name to find";
    EXPECT_EQ(list->GetName(0), "");
    EXPECT_EQ(list->GetValueFromIndex(0), "");

    list->Add("x=a=b");
    EXPECT_EQ(list->GetName(3), "x");
    EXPECT_EQ(list->GetValueFromIndex(3), "a=b") << "the name ends at the first =";
    // The name is found ignoring case at index 1, but the line is written anew with the caller's
    // spelling, so k=1 becomes K=2.
    list->SetValue("K", "2");
    EXPECT_EQ(list->GetItem(1), "K=2") << "replaced in place";
    list->SetValue("new", "3");
    EXPECT_EQ(list->GetItem(4), "new=3") << "appended";
    list->SetValue("k", "");
    EXPECT_EQ(list->IndexOfName("k"), -1) << "an empty value removes the line";
    // Removing a name that has no line must not add "absent=" instead.
    list->SetValue("absent", "");
    EXPECT_EQ(Lines(list), QStringList({"a", "plain", "x=a=b", "new=3"}));
}

// A call that raises must still give the lock back, or every other thread using the mutex would
// wait forever.
TEST(StringsAdapter, IndexErrorsReleaseTheLock) {
    IMutexPtr mutex = TMutex::New();
    TStringList lines;
    auto list = std::make_shared<TStringsAdapter>(&lines, mutex);
    list->Add("one");
    const QString error = "List index out of bounds (%1)";
    EXPECT_EQ(ErrorOf([&] { list->GetItem(1); }), error.arg(1));
    EXPECT_EQ(ErrorOf([&] { list->GetItem(-1); }), error.arg(-1));
    EXPECT_EQ(ErrorOf([&] { list->SetItem(1, "x"); }), error.arg(1));
    EXPECT_EQ(ErrorOf([&] { list->Delete(5); }), error.arg(5));
    EXPECT_EQ(ErrorOf([&] { list->GetData(1); }), error.arg(1));
    // Insert accepts an index equal to the count, which appends. With one line, index 1 is
    // therefore valid here and 2 is the first to fail, while GetItem already fails at 1.
    EXPECT_EQ(ErrorOf([&] { list->Insert(2, "x"); }), error.arg(2));
    list->Insert(1, "end");
    list->Insert(0, "start");
    EXPECT_EQ(Lines(list), QStringList({"start", "one", "end"}));
    // The probe needs its own thread: on this one the re-entrant mutex could be taken even if a
    // failed call had left it locked.
    EXPECT_TRUE(std::async(std::launch::async, [&] {
                    bool locked = mutex->TryLock();
                    if (locked)
                        mutex->Unlock();
                    return locked;
                }).get());
}

// Records the update brackets of a foreign list and whether its adapter's lock was held.
struct TBracketRecorder : TStringList {
    // The test hands this same mutex to the adapter, so the probe below looks at the lock that the
    // adapter's writes take.
    IMutexPtr Mutex = TMutex::New();
    QStringList Events;
    void SetUpdateState(bool iUpdating) override {
        // TryLock does not wait, so the probe returns at once although the writing thread holds
        // the lock and is blocked in get().
        const bool othersLocked = std::async(std::launch::async, [&] {
                                      bool locked = Mutex->TryLock();
                                      if (locked)
                                          Mutex->Unlock();
                                      return !locked;
                                  }).get();
        // The suffix makes a bracket outside the lock differ from the plain "begin" and "end" that
        // the test expects.
        Events.append(QString(iUpdating ? "begin" : "end") + (othersLocked ? "" : " unlocked"));
    }
};

TEST(StringsAdapter, EveryWriteIsOneUpdateBracketUnderTheLock) {
    TBracketRecorder lines;
    auto list = std::make_shared<TStringsAdapter>(&lines, lines.Mutex);
    auto other = std::make_shared<TStringsAdapter>();
    other->Add("x")->Add("y");
    // The order matters: SetText leaves the lines p and q, so Delete(0) has a line to remove and
    // Clear still finds q.
    const std::function<void()> writes[] = {
        [&] { list->Add("a"); },        [&] { list->Assign(other); }, [&] { list->SetValue("k", "v"); },
        [&] { list->SetText("p\nq"); }, [&] { list->Delete(0); },     [&] { list->Clear(); },
    };
    for (const auto& write : writes) {
        lines.Events.clear();
        write();
        EXPECT_EQ(lines.Events, QStringList({"begin", "end"})) << "nested writes open one bracket";
    }
    lines.Events.clear();
    list->Add("z");
    // Drops the events of the Add above, so that whatever is recorded from here on comes from the
    // reads.
    lines.Events.clear();
    list->GetText();
    list->GetValue("z");
    list->Clone();
    EXPECT_EQ(lines.Events, QStringList()) << "reads open none";
    EXPECT_EQ(ErrorOf([&] { list->Delete(7); }), "List index out of bounds (7)");
    // A count left above zero would make later writes look nested, and their brackets would no
    // longer reach the list.
    EXPECT_EQ(lines.GetUpdateCount(), 0) << "a failed write closes its bracket";
}

TEST(StringsAdapter, ForeignListsAndSorting) {
    TStringList foreign;
    foreign.Items = {{"b", 2}, {"a", 1}};
    {
        // The inner scope destroys the adapter before the foreign list is checked. A null mutex is
        // accepted for a list that nobody else uses.
        auto over = std::make_shared<TStringsAdapter>(&foreign, nullptr);
        // The request is ignored rather than raised as an error, so the Add below appends "c"
        // after "b" and "a".
        over->SetSorted(true);
        EXPECT_FALSE(over->GetSorted()) << "a foreign list is never sorted by the adapter";
        over->Add("c");
    }
    ASSERT_EQ(foreign.Items.size(), 3) << "the list outlives the adapter and holds its changes";
    EXPECT_EQ(foreign.Items[2].Text, "c");

    // The clone has lines of its own: clearing the source does not touch them, and unlike the
    // foreign list it can be sorted.
    std::shared_ptr<TStringsAdapter> cloned = TStringsAdapter::CreateCloned(foreign);
    foreign.Items.clear();
    EXPECT_EQ(Lines(cloned), QStringList({"b", "a", "c"}));
    EXPECT_EQ(cloned->GetData(1), 1u);

    cloned->SetSorted(true);
    EXPECT_TRUE(cloned->GetSorted());
    EXPECT_EQ(Lines(cloned), QStringList({"a", "b", "c"}));
    EXPECT_EQ(cloned->GetData(0), 1u) << "lines keep their data when sorted";
    // "B" equals the present "b" when case is ignored, so it is dropped, while "ab" and "0" go to
    // their sorted places.
    cloned->Add("B")->Add("ab")->Add("0");
    EXPECT_EQ(Lines(cloned), QStringList({"0", "a", "ab", "b", "c"}))
        << "in order; a present line is ignored";
    // Replacing a line in a sorted list moves it: "0" at the front becomes "z" and ends up last.
    cloned->SetItem(0, "z");
    EXPECT_EQ(Lines(cloned), QStringList({"a", "ab", "b", "c", "z"}));
}

TEST(StringsAdapter, TextAndCommaText) {
    auto list = std::make_shared<TStringsAdapter>();
    // A CR LF pair, a lone CR and a lone LF each end one line, so only the second pair in a row
    // yields an empty line. GetText ends every line with CR LF, the last one included.
    list->SetText("a\r\n\r\nb\rc\nd");
    EXPECT_EQ(Lines(list), QStringList({"a", "", "b", "c", "d"}));
    EXPECT_EQ(list->GetText(), "a\r\n\r\nb\r\nc\r\nd\r\n");
    // The break after the last line ends that line and does not start an empty one.
    list->SetText("only\n");
    EXPECT_EQ(Lines(list), QStringList({"only"}));
    list->SetText("");
    EXPECT_EQ(list->GetCount(), 0);

    // Items with a blank, tab, comma or quote are put in quotes, and a quote inside is doubled. An
    // empty item is normally written as nothing, but a list of one empty line needs "" to differ
    // from an empty list.
    const struct {
        QStringList Lines;
        const char* Text;
    } cases[] = {
        {{"a", "b c", "d,e", "f\"g", "tab\th", ""}, R"(a,"b c","d,e","f""g","tab	h",)"},
        {{""}, R"("")"},
        {{}, ""},
        {{"x=1", "y"}, "x=1,y"},
    };
    for (const auto& c : cases) {
        IStringsPtr written = List(c.Lines);
        EXPECT_EQ(written->GetCommaText(), c.Text);
        // The same list is used for every case, so reading must also replace the lines of the case
        // before.
        list->SetCommaText(c.Text);
        EXPECT_EQ(Lines(list), c.Lines) << c.Text;
    }
    // Leading blanks are skipped and "a b" gives two items. The quoted part keeps its comma and
    // blank, and the e right after its closing quote starts a new item. The two commas enclose an
    // empty item, and the unclosed quote runs to the end of the text.
    list->SetCommaText(R"(  a b,"c, d"e ,, "un""closed)");
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c, d", "e", "", "un\"closed"}))
        << "blanks separate unquoted items";
    EXPECT_EQ(List({"a", "b", "c"})->Join(" | "), "a | b | c");
    EXPECT_EQ(List({})->Join(","), "");
}

TEST(StringsAdapter, DataTravelsWithTheLines) {
    auto source = std::make_shared<TStringsAdapter>();
    for (int i = 0; i < 50; ++i)
        source->AddObject(QString::number(i), std::uint32_t(i * 10));
    // The source is cleared right after cloning, so the 50 lines counted next can only be the
    // clone's own.
    IStringsPtr copy = source->Clone();
    source->Clear();
    ASSERT_EQ(copy->GetCount(), 50);

    auto target = List({"first"});
    target->AddStrings(copy);
    // Appending a list to itself must stop at the count it began with: 1 + 50 lines become 102.
    // Line "49" with data 490 is then at index 50 and, in the second half, at 101.
    target->AddStrings(target);
    EXPECT_EQ(target->GetCount(), 102) << "a list can append itself";
    EXPECT_EQ(target->GetData(50), 490u);
    EXPECT_EQ(target->GetData(101), 490u);

    copy->Shuffle();
    QStringList shuffled = Lines(copy);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(copy->GetData(i), copy->GetItem(i).toUInt() * 10) << "data stays with its line";
    QStringList sorted = shuffled;
    // Compares as numbers, since as text "10" would come before "2". Getting 0 to 49 back shows
    // that the shuffle lost and repeated no line.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(sorted, Lines(List([] {
                  QStringList all;
                  for (int i = 0; i < 50; ++i)
                      all.append(QString::number(i));
                  return all;
              }())));
    // With 50 lines, a shuffle that happens to keep the order is too unlikely to matter.
    EXPECT_NE(shuffled, sorted);

    for (const QStringList& small : {QStringList{}, QStringList{"one"}}) {
        IStringsPtr list = List(small);
        list->Shuffle();
        EXPECT_EQ(Lines(list), small);
    }

    // Runs of digits compare as numbers, so x9 comes before x10, and case is ignored for X2. 1.05
    // still comes before 1.5, although 05 and 5 are the same number.
    copy->Assign(List({"x10", "x9", "X2", "1.5", "1.05"}));
    copy->SortNatural();
    EXPECT_EQ(Lines(copy), QStringList({"1.05", "1.5", "X2", "x9", "x10"}));
}

TEST(StringsAdapter, FilesKeepTheirEncoding) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The euro sign is the byte 80 in Windows-1252 but is absent from Latin-1, so the 8-bit case
    // also tells these two apart.
    const QString text = QStringLiteral("caf\u00e9 \u20ac");
    QString utf16Text = text + "\r\nb\r\n";
    QByteArray utf16("\xff\xfe", 2);
    // Copies the units as they lie in memory, two bytes each, which fits the FF FE mark on a
    // little-endian machine.
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    // The byte order mark selects the encoding, and a file without one is read as 8-bit text. The
    // UTF-8 literal is split after its mark because the letters of "caf" would otherwise be read
    // as further hex digits of the escape.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"utf8.txt", "\xef\xbb\xbf"
                     "caf\xc3\xa9 \xe2\x82\xac\r\nb\r\n"},
        {"utf16.txt", utf16},
        {"ansi.txt", "caf\xe9 \x80\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        QString path = dir.filePath(c.Name);
        WriteFile(path, c.Bytes);
        auto list = std::make_shared<TStringsAdapter>();
        list->LoadFromFile(path);
        EXPECT_EQ(Lines(list), QStringList({text, "b"})) << c.Name;
        QString copy = dir.filePath(QStringLiteral("copy-") + c.Name);
        // Saving uses the encoding found by the load, mark included, so the copy must match byte
        // for byte.
        list->SaveToFile(copy);
        EXPECT_EQ(ReadFile(copy), c.Bytes) << c.Name;
    }

    // The note sign has no place in the 8-bit code page and is written as a question mark.
    auto fresh = List({"a", "\u266b"});
    fresh->SaveToFile(dir.filePath("new.txt"));
    EXPECT_EQ(ReadFile(dir.filePath("new.txt")), "a\r\n?\r\n")
        << "the 8-bit code page when nothing was loaded";
    EXPECT_THROW(fresh->LoadFromFile(dir.filePath("missing.txt")), Exception);
    // The failed load must leave the two present lines alone.
    EXPECT_EQ(fresh->GetCount(), 2);
}

TEST(StringsAdapter, StorageTree) {
    EXPECT_EQ(List({"a", "b=1", ""})->Save()->AsJSon(false, false), R"(["a","b=1",""])");

    auto list = std::make_shared<TStringsAdapter>();
    list->Load(ParsePersistentJSON(R"(["x","y=2"])"));
    EXPECT_EQ(Lines(list), QStringList({"x", "y=2"}));
    // The number and the object are skipped, and so is "e", whose value is empty. Compare the
    // array below, where an element that is not a string raises an error.
    list->Load(ParsePersistentJSON(R"({"b":"2","n":3,"a":"1","e":"","o":{}})"));
    EXPECT_EQ(Lines(list), QStringList({"b=2", "a=1"})) << "string members only, in the object's order";
    list->Load(ParsePersistentJSON("3"));
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(ErrorOf([&] { list->Load(ParsePersistentJSON(R"(["x",1])")); }), "Interface not supported");

    // LoadMap is stricter than Load: it refuses an array, and a member that is not a string raises
    // instead of being skipped.
    list->LoadMap(ParsePersistentJSON(R"({"k":"v","K2":"w"})"));
    EXPECT_EQ(Lines(list), QStringList({"k=v", "K2=w"}));
    EXPECT_EQ(ErrorOf([&] { list->LoadMap(ParsePersistentJSON(R"({"k":1})")); }), "Interface not supported");
    EXPECT_EQ(ErrorOf([&] { list->LoadMap(ParsePersistentJSON(R"(["k=v"])")); }), "Interface not supported");

    // Names come out sorted, and of two lines with the same name the later one wins, so a is 3. In
    // the next check a line without = is saved under the empty name.
    EXPECT_EQ(List({"b=2", "a=1", "a=3"})->SaveMap()->AsJSon(false, false), R"({"a":"3","b":"2"})");
    EXPECT_EQ(List({"plain", "c=3"})->SaveMap()->AsJSon(false, false), R"({"c":"3","":""})");
}

TEST(StringsAdapter, XML) {
    ISXMLDocumentPtr doc = CreateXMLDoc();
    ISXMLNodePtr saved = List({"one", "two & three", ""})->SaveToXML(doc, "Files", "File");
    doc->SetDocumentElement(saved);
    EXPECT_EQ(doc->GetXML(false), "<Files><File>one</File><File>two &amp; three</File><File/></Files>");

    auto list = std::make_shared<TStringsAdapter>();
    // Goes through text and a new parse, so the escaped ampersand has to turn back into a plain
    // one.
    list->LoadFromXML(CreateXMLDocFromXML(doc->GetXML(true))->GetDocumentElement(), "File");
    EXPECT_EQ(Lines(list), QStringList({"one", "two & three", ""}));
    ISXMLNodePtr mixed = CreateXMLDocFromXML("<l><a>1</a><b>2</b><a>3</a></l>")->GetDocumentElement();
    list->LoadFromXML(mixed, "a");
    EXPECT_EQ(Lines(list), QStringList({"1", "3"}));
    // For plain lists an empty tag takes every child, whereas LoadMapFromXML below matches nothing
    // with an empty item tag.
    list->LoadFromXML(mixed, "");
    EXPECT_EQ(Lines(list), QStringList({"1", "2", "3"}));

    IStringsPtr map = List({"b=2", "a=1", "plain", "c=x<y"});
    // The map is written sorted by name and leaves out "plain", which has no =. The last argument
    // chooses attributes for name and value; false writes them as child elements.
    ISXMLNodePtr attributes = map->SaveMapAsXML(doc, "Map", "Item", "Name", "Value", true);
    EXPECT_EQ(
        attributes->GetXML(false),
        R"(<Map><Item Name="a" Value="1"/><Item Name="b" Value="2"/><Item Name="c" Value="x&lt;y"/></Map>)");
    ISXMLNodePtr elements = map->SaveMapAsXML(doc, "Map", "Item", "N", "V", false);
    EXPECT_EQ(elements->GetXML(false), "<Map><Item><N>a</N><V>1</V></Item><Item><N>b</N><V>2</V></Item>"
                                       "<Item><N>c</N><V>x&lt;y</V></Item></Map>");

    list->LoadMapFromXML(attributes, "Item", "Name", "Value", true);
    EXPECT_EQ(Lines(list), QStringList({"a=1", "b=2", "c=x<y"}));
    list->LoadMapFromXML(elements, "Item", "N", "V", false);
    EXPECT_EQ(Lines(list), QStringList({"a=1", "b=2", "c=x<y"}));
    list->LoadMapFromXML(elements, "", "N", "V", false);
    EXPECT_EQ(list->GetCount(), 0) << "an empty item tag matches nothing";

    // Covers incomplete items: an empty name, a missing value, a foreign tag, an element with no
    // name and one with two names.
    ISXMLNodePtr odd =
        CreateXMLDocFromXML(R"(<m><i n="" v="1"/><i n="k" v="2"/><i n="x"/><o n="z" v="9"/>)"
                            R"(<e><n>a</n><v>1</v></e><e><v>lost</v></e><e><n>b</n><n>c</n><v>3</v></e></m>)")
            ->GetDocumentElement();
    list->LoadMapFromXML(odd, "i", "n", "v", true);
    EXPECT_EQ(Lines(list), QStringList({"k=2"})) << "empty names and empty values add nothing";
    list->LoadMapFromXML(odd, "e", "n", "v", false);
    EXPECT_EQ(Lines(list), QStringList({"a=1", "c=3"}))
        << "an item without a name adds nothing; the last name wins";
}

TEST(StringsAdapter, SharedLockExcludesOtherLists) {
    const auto mutex = std::make_shared<TMutex>();
    // Declared before the adapters, so the lists are destroyed after them.
    TStringList firstLines, secondLines;
    auto first = std::make_shared<TStringsAdapter>(&firstLines, mutex);
    auto second = std::make_shared<TStringsAdapter>(&secondLines, mutex);

    first->BeginRead();
    // Has to run on another thread, as this one holds the mutex and would not be stopped by it.
    auto adding = std::async(std::launch::async, [&] { second->Add("x"); });
    // Waiting until the mutex counts a waiter, rather than for a fixed time, makes sure that Add
    // has been held up before the count is read.
    EXPECT_TRUE(WaitUntil([&] { return mutex->WaitingThreads() == 1; }))
        << "the other list waits for the shared lock";
    EXPECT_EQ(second->GetCount(), 0) << "the lock is re-entrant for its holder";
    // The release must come before get(), which would otherwise wait for an Add that can never
    // finish.
    first->EndRead();
    adding.get();
    EXPECT_EQ(second->GetCount(), 1);

    auto shared = std::make_shared<TStringsAdapter>();
    std::vector<std::thread> threads;
    // Each thread takes t by value, because the loop goes on changing it. The names differ by
    // thread and number, so no AddValue meets a line of the same name, and i / 2 is always a
    // number this thread has already added.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                shared->AddValue(QStringLiteral("t%1_%2").arg(t).arg(i), "v");
                shared->GetValue(QStringLiteral("t%1_%2").arg(t).arg(i / 2));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Four threads with 500 lines each; a smaller count would mean that concurrent writes had
    // overwritten each other.
    EXPECT_EQ(shared->GetCount(), 2000);
}
