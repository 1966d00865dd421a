#pragma once

#include "Classes/Object/Exceptions.h"

#include <QString>
#include <QStringList>

#include <vector>

// The import of another installation's configuration into the instance's root folder.
// Every path below a root is relative, with '/'. What another installation names is not
// trusted: a path is copied only when it stays inside both roots, also after every
// symbolic link is resolved, and only a regular file is read.

// A path that is not imported because it leaves its folder or is not a regular file; the
// message names the path and the reason.
class EImportRefused : public Exception {
public:
    using Exception::Exception;
};

// One installation of the system that keeps its data in a folder of its own.
struct TInstallation {
    QString Version;
    QString DataFolder;
};

// Where the installations keep their data folders: iCommonDataFolder followed by
// "VELMAR CORAVEL/".
QString InstallationsFolder(const QString& iCommonDataFolder);

// Every entry of InstallationsFolder whose name begins with digits, a point and digits, in
// the file system's order; the one whose path is iOwnRootFolder (compared as text, both with
// a trailing delimiter) is left out. The data folder has no trailing delimiter.
std::vector<TInstallation> FindInstallations(const QString& iCommonDataFolder, const QString& iOwnRootFolder);

// What an import of iSource into iTarget copies.
struct TImportCopyList {
    // In the order found: the files of "config/" and its subfolders, "standard.kxt", the
    // playlists' "standard<n>.kxp" and ".kxe" at the top level, then the local databases
    // that "config/database.ini" names. A path may occur twice.
    QStringList Entries;
    // One message per path left out because it would leave the source or the target folder,
    // or is not a regular file.
    QStringList Refused;
};
TImportCopyList BuildImportCopyList(const QString& iSource, const QString& iTarget);

// The path relative to the data folder of a database file name as "database.ini" stores
// it: the rest after "$DATAFOLDER\" (or "$DATAFOLDER/"), with '/' and without empty or "."
// segments. Empty when the name does not begin with the prefix. Raises EImportRefused for
// an absolute rest, a ".." segment, and a rest that names no file.
QString DataFolderRelativeName(const QString& iFilename);

// Copies iSource + iRelative over iTarget + iRelative, creating the target's missing folders:
// through a temporary file beside the target, so that a failure leaves the old file whole.
// Raises EImportRefused for a path that leaves either root (also through links) or a
// source that is not a regular file, and Exception with the system's text when the copy fails.
void CopyImportedFile(const QString& iSource, const QString& iTarget, const QString& iRelative);
