#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"
#include "GUI/Forms/BackgroundLoader.h"

#include <QDateTime>

#include <memory>
#include <vector>

class IDatabase;
using IDatabasePtr = std::shared_ptr<IDatabase>;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;

// "Database Playlist": the scheduled playlist of one hour of a database (or of one of its
// sub-playlists). The operator steps through the hours, loads or appends the hour to the
// first playlist, copies it, or takes single items from it. The hour is asked for on a
// thread of the window's own: the list stays empty and says so until the answer is there.
class TDatabasePlaylistBrowserForm final : public TBasePlaylistBrowserForm {
    ONDALIS_FORM(TDatabasePlaylistBrowserForm, TBasePlaylistBrowserForm,
                 ClassIDAttribute("DatabasePlaylistBrowser"), ClassDescriptionAttribute("Database Playlist"))
public:
    using TBasePlaylistBrowserForm::TBasePlaylistBrowserForm;
    ~TDatabasePlaylistBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biDatabase; }
    void Reload() override;
    // Shows the hour that begins at iSlot, a whole local hour, once the database answered.
    void LoadSlot(const QDateTime& iSlot);
    // The database is being asked for the hour shown.
    bool IsLoading() const;
    const QDateTime& GetPlaylistSlot() const { return fPlaylistSlot; }
    // One hour later or earlier, by the clock on the wall.
    void Next();
    void Previous();

    QComboBox* cbDatabaseID = nullptr;
    QDateEdit* dtpPlaylistDate = nullptr;
    QComboBox* cbPlaylistHour = nullptr;
    QToolButton* btnPrevious = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnMenu = nullptr;
    QLabel* lblErrorMessage = nullptr;
    QLabel* lblLoading = nullptr;
    QMenu* mnuActions = nullptr;
    QAction* miLoad = nullptr;
    QAction* miInsert = nullptr;
    QAction* miAppend = nullptr;
    QAction* miMerge = nullptr;
    QAction* miCopy = nullptr;

protected:
    void FormCreate() override;
    QString GetColumnConfigSection() const override { return QStringLiteral("DatabasePlaylistBrowser"); }

private:
    void FillDatabases();
    void PickedDateOrHour();
    IPlaylistPtr EnginePlaylist() const;
    void LoadIntoPlaylist();
    void AppendToPlaylist();
    void MergeIntoPlaylist();
    void ShowLoaded(const IPlaylistPtr& iLoaded, const QString& iError);

    QDateTime fPlaylistSlot;
    std::vector<IDatabasePtr> fDatabases;
    // While the controls follow a load, their change signals load nothing.
    bool fShowing = false;
    std::unique_ptr<TBackgroundLoader> fLoader;
};
