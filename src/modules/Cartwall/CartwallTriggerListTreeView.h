#pragma once

#include "GUI/Controls/PersistentListTreeView.h"
#include "Playout/Cartwall/CartwallConfigData.h"

// The triggers of one cart: condition, action (marked "* " when it has additional actions)
// and the other cart, named after the carts of the page in the configuration data.
class TCartwallTriggerListTreeView : public TPersistentListTreeView {
public:
    TCartwallTriggerListTreeView(QWidget* iOwner, IInstanceDataPtr iInstance);

    PCartwallConfigData GetConfigData() const { return fConfigData; }
    void SetConfigData(PCartwallConfigData iValue);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    PCartwallConfigData fConfigData = nullptr;
};
