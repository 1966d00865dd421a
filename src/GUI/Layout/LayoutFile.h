#pragma once

#include "Classes/Config/Configuration.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TAutoSaveMemIniFile;

// The free layout's file: the configuration category "layout" ("layout.ini"), one section
// per part of the screen with its bounds, stacking order and whether it lives in a window
// of its own. Exported layouts are INI files of the same sections and keys.
inline const QString cLayoutCategory = QStringLiteral("layout");
inline const QString cLayoutProgressBarSection = QStringLiteral("ProgressBar");
inline const QString cLayoutBrowserSection = QStringLiteral("Browser");
inline const QString cLayoutToolbarSection = QStringLiteral("Toolbar");
inline const QString cLayoutCartwallSection = QStringLiteral("Cartwall");
// Screen objects by their index in the screen object list, playlists and players from 0.
QString LayoutScreenObjectSection(int iIndex);
QString LayoutPlaylistSection(int iPlaylist);
QString LayoutPlayerSection(int iPlaylist, int iPlayer);

// One part's place.
struct TLayoutPlacement {
    QRect Bounds;
    int ZOrder = 0;
    bool Detached = false;
    bool operator==(const TLayoutPlacement&) const = default;
};

// The keys of a layout, in the configuration or in an exported file.
class ILayoutStore {
public:
    virtual ~ILayoutStore() = default;
    virtual int ReadInteger(const QString& iSection, const QString& iKey, int iDefault) = 0;
    virtual bool ReadOnOff(const QString& iSection, const QString& iKey, bool iDefault) = 0;
    virtual void WriteInteger(const QString& iSection, const QString& iKey, int iValue) = 0;
    virtual void WriteOnOff(const QString& iSection, const QString& iKey, bool iValue) = 0;
};

// The category "layout" of the configuration store.
class TConfigLayoutStore final : public ILayoutStore {
public:
    explicit TConfigLayoutStore(IConfigurationPtr iConfig) : fConfig(std::move(iConfig)) {}
    int ReadInteger(const QString& iSection, const QString& iKey, int iDefault) override;
    bool ReadOnOff(const QString& iSection, const QString& iKey, bool iDefault) override;
    void WriteInteger(const QString& iSection, const QString& iKey, int iValue) override;
    void WriteOnOff(const QString& iSection, const QString& iKey, bool iValue) override;

private:
    IConfigurationPtr fConfig;
};

// An exported layout file. Reading a file that exists but cannot be read raises; what is
// written reaches the disk, whole or not at all, with Flush.
class TFileLayoutStore final : public ILayoutStore {
public:
    explicit TFileLayoutStore(const QString& iFilename);
    ~TFileLayoutStore() override;
    TFileLayoutStore(const TFileLayoutStore&) = delete;
    TFileLayoutStore& operator=(const TFileLayoutStore&) = delete;

    int ReadInteger(const QString& iSection, const QString& iKey, int iDefault) override;
    bool ReadOnOff(const QString& iSection, const QString& iKey, bool iDefault) override;
    void WriteInteger(const QString& iSection, const QString& iKey, int iValue) override;
    void WriteOnOff(const QString& iSection, const QString& iKey, bool iValue) override;
    void Flush();

private:
    std::unique_ptr<TAutoSaveMemIniFile> fFile;
};

// A part's keys with iDefaults for the missing ones; "Detached" only with iReadDetached.
TLayoutPlacement ReadLayoutPlacement(ILayoutStore& iStore, const QString& iSection,
                                     const TLayoutPlacement& iDefaults, bool iReadDetached);
void WriteLayoutPlacement(ILayoutStore& iStore, const QString& iSection, const TLayoutPlacement& iPlacement);

// Reads the parts one after the other as the window positions them: a part without saved
// keys lies 20 pixels right of and below the one before, 200 x 100, above the parts before.
class TLayoutCascade {
public:
    explicit TLayoutCascade(ILayoutStore& iStore) : fStore(iStore) {}
    // iReadDetached: the part's parent is the main window (only those can be detached).
    TLayoutPlacement Next(const QString& iSection, bool iReadDetached);
    int GetCount() const { return fCount; }

private:
    ILayoutStore& fStore;
    int fCount = 0;
};

// What the main window holds, for the order in which its parts are positioned.
struct TLayoutParts {
    bool ProgressBar = false;
    bool BrowserInSeparateWindow = false;
    // One flag per screen object of the list: whether it is enabled.
    std::vector<bool> ScreenObjects;
    // One count of players per playlist.
    std::vector<int> Players;
    // Embedded or in a window of its own.
    bool Cartwall = false;
};

// The sections in positioning order: the progress bar, the browser (unless in a window of
// its own), the toolbar, the enabled screen objects, each playlist followed by its
// players, and the cartwall (last, also when it has a window of its own).
QStringList LayoutSectionOrder(const TLayoutParts& iParts);
