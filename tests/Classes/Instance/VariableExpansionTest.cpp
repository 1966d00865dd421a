/*
 * Runs texts with % codes through the expansion functions and compares the results with values set
 * up beforehand. A code takes its value from the clock, the instance, a playlist item or the
 * streaming encoder, and the value is then adapted to its target: plain text, a single line, a
 * file name, a URL or an SQL statement. The fakes supply these values from plain fields. The
 * fixture pins instance, locale and time, and its Expand helper covers calls with one item or
 * none; the tests for playlists and SQL call their functions directly with a list whose first
 * entry is the current item.
 */
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/FakePlaylistItem.h"
#include "Classes/Interfaces/Modules/StreamingModuleInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/LocaleScope.h"
#include "Classes/TestInstance.h"

#include <gtest/gtest.h>

namespace {

// The file item as far as the file codes read it.
class TFakeFilePlaylistItem : public TFakePlaylistItem, public virtual IFilePlaylistItem {
    ONDALIS_OBJECT(TFakeFilePlaylistItem, TFakePlaylistItem, ClassIDAttribute("FakeFile"))
public:
    using TFakePlaylistItem::TFakePlaylistItem;

    QString fFilename;
    // Tag name to tag value. QHash::value gives an empty string for a name that is not there, so a
    // tag the file lacks expands to nothing.
    QHash<QString, QString> fTags;

    QString GetFilename() override { return fFilename; }
    void SetFilename(const QString& iValue) override { fFilename = iValue; }
    QString GetBackupFilename() override { return QString(); }
    void SetBackupFilename(const QString&) override {}
    QString GetFileTagData(const QString& iTag) override { return fTags.value(iTag); }
    // Unused never returns, so this body and the ones like it need no return value. An unexpected
    // call ends in an exception instead of a made-up result that a test might accept.
    IFileDataPtr GetRAMFileData() override { Unused(); }
    void SetRAMFileData(const IFileDataPtr&) override { Unused(); }
    bool LoadKMD() override { Unused(); }
    void SaveKMD() override { Unused(); }
    TCuePositionTypes UpdateTilde() override { Unused(); }
    IFileTypeHandlerPtr GetFileTypeHandler() override { Unused(); }
    void ReleaseFileTypeHandler() override { Unused(); }
    IFileDataPtr CreateFileData() override { Unused(); }
    bool GetFileDate(TDateTime&) override { Unused(); }
    bool IsFile() override { return true; }
    IFilePlaylistItemPtr AsFile() override {
        // Starts from shared_from_this so that the returned pointer shares ownership with the
        // item; one built from the raw this pointer would delete the item a second time.
        return std::dynamic_pointer_cast<IFilePlaylistItem>(shared_from_this());
    }

private:
    [[noreturn]] static void Unused() { throw Exception(QStringLiteral("not read by the file codes")); }
};

// Only the listener count is read by the variables.
class TFakeEncoder : public IBassStreamingEncoder {
public:
    // Written directly by the test, which is how it sets the number that %# shows.
    int fListeners = 0;
    int GetListeners() override { return fListeners; }

    int GetSamplerate() override { return 44100; }
    void SetSamplerate(int) override {}
    int GetDuckLevel() override { return 0; }
    void SetDuckLevel(int) override {}
    int GetDuckSpeed() override { return 0; }
    void SetDuckSpeed(int) override {}
    int GetHighPriorityFadeDuration() override { return 0; }
    void SetHighPriorityFadeDuration(int) override {}
    bool GetInputEnabled(TEncoderInput) override { return false; }
    void SetInputEnabled(TEncoderInput, bool) override {}
    bool GetLocalOutputEnabled() override { return false; }
    void SetLocalOutputEnabled(bool) override {}
    TEncoderOptions GetOptions() override { return {}; }
    void SetOptions(TEncoderOptions) override {}
    TEncoderState GetState() override { return TEncoderState::esDisconnected; }
    void Connect(bool) override {}
    void Disconnect() override {}
    IEncoderConnectionListPtr GetConnections() override { return nullptr; }
    int GetEffectiveChannelCount() override { return 2; }
    int GetEffectiveRegionCount() override { return 1; }
    IBassMixerPtr GetMixerInterface(TBassStreamingMixer) override { return nullptr; }
    IBassDSPPluginListPtr GetDSPPlugins(TEncoderDSPHook) override { return nullptr; }
    IBassDSPPluginListPtr GetInputDSPPlugins(TEncoderInput) override { return nullptr; }
};

// The module through which the encoder is reached. fEncoder stays empty until a test sets it,
// which gives the state of a module that is present but has no encoder.
class TBassStreamingModule : public TBaseModule, public virtual IBassStreamingModule {
    ONDALIS_OBJECT(TBassStreamingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    IBassStreamingEncoderPtr fEncoder;
    IBassStreamingEncoderPtr GetEncoder() override { return fEncoder; }
};

class VariableExpansionTest : public ::testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Set for the life of each test, because the expected texts hold dates and numbers written out
    // literally.
    TLocaleScope fLocale{"en_US"};
    // Hour, minute, second and month have one digit each, so missing zero padding would show. The
    // day is a Monday in ISO week 12 of 2016.
    const TDateTime fAt = EncodeDateTime(QDate(2016, 3, 21), QTime(9, 5, 7));

