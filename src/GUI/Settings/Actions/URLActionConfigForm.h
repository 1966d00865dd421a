#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include <QString>

// The dialog of an action that plays or inserts a network file: its URL and item title.
class TURLActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TURLActionConfigForm, TBaseActionConfigForm)
public:
    TURLActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                         IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetURLEdit() const { return edURL; }
    QLineEdit* GetStreamTitleEdit() const { return edStreamTitle; }

protected:
    void DoLoad() override;
    void DoSave() override;

    QWidget* tsGeneral;
    QLineEdit* edURL;
    QLineEdit* edStreamTitle;
};

// The dialog of a stream action: the URL's, and how long the stream plays (unlimited or a
// duration of hours, minutes and seconds, 24 hours and more included).
class TStreamActionConfigForm : public TURLActionConfigForm {
    ONDALIS_CONFIG_FORM(TStreamActionConfigForm, TURLActionConfigForm)
public:
    TStreamActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                            IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QRadioButton* GetUnlimitedButton() const { return rbUnlimited; }
    QRadioButton* GetDurationButton() const { return rbDuration; }
    QLineEdit* GetDurationEdit() const { return edDuration; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void UpdateDurationEdit();

    QRadioButton* rbUnlimited;
    QRadioButton* rbDuration;
    QLineEdit* edDuration;
    QString fLoadedDuration;
};
