#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

// "Recycle Bin": the items recently removed from the playlists, with the time each started,
// so that they can be dragged back.
class TRecycleBinBrowserForm final : public TBasePlaylistBrowserForm, public virtual IRecycleBinBrowser {
    ONDALIS_FORM(TRecycleBinBrowserForm, TBasePlaylistBrowserForm, ClassIDAttribute("RecycleBinBrowser"),
                 ClassDescriptionAttribute("Recycle Bin"))
public:
    using TBasePlaylistBrowserForm::TBasePlaylistBrowserForm;
    ~TRecycleBinBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biRecycleBin; }

protected:
    void FormCreate() override;
    QString GetColumnConfigSection() const override { return QStringLiteral("RecycleBinBrowser"); }
};
