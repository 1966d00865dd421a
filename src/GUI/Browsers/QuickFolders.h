#pragma once

#include <QStringList>

class IConfiguration;

// The folders that the browser panel offers for a quick jump, stored as "Item0", "Item1" ...
// in the section "HotDirs" of the category "gui"; the first empty or missing item ends them.
QStringList ReadQuickFolders(IConfiguration& iConfig);
// Replaces the stored folders, so that none of a longer earlier list stays behind.
void WriteQuickFolders(IConfiguration& iConfig, const QStringList& iFolders);
