#pragma once

#include "Classes/Storage/XMLDocument.h"

#include <QHash>
#include <QString>

#include <vector>

class QWidget;

// Arranges controls in iParent from an XML layout description: each "Container" element a
// new borderless panel laid out from its children, each "Object" element the control of
// that "Name" in iNamed (skipped when it is not there). "Left", "Top", "Width" and "Height"
// set the bounds, "Margin" and "MarginLeft" ... "MarginBottom" the margins, "Align" ("Top",
// "Bottom", "Left", "Right", "Client" or "Fill") docks the control to that side of what the
// earlier docked controls left: top, then bottom, left, right and client, and again whenever
// the parent changes its size. Every panel it makes belongs to its parent and is added to
// oCreated when given. A negative margin raises ERangeError; the controls before it stay.
void BuildPanelLayout(QWidget* iParent, const QHash<QString, QWidget*>& iNamed,
                      const ISXMLNodeListPtr& iNodes, std::vector<QWidget*>* oCreated = nullptr);
