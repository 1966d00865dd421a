/*
 * Moves the whole list between the configuration and its objects through SetConfig and GetConfig;
 * loading and saving use the same category and section prefix, so one finds what the other wrote.
 */
#include "GUI/ToolWindows/Base/ToolWindowList.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

IToolWindowPtr TToolWindowList::GetToolWindow(int iIndex) {
    return ItemAs<IToolWindow>(iIndex);
}

void TToolWindowList::LoadFromConfiguration() {
    SetConfig(fInstance->GetConfig()->ReadMultiSectionValues(cCategory, GetSectionPrefix()));
}

void TToolWindowList::SaveToConfiguration() {
    fInstance->GetConfig()->WriteMultiSectionValues(cCategory, GetSectionPrefix(), GetConfig());
}
