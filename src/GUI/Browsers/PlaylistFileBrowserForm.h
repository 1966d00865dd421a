#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

// "Playlist": the items of a playlist file on disk, read again on Refresh.
class TPlaylistFileBrowserForm final : public TBasePlaylistBrowserForm {
    ONDALIS_FORM(TPlaylistFileBrowserForm, TBasePlaylistBrowserForm, ClassIDAttribute("PlaylistFileBrowser"),
                 ClassDescriptionAttribute("Playlist"))
public:
    TPlaylistFileBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                             const QString& iCustomCaption, const QString& iFilename = {});
    // Takes the element's "Filename".
    TPlaylistFileBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iXML);
    ~TPlaylistFileBrowserForm() override;

    // The open dialog; a browser of the chosen file, or none.
    static TBaseBrowserForm* AskInteractive(const IInstanceDataPtr& iInstance);

    const QString& GetFilename() const { return fFilename; }
    TBrowserImage GetImage() const override { return TBrowserImage::biFile; }
    // Raises when the file cannot be read; the list then keeps what it showed.
    void Reload() override;
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument) override;

protected:
    void FormCreate() override;
    // The section's name has kept its spelling since the first versions.
    QString GetColumnConfigSection() const override { return QStringLiteral("PlaylstFileBrowser"); }

private:
    QString fFilename;
};
