/*
 * Translates numeric folder identifiers into paths by a search through a small table, with one
 * fixed path handled ahead of it.
 */
#include "Classes/Config/SpecialFolders.h"

#include "Classes/Routines/PathRoutines.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// Kept out of the table because its path is shared by all users, while the table leads to writable
// locations of the current user.
constexpr int cCommonAppData = 35;

struct TSpecialFolder {
    int ID;
    QStandardPaths::StandardLocation Location;
};
constexpr TSpecialFolder cSpecialFolders[] = {
    {0, QStandardPaths::DesktopLocation},        {5, QStandardPaths::DocumentsLocation},
    {13, QStandardPaths::MusicLocation},         {14, QStandardPaths::MoviesLocation},
    {20, QStandardPaths::FontsLocation},         {21, QStandardPaths::TemplatesLocation},
    {26, QStandardPaths::GenericConfigLocation}, {28, QStandardPaths::GenericDataLocation},
    {39, QStandardPaths::PicturesLocation},      {40, QStandardPaths::HomeLocation},
};
} // namespace

QString GetTempFolder() {
    return IncludeTrailingDelimiter(QDir::tempPath());
}

QString GetSpecialFolder(int iFolderID) {
    if (iFolderID == cCommonAppData)
        return QStringLiteral("/var/lib");
    // 13 matches the third entry and gives the music folder; 99 matches none and falls through to
    // the empty string.
    for (const TSpecialFolder& folder : cSpecialFolders)
        if (folder.ID == iFolderID)
            return QStandardPaths::writableLocation(folder.Location);
    return QString();
}

QString GetCommonAppDataFolder() {
    return GetSpecialFolder(cCommonAppData);
}
