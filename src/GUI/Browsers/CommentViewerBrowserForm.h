#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

class QPlainTextEdit;

// "Comment Viewer": shows the comment of the first item dropped on it.
class TCommentViewerBrowserForm final : public TBaseBrowserForm {
    ONDALIS_FORM(TCommentViewerBrowserForm, TBaseBrowserForm, ClassIDAttribute("CommentViewerBrowser"),
                 ClassDescriptionAttribute("Comment Viewer"))
public:
    using TBaseBrowserForm::TBaseBrowserForm;
    ~TCommentViewerBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biFile; }
    QPlainTextEdit* GetMemo() const { return memComment; }
    // What a drop of the items does: the first item's comment is shown; none leaves the text.
    void ShowItems(const IPlaylistPtr& iItems);

protected:
    void FormCreate() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    QPlainTextEdit* memComment = nullptr;
};
