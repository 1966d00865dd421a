#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QWidget>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class QLabel;
class TBaseBrowserHostForm;
class TEditPlaylistItemForm;

// The main window of the mode "tag", the file tagger: a browser host on the left and, on
// the right, the item properties of the file the operator picks there (by a double click,
// the browser's insert, or a drag onto the right side), pre-listening at once.
class TTagFilesForm : public QWidget {
public:
    explicit TTagFilesForm(IInstanceDataPtr iInstance);
    ~TTagFilesForm() override;

    TBaseBrowserHostForm* GetBrowserHost() const { return fBrowserHost; }
    // The item properties shown on the right, or none.
    TEditPlaylistItemForm* GetItemEditor() const;
    // The browser host's insert: the first item of the playlist in a new item editor, in
    // place of any open one.
    void OpenItemEditor(const IPlaylistPtr& iItems);

    QWidget* pnlBrowser = nullptr;
    QWidget* pnlRight = nullptr;
    QLabel* lblHint = nullptr;

protected:
    void showEvent(QShowEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void CloseItemEditors();

    IInstanceDataPtr fInstance;
    bool fFirstShow = true;
    TBaseBrowserHostForm* fBrowserHost = nullptr;
};
