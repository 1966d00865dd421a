#pragma once

#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/StandardActionList.h"

#include <array>

class QComboBox;

// The eight standard action lists, one shown at a time in the action list editor. The
// program reads their files whenever their event occurs, so Save writes them and the
// change takes effect at the next event.
class TStandardActionsConfigPageForm : public TEditActionListForm {
    ONDALIS_CONFIG_PAGE(TStandardActionsConfigPageForm, TEditActionListForm,
                        ClassIDAttribute("TStandardActionsConfigPageForm"))
public:
    TStandardActionsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;

    QComboBox* GetActionListBox() const { return cbActionList; }
    const IActionListPtr& GetStandardList(TStandardActionList iList) const {
        return fActionLists[std::size_t(iList)];
    }

protected:
    void FormCreate() override;

private:
    std::array<IActionListPtr, 8> fActionLists;
    QComboBox* cbActionList;
};
