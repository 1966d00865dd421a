#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistComparer;
using IPlaylistComparerPtr = std::shared_ptr<IPlaylistComparer>;
class TPlaylistComparerTreeView;
class QWidget;

// What merging a new playlist into an old one would change: the comparison of both, row by
// row with its status. It only shows; it is closed with its close button.
class TMergePlaylistForm final : public TBaseInstanceForm {
    ONDALIS_FORM(TMergePlaylistForm, TBaseInstanceForm)
public:
    TMergePlaylistForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IPlaylistPtr iOldPlaylist,
                       IPlaylistPtr iNewPlaylist);
    ~TMergePlaylistForm() override;

    const IPlaylistComparerPtr& GetComparer() const { return fComparer; }
    TPlaylistComparerTreeView* GetTreeView() const { return fTreeView; }

protected:
    void FormCreate() override;

private:
    IPlaylistPtr fOldPlaylist;
    IPlaylistPtr fNewPlaylist;
    IPlaylistComparerPtr fComparer;
    TPlaylistComparerTreeView* fTreeView = nullptr;
    QWidget* pnlMain;
    QWidget* pnlBottom;
};
