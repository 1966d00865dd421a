#pragma once

#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"

// The configured screen objects, stored in the category "screenobjects" as "ScreenObject0",
// "ScreenObject1", ... Each is made by the kind registered under IToolWindow that its
// "Type" names; one that cannot be made is logged and left out.
class TToolWindowList : public TConfigObjectList, public virtual IToolWindowList {
    ONDALIS_OBJECT(TToolWindowList, TConfigObjectList, PersistentXMLNodeNameAttribute("ScreenObjects"),
                   PersistentListGUIDsAttribute::Of<IToolWindowList, IToolWindow>())
public:
    static inline const QString cCategory = QStringLiteral("screenobjects");

    explicit TToolWindowList(const IInstanceDataPtr& iInstance) : TConfigObjectList(iInstance, true) {}

    IToolWindowPtr GetToolWindow(int iIndex) override;

    // The list as the configuration holds it, and back.
    void LoadFromConfiguration();
    void SaveToConfiguration();
};
