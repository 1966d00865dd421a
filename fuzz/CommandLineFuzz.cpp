// Command-line splitting over texts as shortcuts, scripts and other programs pass them:
// every text splits, the counting and indexed readers agree with the splitter, and the
// arguments quoted and joined again split into the same arguments.

#include "FuzzSupport.h"

#include "Classes/Instance/CommandLine.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize) {
    const QString text = QString::fromUtf8(FuzzBytes(iData, iSize));
    const auto split = [](const QString& iText) {
        QStringList arguments;
        qsizetype cursor = 0;
        qsizetype length = 0;
        QString argument;
        while (NextCmdLineArg(iText, cursor, &argument, length)) {
            if (length != argument.size())
                FuzzFailure("an argument's length is not its size", iText);
            arguments.append(argument);
        }
        if (cursor > iText.size())
            FuzzFailure("the cursor stands past the text", iText);
        return arguments;
    };
    const QStringList arguments = split(text);
    // The first argument is the program path, which the parameter readers skip.
    if (CmdLineParamCount(text) != std::max<qsizetype>(0, arguments.size() - 1))
        FuzzFailure("the parameter count is not the number of arguments", text);
    for (qsizetype i = 1; i <= arguments.size(); ++i)
        if (CmdLineParamStr(text, int(i)) != (i < arguments.size() ? arguments.at(i) : QString()))
            FuzzFailure("a parameter is not its argument", text);

    QStringList quoted;
    for (const QString& argument : arguments)
        quoted.append(QuoteCmdLineArg(argument));
    if (split(quoted.join(u' ')) != arguments)
        FuzzFailure("quoted arguments split into others", text + u'\n' + quoted.join(u' '));
    // An argument of any text (a NUL ends the text, so none is in it) quotes as itself.
    const QString whole = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    if (split(QuoteCmdLineArg(whole)) != QStringList{whole})
        FuzzFailure("a quoted argument does not split as itself", whole + u'\n' + QuoteCmdLineArg(whole));
    return 0;
}
