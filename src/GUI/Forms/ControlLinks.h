#pragma once

#include "Classes/Storage/SerializableObject.h"

class TBaseInstanceForm;

// The controls of a window that its class (and each ancestor) binds to fields of the edited
// object with ONDALIS_FORM_LINKS: the window's own class first, then each ancestor's, each
// binding once. By kind of control: line edits and text edits show the field as text, check
// boxes as a switch, colour boxes as a colour, editable combo boxes as text and other combo
// boxes as the chosen index, radio groups as the chosen index, spin boxes as the position.
// Another kind raises "Cannot use LinkTo with %s" (its class name); bindings handled before
// it stay applied. A value that does not convert raises EConvertError.
void LoadLinkToControls(TBaseInstanceForm& iForm, const ISerializablePtr& iObject);
void SaveLinkToControls(TBaseInstanceForm& iForm, const ISerializablePtr& iObject);
