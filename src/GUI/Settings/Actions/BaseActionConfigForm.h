#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

// The base of every action's dialog: its title, the substitution of variables, the clock
// adjustment while it runs (a time of day and a direction) and the playlist it acts on.
// Action dialogs add tabs of their own to GetPages().
class TBaseActionConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseActionConfigForm, TBaseConfigForm)
public:
    TBaseActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject);

    // 1 for every action; dialogs of particular actions answer more for theirs.
    static int SupportsObject(const IInterfacePtr& iObject);

    QTabWidget* GetPages() const { return pcMain; }
    QLineEdit* GetTitleEdit() const { return edTitle; }
    QCheckBox* GetUseVariablesBox() const { return cbUseVariables; }
    QTimeEdit* GetTimeOffsetEdit() const { return dtkTimeOffset; }
    QRadioButton* GetForwardButton() const { return rbTimeOffsetForward; }
    QRadioButton* GetBackwardButton() const { return rbTimeOffsetBackward; }
    QComboBox* GetPlaylistBox() const { return cbPlaylist; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QTabWidget* pcMain;
    QLineEdit* edTitle;
    QCheckBox* cbUseVariables;
    QTimeEdit* dtkTimeOffset;
    QRadioButton* rbTimeOffsetForward;
    QRadioButton* rbTimeOffsetBackward;
    QComboBox* cbPlaylist;
};
