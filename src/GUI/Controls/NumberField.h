#pragma once

#include <QString>

#include <functional>

class QGridLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

// A whole number typed into an edit, with the arrows of an up-down beside it.
struct TNumberField {
    QLineEdit* Edit = nullptr;
    QSpinBox* UpDown = nullptr;
};

// The two halves of a field for 0 to iMax, the arrows stepping by iStep: the edit named
// iEditName, the up-down named iUpDownName unless that is empty. Neither shows a number yet.
TNumberField NewNumberField(QWidget* iParent, const QString& iEditName, const QString& iUpDownName, int iMax,
                            int iStep);
// A row of a settings grid: iLabel in column 0; in column 1 the field "ed" + iName with its
// up-down "ud" + iName close beside it, then iUnit unless it is empty.
TNumberField AddNumberField(QWidget* iParent, QGridLayout* iGrid, int iRow, const QString& iName,
                            const QString& iLabel, const QString& iUnit, int iMax, int iStep);
// Keeps the halves in step: the arrows write their number into the edit, and a whole number
// typed moves the arrows within their range while the edit keeps what is typed. When iTarget
// is given, the arrows' number goes into the int it returns after each change; while it
// returns none (nothing selected), typing moves nothing.
void LinkNumberField(const TNumberField& iField, const std::function<int*()>& iTarget = {});
// Shows iValue without telling anybody: the arrows take it within their range, and the edit
// shows what they took.
void ShowNumber(QSpinBox* iUpDown, QLineEdit* iEdit, int iValue);
