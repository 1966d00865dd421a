#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>

// Which files a text command may name. Commands reach the program from remote peers too (the
// network and hardware remotes, the REST interface), so a command that reads or writes a file
// takes only a local file inside a folder the operator configured: the instance's root folder
// and the default folders of playlists, desktops and inserted files. A path with "..", a URL
// and any other scheme are refused unless the configuration (category "Ondalis", section
// "Commands", key "AllowURLs") lets URLs through.
//
// The file's absolute, canonical name when the command may use it (a relative name is taken in
// the root folder); otherwise empty, and oReason says why.
QString CommandFileName(const IInstanceDataPtr& iInstance, const QString& iFilename, QString& oReason);

// As CommandFileName, and a refusal is written to the system log as a warning
// ("Refused file %s of a command: %s").
QString CheckedCommandFileName(const IInstanceDataPtr& iInstance, const QString& iFilename);
