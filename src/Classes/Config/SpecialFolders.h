#pragma once

#include <QString>

// The system's folder for temporary files, with a trailing delimiter.
QString GetTempFolder();

// The folder that a special-folder number of stored data and settings (the numbering of
// the Windows shell, CSIDL) stands for here, without a trailing delimiter; empty for a
// number with no counterpart. The counterparts are the XDG folders of the user:
//   0 desktop, 5 documents, 13 music, 14 videos, 21 templates, 39 pictures, 40 home,
//   20 fonts (the user's font folder), 26 application data (the configuration home),
//   28 local application data (the data home);
// and /var/lib for 35, the application data common to all users.
QString GetSpecialFolder(int iFolderID);

// GetSpecialFolder(35): the application data common to all users.
QString GetCommonAppDataFolder();
