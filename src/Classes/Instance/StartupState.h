#pragma once

#include "Classes/Lists/Strings.h"

#include <QString>
#include <QStringList>

// What the command line and the local settings say about this run of the program.
struct TStartupState {
    QString RootFolder;
    QString Mode;
    QString InstanceName;
    QString IconText;
    int Sleep = 0;
    IStringsPtr ExtraArguments;
};

// Fills the state from the program's arguments (without the program itself). The switches
// "-rootfolder", "-mode", "-instancename", "-icontext" and "-sleep" are matched exactly and
// take the next argument as their value (empty when they are the last); a repeated switch
// keeps its last value; every other argument is passed on to the main window unchanged.
// iCurrentFolder makes a relative root folder absolute.
TStartupState ParseCommandLine(const QStringList& iArguments, const QString& iCurrentFolder);

// The folders that decide where the instance's root folder lies when the command line
// names none.
struct TRootFolderSources {
    QString LocalSetting;  // "RootFolder" of the local settings, already expanded
    QString ProgramFolder; // the folder of the program file
    QString DataHome;      // the user's data folder (XDG data home)
};

// The root folder, always ending with '/': the command line's, else the local setting's,
// else the program's folder when it holds a "config" folder (a portable installation),
// else "ondalis" in the user's data folder.
QString SettleRootFolder(const QString& iCommandLineRootFolder, const TRootFolderSources& iSources);
