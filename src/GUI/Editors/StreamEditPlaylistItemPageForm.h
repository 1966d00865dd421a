#pragma once

#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"
#include "GUI/Forms/ControlLinks.h"

#include <QLineEdit>
#include <QSpinBox>

// The tab "Stream" of stream items: the URL and the reconnect timeout, bound to the item's
// fields. The timeout's field takes whole numbers only: a letter typed leaves it as it was.
class TStreamEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TStreamEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm, ClassIDAttribute("Stream"),
                 ClassDescriptionAttribute("Stream"), ClassPriorityAttribute(1))
    ONDALIS_FORM_LINKS(TStreamEditPlaylistItemPageForm,
                       LinkTo(&TStreamEditPlaylistItemPageForm::edURL, "URL"),
                       LinkTo(&TStreamEditPlaylistItemPageForm::udTimeout, "Timeout"))
public:
    TStreamEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    QLineEdit* edURL;
    QSpinBox* udTimeout;
};
