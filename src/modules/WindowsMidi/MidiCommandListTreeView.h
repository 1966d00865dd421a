#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListTreeView.h"

// The commands of a MIDI remote as a list: the message each answers in hex (status with
// channel, first data byte, the test and the value of the second) and the command it runs.
class TMidiCommandListTreeView final : public TConfigObjectListTreeView {
public:
    TMidiCommandListTreeView(QWidget* iOwner, bool iRuntime, IInstanceDataPtr iInstance);

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;
};
