#pragma once

#include "DB/GUI/BaseDBActionConfigForm.h"

class QCheckBox;
class QSpinBox;

// The dialog of the action that generates the coming hours: on top of the connection and
// sub-playlist, how many hours, whether the current one counts and whether stored hours
// are generated again.
class TDBGeneratePlaylistsActionConfigForm : public TBaseDBActionConfigForm {
    ONDALIS_CONFIG_FORM(TDBGeneratePlaylistsActionConfigForm, TBaseDBActionConfigForm)
public:
    TDBGeneratePlaylistsActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                         IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QSpinBox* GetHoursEdit() const { return udHours; }
    QCheckBox* GetIncludeCurrentBox() const { return cbIncludeCurrent; }
    QCheckBox* GetOverwriteBox() const { return cbOverwrite; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* udHours;
    QCheckBox* cbIncludeCurrent;
    QCheckBox* cbOverwrite;
};
