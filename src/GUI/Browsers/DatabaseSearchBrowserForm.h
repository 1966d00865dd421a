#pragma once

#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "GUI/Browsers/BaseBrowserForm.h"
#include "GUI/Browsers/DatabaseSearchStarter.h"

#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;

// "Database Search": searches one or all connected databases for a text in the chosen
// fields; the items arrive in the list while the search runs. Predefined terms (with
// variables of the date) and the texts searched before are offered in the search box.
class TDatabaseSearchBrowserForm final : public TBasePlaylistBrowserForm {
    ONDALIS_FORM(TDatabaseSearchBrowserForm, TBasePlaylistBrowserForm,
                 ClassIDAttribute("DatabaseSearchBrowser"), ClassDescriptionAttribute("Database Search"))
public:
    using TBasePlaylistBrowserForm::TBasePlaylistBrowserForm;
    ~TDatabaseSearchBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biDatabase; }

    void StartSearch();
    void StopSearch();
    bool IsSearching() const { return fIsActive; }
    // The databases are being asked for the newest search; their handlers are not here yet.
    bool IsStarting() const { return fStarting; }
    // The fields ticked in the search box's menu.
    TDatabaseSearchFields GetSearchFields() const;
    const QStringList& GetHistory() const { return fHistory; }
    // What the search box's list offers now: the predefined terms expanded, then the history
    // in alphabetical order.
    void FillRequestList();

    QGroupBox* gbSearch = nullptr;
    QComboBox* cbRequest = nullptr;
    QPushButton* btnSearch = nullptr;
    QComboBox* cbDatabaseID = nullptr;
    QMenu* mnuSearchFields = nullptr;

protected:
    void FormCreate() override;
    QString GetColumnConfigSection() const override { return QStringLiteral("DatabaseSearchBrowser"); }
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void UpdateSearchState();
    void ReleaseHandlers();
    void SaveSettings();
    // Takes what a start gave (on the GUI thread): the handlers of the newest search, or
    // else drops them with the items they brought.
    void SearchStarted(quint64 iTicket, std::vector<IDatabaseSearchHandlerPtr>& ioHandlers,
                       const std::vector<std::pair<QString, QString>>& iErrors);

    int fMinChars = 0;
    bool fIsActive = false;
    // The newest search asked for, and whether its start is still under way.
    quint64 fSearchTicket = 0;
    bool fStarting = false;
    std::unique_ptr<TDatabaseSearchStarter> fStarter;
    std::vector<IDatabaseSearchHandlerPtr> fSearchHandlers;
    QStringList fSearchTerms;
    QStringList fExpandedSearchTerms;
    QStringList fHistory;
};
