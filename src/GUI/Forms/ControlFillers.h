#pragma once

#include "Classes/Object/FactoryClass.h"

#include <QStringList>

#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QMenu;

// Fills iMenu with one entry per class, captioned with its description, under a sub-menu
// per category (in the order in which categories first occur) and then the classes without
// one; iOnClick receives the class's index in iClasses. What iMenu held goes.
void BuildFactoryClassMenu(QMenu& iMenu, const std::vector<IFactoryClassPtr>& iClasses,
                           const std::function<void(int)>& iOnClick);
// One entry per timing, in value order, with its caption and icon.
void FillTimingComboBox(QComboBox& iComboBox);
// One entry per item type, in value order, with its caption and icon.
void FillItemTypeComboBox(QComboBox& iComboBox);
// The time formats offered for time columns.
void FillTimeFormatList(QStringList& oList);
// Enables or disables the group and its controls; its title is black when enabled, grey
// (#808080) when not.
void SetGroupBoxEnabled(QGroupBox& iGroupBox, bool iEnabled);
