#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One file type of the program as the desktop learns it.
struct TDesktopFileType {
    // With its dot: ".kxp".
    QString Extension;
    // "Ondalis.Playlist"; the MIME type is made from it (MimeTypeOf).
    QString ProgID;
    QString Description;
    // Whether a double-click opens such a file in the program ("-o" and the file).
    bool Open = false;
    // The name of the icon in the desktop's icon theme that it shows for such files.
    QString Icon;
};

// The program's file types in the user's freedesktop data folder: one shared-mime-info
// package ("mime/packages/") with a MIME type per file type, and one desktop entry
// ("applications/") that opens the types that open in the program. Both files hold only
// this program's registrations, so removing them touches no one else's. The MIME and
// desktop caches of the user folder are renewed after each change when the system's
// tools for them are installed.
class TDesktopFileTypes {
public:
    // iUserDataFolder takes the registrations; iDataFolders are read (with it) to tell
    // whether an extension is claimed already. iExecutable is the program the desktop
    // entry starts.
    TDesktopFileTypes(QString iUserDataFolder, QStringList iDataFolders, QString iExecutable);
    // The folders of the environment ($XDG_DATA_HOME, else ~/.local/share; $XDG_DATA_DIRS,
    // else /usr/local/share and /usr/share) and the running program.
    static TDesktopFileTypes FromEnvironment();

    // "application/x-" and the ProgID in lower case with its dots as "-".
    static QString MimeTypeOf(const QString& iProgID);
    // iArgument as one argument of a desktop entry's Exec key, quoted as the entry's
    // rules ask, before the value's own escapes.
    static QString QuotedExecArgument(const QString& iArgument);
    // The Exec value as it stands in the file: the program quoted, "-o" and the file.
    QString ExecLine() const;

    QString GetPackageFile() const;
    QString GetDesktopFile() const;

    // Whether a MIME package or glob list in any data folder (this program's own too)
    // claims files of the extension.
    bool IsExtensionRegistered(const QString& iExtension) const;
    // Adds or replaces the type in the package, and, for one that opens, in the desktop
    // entry. Raises Exception when a file cannot be written.
    void Register(const TDesktopFileType& iType);
    // Removes the program's package and desktop entry. A missing file is no error; raises
    // Exception when one cannot be removed.
    void UnregisterAll();

    // A MIME type of the package.
    struct TRegisteredType {
        QString MimeType;
        QString Description;
        QString Extension;
        QString Icon;
        bool Open = false;
    };
    // The types the package holds now, in its order.
    std::vector<TRegisteredType> GetRegistered() const;

private:
    void WritePackage(const std::vector<TRegisteredType>& iTypes) const;
    void WriteDesktopEntry(const std::vector<TRegisteredType>& iTypes) const;
    void RefreshCaches() const;

    QString fUserDataFolder;
    QStringList fDataFolders;
    QString fExecutable;
};
