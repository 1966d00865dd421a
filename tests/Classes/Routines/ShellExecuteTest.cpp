/*
 * Starts real processes through ShellOpen and ShellOpenHidden and checks which program ran and
 * with which arguments. The fixture puts small recording scripts in front of PATH, and each writes
 * what it received to its own output file. Recorded waits for that file, reads it and removes it,
 * so several starts can follow each other in one test.
 */
#include "Classes/Routines/ShellExecute.h"

#include "Classes/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A folder on the front of PATH with a stand-in for the desktop's opener and a program;
// each records the arguments it was started with, one per line, in its own file.
class ShellExecuteTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fOldPath = qgetenv("PATH");
        // The old PATH stays behind the folder because the scripts themselves need tools such as
        // mv and ls.
        qputenv("PATH", QFile::encodeName(fDir.path()) + ":" + fOldPath);
        WriteRecorder(fDir.path() + "/xdg-open", Output("opener"));
        WriteRecorder(fDir.path() + "/recorder", Output("program"));
    }
    void TearDown() override { qputenv("PATH", fOldPath); }

    QString Output(const QString& iName) const { return fDir.path() + "/" + iName + ".out"; }

    static void WriteRecorder(const QString& iPath, const QString& iOutput) {
        QFile script(iPath);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a .part file and then renames it, so a reader that waits for the
        // final name finds the complete list. Without arguments the loop prints nothing and the
        // file is empty.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                     QFile::encodeName(iOutput) + ".part'\nmv '" + QFile::encodeName(iOutput) + ".part' '" +
                     QFile::encodeName(iOutput) + "'\n");
        // The file must be closed before it is started: the text has to be flushed, and Linux
        // refuses to execute a file that is open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The arguments recorded in iOutput, once the started process has written them.
    static QStringList Recorded(const QString& iOutput) {
        WaitUntil([&] { return QFile::exists(iOutput); });
        QFile file(iOutput);
        // This text differs from the expected arguments, so a start that did not happen fails the
        // comparison.
        if (!file.open(QIODevice::ReadOnly))
            return {"(not started)"};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // Each argument ends with a newline, so the split leaves one empty entry at the end:
        // "a\nb\n" gives "a", "b" and "". For an empty file this leaves an empty list.
        lines.removeLast();
        // Without this the next call would find the old file at once and return the arguments of
        // the earlier start.
        file.remove();
        return lines;
    }

    QTemporaryDir fDir;
    QByteArray fOldPath;
};

} // namespace

TEST_F(ShellExecuteTest, DocumentsAndURLsGoToTheOpenerAsOneArgument) {
    // The name holds blanks, quotes and command substitutions. If a shell parsed it, touch would
    // leave a file behind, which the checks at the end look for.
    const QString document = fDir.path() + "/a $(touch pwned) ; `touch pwned2` | b's.txt";
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString file, parameters, argument;
    };
    // Parameters are dropped for a document. A name that begins with a dash gets "./" in front, so
    // that the opener does not read it as an option.
    const Case cases[] = {
        {document, "--extra \"ignored\"", document},
        {"https://host/x?a=1&b=$(id)", "", "https://host/x?a=1&b=$(id)"},
        {"-v", "", "./-v"},
    };
    for (const Case& c : cases) {
        ShellOpen(c.file, c.parameters);
        EXPECT_EQ(Recorded(Output("opener")), QStringList{c.argument}) << c.file.toStdString();
    }
    EXPECT_FALSE(QFile::exists(fDir.path() + "/pwned"));
    EXPECT_FALSE(QFile::exists(fDir.path() + "/pwned2"));
    // A relative name would land in the working directory, so that is checked besides the
    // fixture's folder.
    EXPECT_FALSE(QFile::exists("pwned"));
}

TEST_F(ShellExecuteTest, ProgramsGetTheParametersAsAnArgumentVector) {
    // Double quotes group words and \" is a literal quote. Semicolons, single quotes and $( ) are
    // ordinary characters, so a\"b arrives as a"b.
    const QString parameters = "\"two words\" ;touch pwned $(id) 'q' a\\\"b";
    const QStringList expected{"two words", ";touch", "pwned", "$(id)", "'q'", "a\"b"};
    // A program is found by its full path and by its bare name through PATH.
    for (const QString& program : {fDir.path() + "/recorder", QString("recorder")}) {
        ShellOpenHidden(program, parameters);
        EXPECT_EQ(Recorded(Output("program")), expected) << program.toStdString();
    }
    ShellOpen(fDir.path() + "/recorder", "");
    EXPECT_EQ(Recorded(Output("program")), QStringList());
    EXPECT_FALSE(QFile::exists("pwned"));
}

TEST_F(ShellExecuteTest, AFileThatCannotRunAsAProgramOpensAsADocument) {
    // The execute bit is set, but the content is neither a binary nor a script, so it cannot be
    // run and has to go to the opener.
    const QString song = fDir.path() + "/song.mp3";
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3 not a program");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ShellOpen(song, "");
    EXPECT_EQ(Recorded(Output("opener")), QStringList{song});
}

// A started program inherits no descriptor of the program, not even one that was opened
// without close-on-exec.
TEST_F(ShellExecuteTest, AStartedProgramInheritsNoDescriptorOfTheProgram) {
    const QString listing = Output("descriptors");
    {
        QFile script(fDir.path() + "/descriptors");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // $$ is the process ID of the script's shell, so ls lists the descriptors that shell holds
        // and not its own.
        script.write("#!/bin/sh\nls /proc/$$/fd > '" + QFile::encodeName(listing) + ".part'\nmv '" +
                     QFile::encodeName(listing) + ".part' '" + QFile::encodeName(listing) + "'\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const int file =
        ::open(QFile::encodeName(fDir.path() + "/open.txt").constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    // A number that the shell of the script does not take for itself.
    ASSERT_EQ(::dup2(file, 100), 100);
    ShellOpen("descriptors", "");
    const QStringList descriptors = Recorded(listing);
    ::close(100);
    ::close(file);
    ASSERT_FALSE(descriptors.isEmpty());
    EXPECT_FALSE(descriptors.contains("100")) << descriptors.join(' ').toStdString();
    // Standard input must be listed, which shows that the listing worked and that the missing 100
    // means something.
    EXPECT_TRUE(descriptors.contains("0")) << descriptors.join(' ').toStdString();
}
