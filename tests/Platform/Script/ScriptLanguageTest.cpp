// The language as scripts use it. Each file of scripts/ is a script whose leading comment
// lines say what it must do: "// output: <line>" for each line it prints, in order;
// "// compile error: <text>" for a text that the compile's messages contain;
// "// runtime error: <text>" for the start of the runtime error's "(row,col) text".
// The same files are the seeds of the compiler's fuzz target.

#include "ScriptFixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include "TargetPaths.h"

namespace {

struct TScriptCase {
    QString fName;
    QString fText;
    QStringList fOutput;
    QString fCompileError;
    QString fRuntimeError;
};

void PrintTo(const TScriptCase& iCase, std::ostream* oStream) {
    *oStream << iCase.fName.toStdString();
}

std::vector<TScriptCase> LoadCases() {
    std::vector<TScriptCase> cases;
    const QDir folder(ONDALIS_SCRIPT_CASES);
    for (const QString& name : folder.entryList({QStringLiteral("*.kxs")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        TScriptCase scriptCase;
        scriptCase.fName = name;
        scriptCase.fText = QString::fromUtf8(file.readAll());
        for (const QString& line : scriptCase.fText.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("//")))
                break;
            const QString body = line.mid(2).trimmed();
            if (body.startsWith(QLatin1String("output:")))
                scriptCase.fOutput.append(body.mid(7).trimmed());
            else if (body.startsWith(QLatin1String("compile error:")))
                scriptCase.fCompileError = body.mid(14).trimmed();
            else if (body.startsWith(QLatin1String("runtime error:")))
                scriptCase.fRuntimeError = body.mid(14).trimmed();
        }
        cases.push_back(scriptCase);
    }
    return cases;
}

class ScriptLanguageTest : public testing::TestWithParam<TScriptCase> {};

TEST_P(ScriptLanguageTest, DoesWhatItsHeaderSays) {
    const TScriptCase& scriptCase = GetParam();
    TPrintingEngine printing;
    TScriptLimits limits;
    limits.fMaxDuration = std::chrono::milliseconds(20000);
    printing.fEngine.SetLimits(limits);
    const bool compiled = printing.fEngine.Compile(scriptCase.fText, scriptCase.fName);
    const QString messages = printing.fEngine.Messages().join(QLatin1Char('\n'));
    if (!scriptCase.fCompileError.isEmpty()) {
        EXPECT_FALSE(compiled);
        EXPECT_TRUE(messages.contains(scriptCase.fCompileError)) << messages.toStdString();
        return;
    }
    ASSERT_TRUE(compiled) << messages.toStdString();
    QString runtimeError;
    try {
        printing.fEngine.Execute();
    } catch (const EScriptError& error) {
        runtimeError = QStringLiteral("(%1,%2) %3")
                           .arg(error.Position().fRow)
                           .arg(error.Position().fCol)
                           .arg(error.Text());
    }
    if (scriptCase.fRuntimeError.isEmpty()) {
        EXPECT_EQ(runtimeError, QString());
    } else {
        EXPECT_TRUE(runtimeError.startsWith(scriptCase.fRuntimeError)) << runtimeError.toStdString();
    }
    // As text, so that a difference shows the lines themselves.
    EXPECT_EQ(printing.fOutput.join(QLatin1Char('\n')).toStdString(),
              scriptCase.fOutput.join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptLanguageTest, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<TScriptCase>& iInfo) {
                             QString name = iInfo.param.fName;
                             name.chop(4);
                             return name
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"))
                                 .toStdString();
                         });

} // namespace
