/*
 * Builds number fields out of a line edit and a spin box, and keeps the two halves in agreement.
 * The spin box holds the value within its range, while the edit may hold any text the user types.
 * LinkNumberField relies on textEdited, which reports typing but not setText, so writing to the
 * edit from code does not echo back.
 */
#include "GUI/Controls/NumberField.h"

#include "Classes/Routines/NumberTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

TNumberField NewNumberField(QWidget* iParent, const QString& iEditName, const QString& iUpDownName, int iMax,
                            int iStep) {
    TNumberField field;
    field.Edit = new QLineEdit(iParent);
    field.Edit->setObjectName(iEditName);
    field.Edit->setFixedWidth(64);
    field.UpDown = new QSpinBox(iParent);
    if (!iUpDownName.isEmpty())
        field.UpDown->setObjectName(iUpDownName);
    field.UpDown->setRange(0, iMax);
    field.UpDown->setSingleStep(iStep);
    // Only its arrows show: the edit beside it holds the number.
    field.UpDown->setFixedWidth(18);
    return field;
}

TNumberField AddNumberField(QWidget* iParent, QGridLayout* iGrid, int iRow, const QString& iName,
                            const QString& iLabel, const QString& iUnit, int iMax, int iStep) {
    auto* label = new QLabel(iLabel, iParent);
    const TNumberField field =
        NewNumberField(iParent, QStringLiteral("ed") + iName, QStringLiteral("ud") + iName, iMax, iStep);
    // A mnemonic in the label's text moves the keyboard focus to the edit.
    label->setBuddy(field.Edit);
    auto* line = new QHBoxLayout();
    line->setSpacing(0);
    line->addWidget(field.Edit);
    line->addWidget(field.UpDown);
    line->addSpacing(4);
    if (!iUnit.isEmpty())
        line->addWidget(new QLabel(iUnit, iParent));
    line->addStretch(1);
    iGrid->addWidget(label, iRow, 0);
    iGrid->addLayout(line, iRow, 1);
    return field;
}

// With a maximum of 100, typing 250 sets the arrows and the target to 100 and leaves 250 in the
// edit. Text that is no whole number leaves the arrows alone, and the target gets their present
// value.
void LinkNumberField(const TNumberField& iField, const std::function<int*()>& iTarget) {
    QLineEdit* edit = iField.Edit;
    QSpinBox* upDown = iField.UpDown;
    QObject::connect(upDown, &QSpinBox::valueChanged, edit, [edit, iTarget](int iValue) {
        edit->setText(QString::number(iValue));
        if (int* target = iTarget ? iTarget() : nullptr)
            *target = iValue;
    });
    QObject::connect(edit, &QLineEdit::textEdited, upDown, [upDown, iTarget](const QString& iText) {
        int* target = iTarget ? iTarget() : nullptr;
        if (iTarget && !target)
            return; // nothing selected
        if (const auto value = WholeNumber(iText)) {
            // Without the block, valueChanged would rewrite the edit in the middle of typing.
            const QSignalBlocker block(upDown);
            upDown->setValue(*value);
        }
        if (target)
            *target = upDown->value();
    });
}

void ShowNumber(QSpinBox* iUpDown, QLineEdit* iEdit, int iValue) {
    const QSignalBlocker block(iUpDown);
    iUpDown->setValue(iValue);
    // Read back rather than taken from iValue, so a number beyond the range shows as the limit.
    iEdit->setText(QString::number(iUpDown->value()));
}
