#pragma once

#include "Classes/Lists/Strings.h"

#include <QByteArray>
#include <QString>

// Copies the file. An existing target fails unless iOverwrite. Any failure raises
// EOSError with the system's text for the error.
void CopyFileOrRaise(const QString& iSource, const QString& iTarget, bool iOverwrite);

// The files matching iPattern, a folder followed by a file mask ("/music/*.mp3"; "*.*"
// matches every name, as "*" does), with their full paths. Masks match without regard to
// case, as they do on the systems the stored patterns come from. Hidden files are listed;
// with iRecursive the subfolders (not the hidden ones) follow breadth-first, each folder
// visited once however many links lead to it. Entries come in the file system's order.
IStringsPtr FindFiles(const QString& iPattern, bool iRecursive);

// The bytes of the program's resource iName of type iType (the Qt resource
// ":/iType/iName"); EResNotFound when there is none.
QByteArray LoadResourceData(const QString& iName, const QString& iType);

// The shortcuts of this platform are symbolic links: the absolute path of the link's
// target, or iFilename unchanged when it is not a link.
QString ResolveShellLink(const QString& iFilename);
