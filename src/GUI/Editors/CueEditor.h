#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Interface.h"

class QWidget;
class TBaseCueEditorForm;

// The registration key of the cue editor classes; hosts make the one of the highest class
// priority.
class ICueEditor : public virtual IInterface {};

// A new cue editor of the preferred registered class, owned by iOwner when given; none
// when no cue editor class is registered.
TBaseCueEditorForm* CreateCueEditor(QWidget* iOwner, const IInstanceDataPtr& iInstance);
