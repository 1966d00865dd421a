#pragma once

#include "Classes/Interfaces/DatabaseInterface.h"
#include "GUI/Browsers/BaseBrowserForm.h"

#include <QStringList>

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

    int fMinChars = 0;
    bool fIsActive = false;
    std::vector<IDatabaseSearchHandlerPtr> fSearchHandlers;
    QStringList fSearchTerms;
    QStringList fExpandedSearchTerms;
    QStringList fHistory;
};
