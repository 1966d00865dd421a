#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

#include "Classes/Config/FontSettings.h"

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class QPlainTextEdit;

// "Comment Viewer": a text box that shows the comment of the first item dragged onto it
// from any list of the program. The comment is shown only, never kept.
class TCommentViewerToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TCommentViewerToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("CommentViewer"),
                 ClassDescriptionAttribute("Comment Viewer"))
public:
    TCommentViewerToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    int GetPreferredHeight() const override { return 200; }
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

    QPlainTextEdit* GetTextBox() const { return memComment; }
    const TFontSettings& GetTextFont() const { return fFont; }
    TColor GetBackgroundColor() const { return fBackgroundColor; }
    Qt::Alignment GetTextAlignment() const { return fAlignment; }
    // The look of the text box: its font, colour and horizontal alignment.
    void SetTextLook(const TFontSettings& iFont, TColor iBackground, Qt::Alignment iAlignment);
    // The first item's comment; an empty list changes nothing.
    void ShowItems(const IPlaylistPtr& iItems);

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    TFontSettings fFont;
    TColor fBackgroundColor = 0;
    Qt::Alignment fAlignment = Qt::AlignLeft;
    QPlainTextEdit* memComment;
};

// Sets the horizontal alignment of every paragraph of a text box, those to come included.
void SetTextBoxAlignment(QPlainTextEdit& ioBox, Qt::Alignment iAlignment);
