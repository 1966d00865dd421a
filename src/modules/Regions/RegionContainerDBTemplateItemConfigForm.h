#pragma once

#include "DB/GUI/Templates/BaseDBTemplateItemConfigForm.h"
#include "DB/Templates/RegionContainerDBTemplateItem.h"

#include <array>

class QTabBar;

// A region container position: the container's title, artist, type and auto fill, and on the
// tab "Content" the sub-playlist of each configured region.
class TRegionContainerDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    ONDALIS_CONFIG_FORM(TRegionContainerDBTemplateItemConfigForm, TBaseDBTemplateItemConfigForm,
                        SupportsObjectAttribute::Of<IRegionContainerDBTemplateItem>())
public:
    TRegionContainerDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject);

    // The working number of a region, before the dialog is saved.
    qint32 GetWorkingSubPlaylist(std::uint8_t iRegion) const { return fSubPlaylists[iRegion]; }

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QComboBox* cbItemType;
    QComboBox* cbAutoFillMethod;
    QWidget* tsContent;
    QTabBar* tcRegion;
    QComboBox* cbCategory;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    void RegionChanged();
    void CategoryChanged();

    // Index 0 is unused: region 0 has no list.
    std::array<qint32, 256> fSubPlaylists{};
};
