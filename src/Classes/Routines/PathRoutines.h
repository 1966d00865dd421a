#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Exceptions.h"

#include <QString>

// Paths inside the program use '/'. Files of other systems may store paths with '\':
// readers turn them into the local form with LocalPathFromStored.

// The prefix of a stored path relative to the instance's root folder. It keeps this form
// (with its backslash) in every file, so that files stay readable by other installations.
inline constexpr char16_t cDataFolderPrefix[] = u"$DATAFOLDER\\";

// The folder of the program file, with a trailing delimiter.
QString GetExeFolder();
// The file name without folder and extension.
QString ExtractFileBaseName(const QString& iPath);
// The path with a trailing delimiter; an empty path stays empty.
QString IncludeTrailingDelimiterIfAny(const QString& iPath);
// The path with a trailing delimiter, also for an empty path ("/").
QString IncludeTrailingDelimiter(const QString& iPath);
// When iPath begins with iOldRoot (exact, case-sensitive), iNewRoot followed by the rest;
// otherwise iPath unchanged. Both roots get a trailing delimiter first.
QString RebasePath(const QString& iOldRoot, const QString& iNewRoot, const QString& iPath);
// A path below the instance's root folder (exact, case-sensitive) as "$DATAFOLDER\" and
// the rest; any other path unchanged.
QString MakeDataFolderPath(const IInstanceDataPtr& iInstance, const QString& iPath);
// A path beginning with exactly "$DATAFOLDER\" as the root folder and the rest; any
// other path unchanged.
QString ExpandDataFolderPath(const IInstanceDataPtr& iInstance, const QString& iPath);
// A local file path as another system stored it: every '\' becomes '/', except the one
// of a leading "$DATAFOLDER\". URLs and the other non-local names come back unchanged.
QString LocalPathFromStored(const QString& iPath);

// The kind of place a file name points to.
enum class TLocationKind { lkLocalFile, lkURL, lkDBServer, lkRAM, lkNone };

// By the name's prefix, compared without regard to case: "http:", "https:", "ftp:" are
// URLs, "dbserver:" a file of the database server, "ram:" a file in memory; the empty
// name is none, every other name a local file.
TLocationKind GetLocationKind(const QString& iFilename);

// A file name as logs, summaries and error texts may show it: a URL ("scheme://") without
// the user name and password in front of its host; any other name unchanged.
QString NameWithoutUserInfo(const QString& iFilename);
// Called inside a handler of iError: raises it again, or, when its text holds iFilename
// with user information, an EMessage whose text holds the name without it.
[[noreturn]] void RaiseWithoutUserInfo(const Exception& iError, const QString& iFilename);

// Whether the path (made absolute) lies on a network file system (NFS, SMB/CIFS, AFS,
// Coda, Ceph, 9P): what a share reached by a UNC name or a mapped drive is elsewhere.
// For a path that does not exist yet its nearest existing parent folder decides.
bool IsUNCPath(const QString& iPath);
