/*
 * Makes each screen object by wrapping the adapter's form class in a new TToolWindowWrapper, whose
 * constructor creates the window; creation with parameters always throws.
 */
#include "GUI/ToolWindows/Base/ToolWindowAdapter.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/ToolWindows/Base/ToolWindowWrapper.h"

IInterfacePtr TToolWindowAdapter::CreateInstance(const IInstanceDataPtr& iInstance) {
    return CreateObject<TToolWindowWrapper>(iInstance, GetFormClass());
}

IInterfacePtr TToolWindowAdapter::CreateInstanceWithParameters(const IInstanceDataPtr&,
                                                               const TVariantArray&) {
    throw Exception(QStringLiteral("Not implemented."));
}
