/*
 * Pins down how a command line is split into arguments and how an argument is quoted so that
 * splitting gives it back. NextCmdLineArg moves a cursor along the text by one argument per call,
 * and SplitAll drives it to the end for the tables of cases. The parameter functions are tried on
 * given lines and on the process's own arguments.
 */
#include "Classes/Instance/CommandLine.h"

#include <QFileInfo>
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Calls NextCmdLineArg until it reports no further argument. The cursor carries the position from
// call to call, and the reported length has to match the text delivered.
QStringList SplitAll(const QString& iText) {
    QStringList result;
    qsizetype cursor = 0;
    QString argument;
    qsizetype length = 0;
    while (NextCmdLineArg(iText, cursor, &argument, length)) {
        EXPECT_EQ(length, argument.size());
        result.append(argument);
    }
    EXPECT_EQ(cursor, iText.size()) << "the cursor stands at the end when no argument remains";
    return result;
}

} // namespace

TEST(CommandLine, SplitsByQuoteAndBackslashRules) {
    struct Case {
        QString text;
        QStringList arguments;
    };
    // Backslashes are literal unless a quote follows. Before a quote each pair gives one
    // backslash, and an odd one left over makes the quote literal: three and a quote give \" in
    // the text, while two and a quote give one backslash and open a quoted part, so "b c" stays
    // together. An empty pair of quotes is still an argument.
    const Case cases[] = {
        {R"(prog a b)", {"prog", "a", "b"}},
        {"  prog\t a \t  b   ", {"prog", "a", "b"}},
        {R"(prog "C:\Music Files\\" next)", {"prog", R"(C:\Music Files\)", "next"}},
        {R"(prog "C:\Music Files\" next)", {"prog", R"(C:\Music Files" next)"}},
        {R"(prog a\\\"b)", {"prog", R"(a\"b)"}},
        {R"(prog a\\"b c")", {"prog", R"(a\b c)"}},
        {R"(prog "a""b")", {"prog", "ab"}},
        {R"(prog a\\b\ c)", {"prog", R"(a\\b\)", "c"}},
        {R"(prog "unclosed rest)", {"prog", "unclosed rest"}},
        {R"(prog "")", {"prog", ""}},
        {R"("C:\Program Files\x.exe" -mode db)", {R"(C:\Program Files\x.exe)", "-mode", "db"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitAll(c.text), c.arguments) << c.text.toStdString();
}

TEST(CommandLine, NulEndsTheTextAndBufferIsOptional) {
    const QString text = QStringLiteral("one two") + QChar(0) + QStringLiteral("hidden");
    EXPECT_EQ(SplitAll(text.left(7)), (QStringList{"one", "two"}));
    // The cursor starts on the blank after "one". The call skips it, reads "two" and stops at
    // index 7, on the NUL; "hidden" is never reached.
    qsizetype cursor = 3;
    qsizetype length = -1;
    EXPECT_TRUE(NextCmdLineArg(text, cursor, nullptr, length));
    EXPECT_EQ(length, 3);
    EXPECT_EQ(cursor, 7);
    EXPECT_FALSE(NextCmdLineArg(text, cursor, nullptr, length));
    EXPECT_EQ(length, 0);
}

TEST(CommandLine, ParamsOfAGivenCommandLine) {
    const QString cmdLine = QStringLiteral(R"(ondalis -rootfolder "/srv/radio one" -mode playout)");
    // The program's name is not counted: five arguments give 4. An empty line gives 0, not -1.
    EXPECT_EQ(CmdLineParamCount(cmdLine), 4);
    EXPECT_EQ(CmdLineParamStr(cmdLine, 1), "-rootfolder");
    EXPECT_EQ(CmdLineParamStr(cmdLine, 2), "/srv/radio one");
    EXPECT_EQ(CmdLineParamStr(cmdLine, 4), "playout");
    EXPECT_EQ(CmdLineParamStr(cmdLine, 5), "");
    EXPECT_EQ(CmdLineParamStr(QStringLiteral("ondalis a b"), 5), "");
    EXPECT_EQ(CmdLineParamCount(QStringLiteral("ondalis   ")), 0);
    EXPECT_EQ(CmdLineParamCount(QString()), 0);
}

TEST(CommandLine, ParamZeroIsTheRunningProgramsFullPath) {
    // The command line names the program without a folder; the path still comes from the system.
    const QString path = CmdLineParamStr(QStringLiteral("ondalis a"), 0);
    EXPECT_TRUE(QFileInfo(path).isAbsolute()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    EXPECT_EQ(CmdLineParamStr(-3), path);
    EXPECT_EQ(QFileInfo(path).fileName(), "classes_tests");
}

TEST(CommandLine, QuotedArgumentsReadBackUnchanged) {
    // A trailing backslash is the hard case once quotes are needed: undoubled, it would turn the
    // closing quote into a literal one and swallow the next argument.
    const QStringList arguments = {"plain",      "two words", "",         R"(trail\)", R"(trail\ x\)",
                                   R"(q"uote)", R"(a\"b)",    R"(\\"\\)", "tab\there", R"(C:\a\b)"};
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(QuoteCmdLineArg(argument));
    EXPECT_EQ(SplitAll(quoted.join(u' ')), arguments) << quoted.join(u' ').toStdString();
    EXPECT_EQ(QuoteCmdLineArg("plain"), "plain");
    EXPECT_EQ(QuoteCmdLineArg(R"(C:\a\b)"), R"(C:\a\b)");
}

TEST(CommandLine, ProcessCommandLineGivesTheProcessArguments) {
    // GoogleTest keeps these as they were before it took its own flags out, so a run with a filter
    // still matches the process's command line.
    const std::vector<std::string> argv = testing::internal::GetArgvs();
    ASSERT_GE(argv.size(), 1u);
    EXPECT_EQ(CmdLineParamCount(), int(argv.size()) - 1);
    for (int i = 1; i < int(argv.size()); ++i)
        EXPECT_EQ(CmdLineParamStr(i).toStdString(), argv[i]);
    EXPECT_EQ(CmdLineParamStr(int(argv.size())), "");
}
