#pragma once

#include <QString>

// The script file that a name of a run-script command or action stands for: a relative name
// is looked up in iFolder, and the file found must lie inside iFolder once links are
// followed. Raises Exception with the reason for a name that is empty, holds a "..", names a
// file outside the folder (absolute, through a link, or by a different letter case of the
// folder's path, which on this system names another folder) or a file that does not exist.
QString ResolveRunScriptPath(const QString& iFolder, const QString& iName);
