/*
 * Copies values between the fields of an object and the controls of a window, following the links
 * that the window classes declare. Loading and saving share one path: TransferAll walks the links
 * from the window's own class up through its parents, and Transfer moves a single value according
 * to the type of the control. On loading, the As functions convert the field's value to what the
 * control needs, with null becoming empty text, 0 or false. A failed conversion or an unsupported
 * control throws and ends the walk, and the values moved before it stay moved.
 */
#include "GUI/Forms/ControlLinks.h"

#include "Classes/Routines/NumberTexts.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/RadioGroup.h"
#include "GUI/Forms/BaseInstanceForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

#include <set>

namespace {

enum class TDirection { dLoad, dSave };

QString AsText(const QVariant& iValue) {
    return iValue.isNull() ? QString() : iValue.toString();
}

// Null counts as 0 and the text "12" gives 12, but "abc" throws instead of silently becoming 0.
int AsInteger(const QVariant& iValue) {
    if (iValue.isNull())
        return 0;
    bool ok = false;
    const int result = iValue.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(iValue.toString()));
    return result;
}

bool AsBoolean(const QVariant& iValue) {
    if (iValue.isNull())
        return false;
    // Texts are matched here because QVariant's own conversion would take "off" for true. Case
    // does not matter, so "ON" is true, while "yes" throws.
    if (iValue.typeId() == QMetaType::QString) {
        const QString text = iValue.toString().toLower();
        if (text == QStringLiteral("true") || text == QStringLiteral("on") || text == QStringLiteral("1"))
            return true;
        if (text == QStringLiteral("false") || text == QStringLiteral("off") || text == QStringLiteral("0"))
            return false;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(iValue.toString()));
    }
    // Values other than text follow QVariant's rules, so a number is true unless it is 0.
    if (!iValue.canConvert<bool>())
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(iValue.toString()));
    return iValue.toBool();
}

// The casts are tried in turn and the first match decides, so a control derived from another
// supported type must be tested before its base.
void Transfer(TDirection iDirection, QWidget* iControl, const QString& iField, ISerializable& iObject) {
    const bool load = iDirection == TDirection::dLoad;
    // The field is read only for loading; saving needs just the control's state.
    const QVariant value = load ? iObject.GetField(iField) : QVariant();
    if (auto* edit = qobject_cast<QLineEdit*>(iControl)) {
        if (load)
            edit->setText(AsText(value));
        else
            iObject.SetField(iField, edit->text());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(iControl)) {
        if (load)
            plain->setPlainText(AsText(value));
        else
            iObject.SetField(iField, plain->toPlainText());
    } else if (auto* memo = qobject_cast<QTextEdit*>(iControl)) {
        if (load)
            memo->setPlainText(AsText(value));
        else
            iObject.SetField(iField, memo->toPlainText());
    } else if (auto* check = qobject_cast<QCheckBox*>(iControl)) {
        if (load)
            check->setChecked(AsBoolean(value));
        else
            iObject.SetField(iField, check->isChecked());
    } else if (auto* colors = dynamic_cast<TColorBox*>(iControl)) {
        // Before the combo boxes, which it is one of.
        if (load)
            colors->SetSelectedColor(TColor(AsInteger(value)));
        else
            iObject.SetField(iField, int(colors->GetSelectedColor()));
    } else if (auto* combo = qobject_cast<QComboBox*>(iControl)) {
        // An editable combo box is bound by its text, since the user may type something that is
        // not in the list; a fixed one is bound by its index. For the fixed one a null field
        // therefore selects the first entry, index 0.
        if (combo->isEditable()) {
            if (load)
                combo->setEditText(AsText(value));
            else
                iObject.SetField(iField, combo->currentText());
        } else if (load) {
            combo->setCurrentIndex(AsInteger(value));
        } else {
            iObject.SetField(iField, combo->currentIndex());
        }
    } else if (auto* group = dynamic_cast<TRadioGroup*>(iControl)) {
        if (load)
            group->SetItemIndex(AsInteger(value));
        else
            iObject.SetField(iField, group->GetItemIndex());
    } else if (auto* upDown = qobject_cast<QSpinBox*>(iControl)) {
        if (load)
            upDown->setValue(AsInteger(value));
        else
            iObject.SetField(iField, upDown->value());
    } else {
        // A null control fails every cast above and also ends here, reported as "nil".
        throw Exception(QStringLiteral("Cannot use LinkTo with %1")
                            .arg(iControl ? QString::fromLatin1(iControl->metaObject()->className())
                                          : QStringLiteral("nil")));
    }
}

void TransferAll(TDirection iDirection, TBaseInstanceForm& iForm, const ISerializablePtr& iObject) {
    Check(iObject != nullptr, "No object to bind the controls to");
    // Remembers the pairs already transferred, so a link that a parent class declares again is
    // handled once, at its first occurrence nearest the window's own class. One control linked to
    // two different fields makes two pairs, and both are transferred.
    std::set<std::pair<QWidget*, QString>> handled;
    // GetFormClass is virtual, so the walk starts at the actual class of the window; a class
    // without links of its own is passed over, not taken as the end.
    for (const TInstanceFormClass* c = &iForm.GetFormClass(); c; c = c->FormParent()) {
        const TLinkToList* links = c->OwnLinks();
        if (!links)
            continue;
        for (const TLinkTo& link : *links) {
            QWidget* control = link.Control(iForm);
            if (handled.insert({control, link.FieldName}).second)
                Transfer(iDirection, control, link.FieldName, *iObject);
        }
    }
}

} // namespace

void LoadLinkToControls(TBaseInstanceForm& iForm, const ISerializablePtr& iObject) {
    TransferAll(TDirection::dLoad, iForm, iObject);
}

void SaveLinkToControls(TBaseInstanceForm& iForm, const ISerializablePtr& iObject) {
    TransferAll(TDirection::dSave, iForm, iObject);
}
