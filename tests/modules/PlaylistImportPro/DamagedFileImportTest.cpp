/*
 * Gives damaged and oversized files to the importers of eight formats and accepts two outcomes: a
 * playlist, or one of the system's own exceptions with a text. A table holds a well-formed sample
 * and a way to make the importer for each format; the tests derive their bad input from it and
 * pass it to one shared check. That check also compares the folder's file list before and after
 * the import.
 */
#include "modules/PlaylistImportPro/InterchangeFixtures.h"

#include "modules/PlaylistImportPro/CarmenCommercialPlaylistImporter.h"
#include "modules/PlaylistImportPro/DigASPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicGenPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicMasterPlaylistImporter.h"
#include "modules/PlaylistImportPro/PowergoldPlaylistImporter.h"
#include "modules/PlaylistImportPro/TPIPlaylistImporter.h"
#include "modules/PlaylistImportPro/UkimediaPlaylistImporter.h"
#include "modules/PlaylistImportPro/ZillenbillerPlaylistImporter.h"

#include <QDirIterator>

#include <functional>

namespace {

struct TFormat {
    const char* Name;
    const char* Extension;
    std::function<IPlaylistImporterPtr(const IInstanceDataPtr&)> Make;
    QByteArray Sample;
};

// Wraps the importer's class in a function of one common type, so that unrelated importers fit
// into the same table. Each call creates a fresh importer on the instance it is given.
template <class T>
std::function<IPlaylistImporterPtr(const IInstanceDataPtr&)> Maker() {
    return [](const IInstanceDataPtr& iInstance) { return CreateObject<T>(iInstance); };
}

const std::vector<TFormat>& Formats() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TFormat> formats{
        {"TPI", "tpi", Maker<TTPIPlaylistImporter>(), "10:00\tH\tD\tCaf\xC3\xA9\n\t\tB\t2\n10:01\t\tI\t5\n"},
        {"Powergold", "ptm", Maker<TPowergoldPlaylistImporter>(), "06:00:00 1001\n06:03:30 1002\n"},
        {"MusicMaster", "txt", Maker<TMusicMasterPlaylistImporter>(), "06:00,2001\n06:03,2002\n"},
        {"MusicGen", "log", Maker<TMusicGenPlaylistImporter>(), "3001 06:00:00\n3002 06:03:30\n"},
        {"uki.dispo", "txt", Maker<TUkimediaPlaylistImporter>(), "10:00,a,101,x,y,z\n10:15,a,102,x,y,z\n"},
        {"Zillenbiller", "pl1", Maker<TZillenbillerPlaylistImporter>(),
         "14:00:00M---\n14:00:10D-M-1234-56\t<03:30>\t\t10\t(00:01:50 - 03:25:20)\tA\tT\n"},
        {"DigAS", "xml", Maker<TDigASPlaylistImporter>(),
         "<SHOW><ITEM><TITLE>Song</TITLE><FLAGS><STARTTYPE>0</STARTTYPE></FLAGS></ITEM></SHOW>"},
        {"Carmen", "rec", Maker<TCarmenCommercialPlaylistImporter>(), "Break1=101;0;102\nBreak2=201\n"},
    };
    return formats;
}

QByteArray AsUTF16(const QByteArray& iText) {
    const QString text = QString::fromUtf8(iText);
    // Each UTF-16 unit takes two bytes, in the byte order of the machine and with no mark in
    // front. The bytes are copied into the result, so it does not depend on the local string.
    return {reinterpret_cast<const char*>(text.utf16()), text.size() * 2};
}

// A hundred lines of a mebibyte each, of no format at all.
QByteArray Huge() {
    // Eight characters times 131,072 make 1,048,576 bytes; with the newline, a hundred such lines
    // come to 104,857,700 bytes.
    QByteArray line = QByteArray("abcdefgh").repeated(128 * 1024);
    line.append('\n');
    return line.repeated(100);
}

QStringList FilesBelow(const QString& iFolder) {
    QStringList result;
    // Hidden files and subfolders are included, so a file left behind there is noticed too.
    QDirIterator it(iFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        result.append(it.next());
    // The iterator promises no order, and the two lists are compared element by element.
    result.sort();
    return result;
}

} // namespace

class DamagedFileImportTest : public InterchangeFixture {
protected:
    // The import either gives a playlist or fails with a message, and writes no file.
    void ExpectHandled(const TFormat& iFormat, const char* iCase, const QByteArray& iBytes) {
        SCOPED_TRACE(std::string(iFormat.Name) + ", " + iCase);
        const QString file = Write(QStringLiteral("input.") + QString::fromLatin1(iFormat.Extension), iBytes);
        // Taken after the input has been written, so that the input itself counts on both sides.
        const QStringList before = FilesBelow(fFolder.path());
        try {
            const IPlaylistPtr list = iFormat.Make(fInstance)->LoadPlaylist(file, fDatabase, nullptr);
            EXPECT_TRUE(list);
        } catch (const Exception& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        } catch (const std::exception& e) {
            // An exception from outside the system's hierarchy is caught only to be reported as a
            // failure with its text.
            ADD_FAILURE() << "not one of the system's errors: " << e.what();
        }
        EXPECT_EQ(FilesBelow(fFolder.path()), before);
    }
};

TEST_F(DamagedFileImportTest, TruncatedOrWronglyEncodedFilesGiveErrorItemsOrAMessage) {
    for (const TFormat& format : Formats()) {
        // Two thirds usually end within a line: the Powergold sample of 28 bytes is cut to 18,
        // which leaves "06:0" of its second line.
        ExpectHandled(format, "truncated", format.Sample.left(format.Sample.size() * 2 / 3));
        ExpectHandled(format, "UTF-16 without a mark", AsUTF16(format.Sample));
        // The length is given because the text begins with a zero byte, at which a plain string
        // would end.
        ExpectHandled(format, "binary", QByteArray("\x00\xff\xfe\"\t,=;<\r\x01", 11).repeated(500));
    }
    // A line that does not fit its format is kept as an error item, not dropped.
    const IPlaylistPtr list = Whole<TPowergoldPlaylistImporter>(Write("bad.ptm", AsUTF16("06:00:00 1001\n")));
    ASSERT_GE(list->GetCount(), 1);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(list->GetItem(0)));
}

TEST_F(DamagedFileImportTest, AHundredMegabyteFileIsReadWithoutFailing) {
#if defined(__SANITIZE_THREAD__)
    // The import reads on one thread; under the thread sanitizer the reading of 100 MB in
    // every format takes longer than the test's time limit. The other builds run it.
    GTEST_SKIP() << "single-threaded, too slow under the thread sanitizer";
#endif
    const QByteArray huge = Huge();
    for (const TFormat& format : Formats())
        ExpectHandled(format, "100 MB", huge);
}