    std::shared_ptr<TFakePlaylistItem> Item(const QString& iArtist, const QString& iTitle) {
        auto item = CreateObject<TFakePlaylistItem>(fInstance);
        item->fArtist = iArtist;
        item->fTitle = iTitle;
        return item;
    }
    std::shared_ptr<TFakeFilePlaylistItem> File(const QString& iFilename) {
        auto item = CreateObject<TFakeFilePlaylistItem>(fInstance);
        item->fFilename = iFilename;
        return item;
    }
    // Fixes the two arguments that rarely matter: "Start" is what %g expands to, and fAt is the
    // time behind the date and time codes. A test that needs another time calls ExpandVariables
    // itself.
    QString Expand(const QString& iText, const IPlaylistItemPtr& iItem = nullptr, TTimeValue iDuration = 0,
                   TExpansionTarget iTarget = TExpansionTarget::etText) {
        return ExpandVariables(iText, fInstance, iItem, "Start", fAt, iDuration, iTarget);
    }
};

// Covers the codes that need no item, and the text around them. Item codes such as %a become
// empty, as do unknown codes such as %q. A % before a space or at the end of the text stays, while
// %% disappears altogether.
TEST_F(VariableExpansionTest, CodesWithoutAnItem) {
    fInstance->SetRuntimeData("Show", "Morning");
    const std::vector<std::pair<QString, QString>> cases = {
        {"Now %h:%m on %D.%M.%Y", "Now 09:05 on 21.03.2016"},
        {"%y %s %w %W", "16 07 12 2016"},
        {"%T{yyyy}", "2016"},
        {"%T{hh:nn}", "09:05"},
        {"50% off %a", "50% off "},
        {"100%% sure", "100 sure"},
        {"ends in %", "ends in %"},
        {"%a - %b", " - "},
        {"%g|%R{Show}|%R{None}|%#", "Start|Morning||0"},
        {"a%tb%nc%r", "a\tb\nc\r"},
        {"%q%Z", ""},
        {"%y{hh", "16{hh"}, // a "{" without "}" is text
        {"%S{hh:nn:ss}", "09:03:37"},
        {"%d %e", "900000000 90"},
    };
    // The duration of 90 seconds feeds three codes: %e shows it as 90, %d as 900000000, which is
    // 90 times 10,000,000, and %S subtracts it from the time, so 09:05:07 becomes 09:03:37.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Expand(text, nullptr, 90), expected) << text.toStdString();
    // Subtracting 90 seconds from 12:00:00 has to borrow from the hour as well, which the table
    // case does not do.
    EXPECT_EQ(ExpandVariables("%S{hh:nn:ss}", fInstance, nullptr, "",
                              EncodeDateTime(QDate(2016, 1, 1), QTime(12, 0)), 90),
              "11:58:30");
}

// Each field gets a value of its own, so a mix-up of two codes shows in the joined text. %l gives
// the duration of 185.5 seconds as a number, while %L drops the fraction: 185 seconds are 3
// minutes and 5 seconds, 00:03:05.
TEST_F(VariableExpansionTest, ItemCodes) {
    auto item = Item("Artist", "Title");
    item->fComment = "Note";
    item->fItemType = TPlaylistItemType::pitJingle;
    item->fDuration = 185.5;
    item->fDatabaseID = "42";
    item->fExternalID = "X-1";
    item->fAttributes->AddValue("Mood", "calm");
    EXPECT_EQ(Expand("%a/%b/%C/%I/%J/%U/%V/%u{Mood}/%l/%L", item),
              "Artist/Title/Note/Jingle/Jingle/42/X-1/calm/185.5/00:03:05");

    EXPECT_EQ(Expand("%c{Ramp1}", item), "") << "not a cueable item";
    item->fCueable = true;
    item->SetCuePosition(TCuePositionType::ptRamp1, 12.25);
    // %c takes the marker key without the enum prefix, Ramp1 for ptRamp1. A key that names no
    // marker expands to nothing and raises no error.
    EXPECT_EQ(Expand("%c{Ramp1}|%c{NoSuchMarker}", item), "12.25|");
}

// The number of + signs is the index into the playlist: %a reads entry 0, %+a entry 1 and %++b
// entry 2. With three entries, %+++a points at index 3, past the end, and becomes empty.
TEST_F(VariableExpansionTest, PlusSelectsTheUpcomingItems) {
    const std::vector<IPlaylistItemPtr> playlist = {Item("A0", "T0"), Item("A1", "T1"), Item("A2", "T2")};
    EXPECT_EQ(ExpandPlaylistVariables("%a, next %+a, then %++b; %+++a.", fInstance, playlist, "", fAt, 0),
              "A0, next A1, then T2; .");
    // With a single entry there is no upcoming item, so the code is empty; it does not fall back
    // to the current one.
    EXPECT_EQ(ExpandPlaylistVariables("[%+a]", fInstance, {playlist[0]}, "", fAt, 0), "[]");
    EXPECT_EQ(ExpandPlaylistVariables("%+ stays", fInstance, {playlist[0]}, "", fAt, 0), " stays")
        << "a run of + before white space is the code +";
}

// Only the inserted values are changed; the slashes of the pattern stay, since they name the
// folders. In a value, slashes, backslashes and the NUL character become underscores and leading
// dots go: "../../etc" turns into ".._.._etc" and then "_.._etc".
TEST_F(VariableExpansionTest, ItemFieldsCannotEscapeAFileName) {
    auto item = Item("../../etc", "a/b\\c");
    // Joined from parts because a string literal with a NUL inside would be cut off there on
    // conversion to QString.
    item->fComment = QString("x") + QChar(0) + "y";
    fInstance->SetRuntimeData("Show", ".hidden");
    // The value of %R{Show} stands after a hyphen and still loses its dot, so leading dots are
    // removed from each value and not just from the start of the file name.
    const QString name = Expand("/logs/%Y-%M/%a-%b-%C-%R{Show}.log", item, 0, TExpansionTarget::etFileName);
    EXPECT_EQ(name, "/logs/2016-03/_.._etc-a_b_c-x_y-hidden.log");
    EXPECT_EQ(Expand("%a", item, 0, TExpansionTarget::etFileName), "_.._etc");
    // A value made of dots alone has nothing left and becomes empty.
    EXPECT_EQ(Expand("%b", Item("", ".."), 0, TExpansionTarget::etFileName), "");
}

// Characters that belong to the pattern, such as ?, & and =, keep their meaning in the URL, while
// the same characters inside a value are encoded. A space becomes %20, not a plus sign.
TEST_F(VariableExpansionTest, ItemFieldsArePercentEncodedInAURL) {
    auto item = Item("AC/DC & Friends", "Rock?n=Roll#1");
    EXPECT_EQ(Expand("http://host/np?artist=%a&title=%b&t=%h:%m", item, 0, TExpansionTarget::etURL),
              "http://host/np?artist=AC%2FDC%20%26%20Friends&title=Rock%3Fn%3DRoll%231&t=09:05");
}

// Values do not enter the statement text: each becomes a ? and goes into Parameters in the order
// of the placeholders. The quotes around '%a' go too, because a ? inside quotes would be literal
// text to the database. The three date codes share one literal and so form one parameter,
// "2016-03-21".
TEST_F(VariableExpansionTest, SQLPatternsBindTheValues) {
    const std::vector<IPlaylistItemPtr> playlist = {Item("O'Brien", "x'); DROP TABLE log; --")};
    const TExpandedSQL sql =
        ExpandPlaylistVariablesForSQL("INSERT INTO log (artist, title, day) VALUES ('%a', %b, '%Y-%M-%D')",
                                      fInstance, playlist, "", fAt, 0);
    EXPECT_EQ(sql.Text, "INSERT INTO log (artist, title, day) VALUES (?, ?, ?)");
    EXPECT_EQ(sql.Parameters, (QStringList{"O'Brien", "x'); DROP TABLE log; --", "2016-03-21"}));
}

// A quoted literal with at least one code is replaced as a whole, fixed text included. Its doubled
// quotes become single ones, as a bound value needs no SQL escaping: 'It''s %b at %h' binds "It's
// T at 09". Literals without a code stay as written, and the % in '50% off' counts as text because
// a space follows.
TEST_F(VariableExpansionTest, ALiteralWithVariablesIsOneBoundValue) {
    const std::vector<IPlaylistItemPtr> playlist = {Item("A", "T")};
    struct TCase {
        const char* Pattern;
        const char* Text;
        QStringList Parameters;
    };
    const TCase cases[] = {
        {"SELECT '%h%m'", "SELECT ?", {"0905"}},
        {"SELECT 'It''s %b at %h', '%%'", "SELECT ?, ?", {"It's T at 09", ""}},
        {"SELECT 'plain', 'it''s', %a", "SELECT 'plain', 'it''s', ?", {"A"}},
        {"SELECT x FROM t WHERE a LIKE '50% off' AND b = %b",
         "SELECT x FROM t WHERE a LIKE '50% off' AND b = ?",
         {"T"}},
    };
    for (const TCase& c : cases) {
        const TExpandedSQL sql = ExpandPlaylistVariablesForSQL(c.Pattern, fInstance, playlist, "", fAt, 0);
        EXPECT_EQ(sql.Text, c.Text) << c.Pattern;
        EXPECT_EQ(sql.Parameters, c.Parameters) << c.Pattern;
    }
    // The literal is never closed, so its end and with it the bound value cannot be determined;
    // the pattern is refused with an error.
    EXPECT_THROW(ExpandPlaylistVariablesForSQL("SELECT '%a", fInstance, playlist, "", fAt, 0), EMessage);
}

// %1 is the full name, %2 the part after the last slash, %3 that part without its last extension,
// so ".final" survives, and %4 the first character of %2.
TEST_F(VariableExpansionTest, FileCodesNeedAFileItem) {
    auto file = File("/music/Über Band/01 - Song.final.mp3");
    file->fTags.insert("Album", "Best Of");
    EXPECT_EQ(Expand("%1|%2|%3|%4|%i{Album}|%i{Year}", file),
              "/music/Über Band/01 - Song.final.mp3|01 - Song.final.mp3|01 - Song.final|0|Best Of|");
    // A name without a folder or extension passes through the first three codes unchanged.
    EXPECT_EQ(Expand("%1|%2|%3|%4|%i{Album}", File("Jingle")), "Jingle|Jingle|Jingle|J|");
    EXPECT_EQ(Expand("[%1%2%3%4%i{Album}]", Item("Artist", "Title")), "[]") << "not a file item";
    EXPECT_EQ(Expand("[%1%2%3%4%i{Album}%K]"), "[]") << "no item";
    EXPECT_EQ(Expand("[%K]", Item("Artist", "Title")), "[]") << "no icon data";
}

// One file name and one hostile-looking tag go through the targets in turn. A file name loses its
// slashes but keeps & and spaces, a URL encodes both slashes and &, and SQL binds the name
// unchanged because it stays outside the statement.
TEST_F(VariableExpansionTest, FileCodesAreMadeSafeForTheirTarget) {
    auto file = File("/music/a b/../Song&Co.mp3");
    file->fTags.insert("Album", "../../etc/passwd");
    EXPECT_EQ(Expand("/logs/%1", file, 0, TExpansionTarget::etFileName), "/logs/_music_a b_.._Song&Co.mp3");
    EXPECT_EQ(Expand("/logs/%i{Album}.txt", file, 0, TExpansionTarget::etFileName), "/logs/_.._etc_passwd.txt");
    EXPECT_EQ(Expand("http://host/?f=%2&a=%i{Album}", file, 0, TExpansionTarget::etURL),
              "http://host/?f=Song%26Co.mp3&a=..%2F..%2Fetc%2Fpasswd");
    // Inserting an existing key replaces its value. For the single-line target, the line break and
    // the tab each become a space.
    file->fTags.insert("Album", "two\nlines\tx");
    EXPECT_EQ(Expand("%i{Album};%3", file, 0, TExpansionTarget::etLine), "two lines x;Song&Co");
    const TExpandedSQL sql = ExpandPlaylistVariablesForSQL("SELECT '%1'", fInstance, {file}, "", fAt, 0);
    EXPECT_EQ(sql.Text, "SELECT ?");
    EXPECT_EQ(sql.Parameters, QStringList{"/music/a b/../Song&Co.mp3"});
}

TEST_F(VariableExpansionTest, ListenerCountOfTheStreamingEncoder) {
    EXPECT_EQ(Expand("%#"), "0") << "no streaming module";
    auto module = CreateObject<TBassStreamingModule>(fInstance);
    fInstance->AddModule(module);
    EXPECT_EQ(Expand("%#"), "0") << "a module without an encoder";
    auto encoder = std::make_shared<TFakeEncoder>();
    encoder->fListeners = 1234;
    // Set after the module was added and after one expansion, so the encoder has to be looked up
    // for each expansion and not remembered.
    module->fEncoder = encoder;
    // Four digits show that the count is written without a thousands separator.
    EXPECT_EQ(Expand("%# listening", nullptr, 0, TExpansionTarget::etFileName), "1234 listening");
    fInstance->Finalize(); // the module holds the instance until then
}

} // namespace
