/*
 * Turns the program's arguments into a TStartupState and settles where the instance's root folder
 * lies. ParseCommandLine leaves RootFolder empty when the switch is absent or has no value, and
 * SettleRootFolder takes an empty text as a sign to ask the next source. The result of the first
 * can therefore go straight into the second.
 */
#include "Classes/Instance/StartupState.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/PathRoutines.h"

#include <QDir>
#include <QFileInfo>

TStartupState ParseCommandLine(const QStringList& iArguments, const QString& iCurrentFolder) {
    TStartupState state;
    state.ExtraArguments = std::make_shared<TStringsAdapter>();
    for (qsizetype i = 0; i < iArguments.size(); ++i) {
        const QString& argument = iArguments[i];
        QString* target = nullptr;
        bool isSleep = false;
        if (argument == QLatin1String("-rootfolder"))
            target = &state.RootFolder;
        else if (argument == QLatin1String("-mode"))
            target = &state.Mode;
        else if (argument == QLatin1String("-instancename"))
            target = &state.InstanceName;
        else if (argument == QLatin1String("-icontext"))
            target = &state.IconText;
        else if (argument == QLatin1String("-sleep"))
            isSleep = true;
        if (!target && !isSleep) {
            state.ExtraArguments->Add(argument);
            continue;
        }
        // The next argument is taken even when it looks like a switch: "-mode -sleep 5" gives the
        // mode "-sleep" and passes "5" on as an extra argument.
        const QString value = i + 1 < iArguments.size() ? iArguments[++i] : QString();
        if (isSleep) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            state.Sleep = ok ? seconds : 0;
        } else if (target == &state.RootFolder) {
            // An empty value stays empty: absoluteFilePath would turn it into the current folder,
            // and SettleRootFolder would then ask no other source.
            state.RootFolder = value.isEmpty() ? QString() : QDir(iCurrentFolder).absoluteFilePath(value);
        } else {
            *target = value;
        }
    }
    return state;
}

QString SettleRootFolder(const QString& iCommandLineRootFolder, const TRootFolderSources& iSources) {
    QString root = iCommandLineRootFolder;
    if (root.isEmpty())
        root = iSources.LocalSetting;
    if (root.isEmpty()) {
        const QString program = IncludeTrailingDelimiter(iSources.ProgramFolder);
        if (QFileInfo(program + QStringLiteral("config")).isDir())
            root = program;
        else
            root = IncludeTrailingDelimiter(iSources.DataHome) + QStringLiteral("ondalis");
    }
    return IncludeTrailingDelimiter(root);
}
