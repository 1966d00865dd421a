#pragma once

#include "Classes/Instance/InstanceData.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Where a recording that a text command names may be written. A command comes from remotes,
// scripts and the network: it names no file outside the folders the configuration allows
// (main settings, section "Aircheck", key "CommandFolders", folders separated by ";"; by
// default the root folder's "Aircheck").
QStringList AircheckCommandFolders(const IInstanceDataPtr& iInstance);

// iPath as the absolute file a command may record into: a relative name lies in the first
// of iFolders; ".." and links of the folders that exist are resolved before the check.
// Raises "%s is outside the folders allowed for aircheck recordings" for any other path, and
// for a link or a folder in place of the file.
QString AircheckCommandFile(const QString& iPath, const QStringList& iFolders);

// The recorded time of iBytes fed to an encoder of iBytesPerSecond, as the window shows it
// ("hh:n!n:ss"); the count is 64 bits, so recordings beyond 4 GiB keep their time.
QString AircheckRecordedTime(std::uint64_t iBytes, int iBytesPerSecond);
