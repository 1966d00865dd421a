#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include <QComboBox>
#include <QLineEdit>

// The tab "Live Feed" of live feed items: the record device, chosen from the instance's list
// (each entry knows its device by its index, so that two inputs of one name stay apart), and
// the delay in seconds.
class TLiveFeedEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TLiveFeedEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm,
                 ClassIDAttribute("LiveFeed"), ClassDescriptionAttribute("Live Feed"),
                 ClassPriorityAttribute(1))
public:
    TLiveFeedEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    // Seconds as the page shows them: at most three decimals, without trailing zeros, in the
    // locale's form; empty for 0 and below.
    static QString DelayText(TTimeValue iValue);

    QComboBox* cbRecordDevice;
    QLineEdit* edDelay;

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoSaveItem() override;
};
