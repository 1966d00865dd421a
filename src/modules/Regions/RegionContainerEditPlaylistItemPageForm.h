#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class QComboBox;
class QLineEdit;
class QObject;
class QPushButton;
class QTabBar;
class TPlaylistDropTarget;
class TTextPlaylistTreeView;

// The tab "Region Content" of region containers: one tab per configured region, whose
// playlist the view below edits in place, and the auto fill with its filler item, which is
// set by dropping an item onto its field.
class TRegionContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TRegionContainerEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("RegionContainer"), ClassDescriptionAttribute("Region Content"),
                 ClassPriorityAttribute(1))
public:
    TRegionContainerEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TRegionContainerEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    // A drag onto the filler field: from a list view of the program whatever it drags as a
    // playlist (its first item becomes the filler), from another program exactly one item.
    bool CanDropFiller(QObject* iSource, const IPlaylistPtr& iItems);
    void DropFiller(QObject* iSource, const IPlaylistPtr& iItems);
    void FillerClearClicked();
    // The item properties of the filler, modal.
    void FillerEditClicked();
    const IPlaylistItemPtr& GetFiller() const { return fFiller; }

    TTextPlaylistTreeView* GetContentView() const { return fContent; }
    QTabBar* tcRegionContainer;
    QComboBox* cbAutoFillMethod;
    QLineEdit* edFiller;
    QPushButton* btnFillerEdit;
    QPushButton* btnFillerClear;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* iEvent) override;
    void DoLoadItem() override;
    void DoSaveItem() override;
    void DoReleaseItem() override;

private:
    // The view shows the selected region's playlist, made when it has none yet.
    void ShowCurrentTab();
    void UpdateFiller();

    TTextPlaylistTreeView* fContent = nullptr;
    IPlaylistItemPtr fFiller;
    std::unique_ptr<TPlaylistDropTarget> fFillerDropTarget;
    bool fFirstShow = true;
};
