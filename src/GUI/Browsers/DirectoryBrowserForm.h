#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

#include <memory>

class QFileSystemWatcher;
class QLabel;
class QMimeData;
class QVBoxLayout;
class TDirectoryReader;
class TDirectoryListModel;
class QFileSystemModel;
class QSortFilterProxyModel;
class QTreeView;

// The browsers of files on disk: they show the audio and playlist files of a folder, and
// what the operator picks becomes playlist items. A message line above the view says why a
// folder or a file is not there.
class TBaseDirectoryBrowserForm : public TBaseVTBrowserForm {
    ONDALIS_FORM(TBaseDirectoryBrowserForm, TBaseVTBrowserForm)
public:
    TBaseDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                              const QString& iCustomCaption, const QString& iDirectory = {});
    // Takes the element's "Directory".
    TBaseDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iXML);

    const QString& GetDirectory() const { return fDirectory; }
    // The custom caption, else the folder.
    QString GetCaption() const override;
    TBrowserImage GetImage() const override { return TBrowserImage::biDirectory; }
    // The selected files as new items; files that have gone since they were listed are left
    // out and named in the message line.
    IPlaylistPtr GetSelection() override;
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument) override;
    // Empty when all is well.
    QString GetMessage() const;
    // What a drag of the selection carries: its items in the program's playlist format, or
    // none when no file of it is left.
    std::unique_ptr<QMimeData> CreateDragData();

    // The folder dialog; a browser of the chosen folder, or none.
    template <class TForm>
    static TBaseBrowserForm* AskFolder(const IInstanceDataPtr& iInstance) {
        const QString folder = ChooseFolder(iInstance);
        return folder.isEmpty() ? nullptr : CreateInstanceForm<TForm>(nullptr, iInstance, QString(), folder);
    }

protected:
    void FormCreate() override;
    // Makes the view (fVirtualTree) of the kind.
    virtual void CreateTree() = 0;
    // The full paths of the selected files, in view order.
    virtual QStringList SelectedFiles() const = 0;
    // The folder that the view shows as its root now.
    virtual QString GetRootFolder() const { return fDirectory; }
    void ShowMessage(const QString& iText);
    // Whether the factory takes the file by its name.
    bool IsBrowsable(const QString& iName) const;
    // A double click on a file inserts it; on a folder it is the view's.
    void HandleDoubleClick(const QModelIndex& iIndex, bool iIsFile);

    QString fDirectory;
    QLabel* lblMessage = nullptr;
    QVBoxLayout* fLayout = nullptr;

private:
    static QString ChooseFolder(const IInstanceDataPtr& iInstance);
};

// "Folder": the files of one folder with their durations, read off the GUI thread.
class TDirectoryBrowserForm final : public TBaseDirectoryBrowserForm, public virtual IDirectoryListBrowser {
    ONDALIS_FORM(TDirectoryBrowserForm, TBaseDirectoryBrowserForm, ClassIDAttribute("DirectoryBrowser"),
                 ClassDescriptionAttribute("Folder"))
public:
    TDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const QString& iCustomCaption,
                          const QString& iDirectory = {});
    TDirectoryBrowserForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const ISXMLNodePtr& iXML);
    ~TDirectoryBrowserForm() override;

    static TBaseBrowserForm* AskInteractive(const IInstanceDataPtr& iInstance) {
        return AskFolder<TDirectoryBrowserForm>(iInstance);
    }

    // Reads the folder again and determines the durations anew.
    void Reload() override;
    // Whether the folder's names are all in; the durations may still come.
    bool IsLoaded() const { return fLoaded; }
    // The duration text of a row ("" while unknown).
    QString DurationText(int iRow) const;

protected:
    void CreateTree() override;
    QStringList SelectedFiles() const override;

private:
    void Read();

    QTreeView* fView = nullptr;
    TDirectoryListModel* fModel = nullptr;
    std::unique_ptr<TDirectoryReader> fReader;
    QFileSystemWatcher* fWatcher = nullptr;
    bool fLoaded = false;
};

// "Folder Tree": a folder with its subfolders and files.
class TDirectoryTreeBrowserForm final : public TBaseDirectoryBrowserForm,
                                        public virtual IDirectoryTreeBrowser {
    ONDALIS_FORM(TDirectoryTreeBrowserForm, TBaseDirectoryBrowserForm,
                 ClassIDAttribute("DirectoryTreeBrowser"), ClassDescriptionAttribute("Folder Tree"))
public:
    using TBaseDirectoryBrowserForm::TBaseDirectoryBrowserForm;
    ~TDirectoryTreeBrowserForm() override;

    static TBaseBrowserForm* AskInteractive(const IInstanceDataPtr& iInstance) {
        return AskFolder<TDirectoryTreeBrowserForm>(iInstance);
    }

    QString GetHintCaption() const override;
    void Reload() override;
    QTreeView* GetView() const { return fView; }
    QFileSystemModel* GetFileModel() const { return fFiles; }
    QSortFilterProxyModel* GetFilterModel() const { return fFilter; }

protected:
    void CreateTree() override;
    QStringList SelectedFiles() const override;
    QString GetRootFolder() const override;

private:
    QTreeView* fView = nullptr;
    QFileSystemModel* fFiles = nullptr;
    QSortFilterProxyModel* fFilter = nullptr;
};
