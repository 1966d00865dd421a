/*
 * Fills an object by field name, loads it into the controls of a form, changes the controls as a
 * user would, and saves them back to the object. SetField provides the start values,
 * LoadLinkToControls carries them to the controls, and SaveLinkToControls carries them the other
 * way. One form inherits a binding from its base form, so both lists of links must take part. Two
 * further forms hold a binding that cannot work, one for an unsupported control and one for an
 * unknown field, and loading them must end in the matching error text.
 */
#include "GUI/Forms/ControlLinks.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/RadioGroup.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/GUITestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Carries a field for each binding of TLinkForm and its base. The quoted names are what SetField
// and the LinkTo bindings use, so they must agree with the strings in the forms.
class TLinkedObject : public TSerializableObject {
    ONDALIS_OBJECT(TLinkedObject, TSerializableObject)
    ONDALIS_PERSISTENT_FIELDS(TLinkedObject, PersistentString(&TLinkedObject::fBindIP, "BindIP"),
                              PersistentInteger(&TLinkedObject::fPort, "Port"),
                              PersistentString(&TLinkedObject::fNotes, "Notes"),
                              PersistentBoolean(&TLinkedObject::fEnabled, "Enabled"),
                              PersistentString(&TLinkedObject::fCondition, "Condition"),
                              PersistentInteger(&TLinkedObject::fAction, "Action"),
                              PersistentInteger(&TLinkedObject::fMode, "Mode"),
                              PersistentInteger(&TLinkedObject::fColor, "Color"))
public:
    using TSerializableObject::TSerializableObject;
    QString fBindIP, fNotes, fCondition;
    qint32 fPort = 0, fAction = 0, fMode = 0, fColor = 0;
    bool fEnabled = false;
};

// A dialog family: the base binds what every dialog of it has.
class TLinkBaseForm : public TBaseInstanceForm {
    ONDALIS_FORM(TLinkBaseForm, TBaseInstanceForm)
    ONDALIS_FORM_LINKS(TLinkBaseForm, LinkTo(&TLinkBaseForm::cbEnabled, "Enabled"))
public:
    TLinkBaseForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
        : TBaseInstanceForm(iOwner, iInstance), cbEnabled(new QCheckBox(this)) {}
    QCheckBox* cbEnabled;
};

// Adds seven bindings to the one for cbEnabled in the base. Loading or saving this form has to
// cover the base's list too, which the test sees through the Enabled field.
class TLinkForm : public TLinkBaseForm {
    ONDALIS_FORM(TLinkForm, TLinkBaseForm)
    ONDALIS_FORM_LINKS(TLinkForm, LinkTo(&TLinkForm::edBindIP, "BindIP"), LinkTo(&TLinkForm::edPort, "Port"),
                       LinkTo(&TLinkForm::memNotes, "Notes"), LinkTo(&TLinkForm::cbCondition, "Condition"),
                       LinkTo(&TLinkForm::cbAction, "Action"), LinkTo(&TLinkForm::rgMode, "Mode"),
                       LinkTo(&TLinkForm::cbColor, "Color"))
public:
    TLinkForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
        : TLinkBaseForm(iOwner, iInstance), edBindIP(new QLineEdit(this)), edPort(new QSpinBox(this)),
          memNotes(new QPlainTextEdit(this)), cbCondition(new QComboBox(this)), cbAction(new QComboBox(this)),
          rgMode(new TRadioGroup(QString(), this)), cbColor(new TColorBox(this)) {
        // A QSpinBox accepts 0 to 99 by default and clamps anything else, so 8080 would arrive as
        // 99 without this range.
        edPort->setRange(0, 65535);
        // An editable combo box can hold text that is not in its list, such as "Typed in", which
        // is why Condition is a string field while cbAction binds to an integer.
        cbCondition->setEditable(true);
        cbCondition->addItems({QStringLiteral("Start"), QStringLiteral("Stop")});
        cbAction->addItems({QStringLiteral("None"), QStringLiteral("Play"), QStringLiteral("Fade")});
        rgMode->SetItems({QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("Auto")});
    }
    QLineEdit* edBindIP;
    QSpinBox* edPort;
    QPlainTextEdit* memNotes;
    QComboBox* cbCondition;
    QComboBox* cbAction;
    TRadioGroup* rgMode;
    TColorBox* cbColor;
};

// Binds a control of a kind that nothing knows, after one that works.
class TBadLinkForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBadLinkForm, TBaseInstanceForm)
    ONDALIS_FORM_LINKS(TBadLinkForm, LinkTo(&TBadLinkForm::edBindIP, "BindIP"),
                       LinkTo(&TBadLinkForm::slPort, "Port"))
public:
    TBadLinkForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
        : TBaseInstanceForm(iOwner, iInstance), edBindIP(new QLineEdit(this)), slPort(new QSlider(this)) {}
    QLineEdit* edBindIP;
    QSlider* slPort;
};

// Its control is of a supported kind, so what fails is the field name, which TLinkedObject does
// not have.
class TWrongFieldForm : public TBaseInstanceForm {
    ONDALIS_FORM(TWrongFieldForm, TBaseInstanceForm)
    ONDALIS_FORM_LINKS(TWrongFieldForm, LinkTo(&TWrongFieldForm::edName, "NoSuchField"))
public:
    TWrongFieldForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
        : TBaseInstanceForm(iOwner, iInstance), edName(new QLineEdit(this)) {}
    QLineEdit* edName;
};

class ControlLinksTest : public testing::Test {
protected:
    // Declared before fObject because members are initialised in this order and fObject is created
    // from it.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TLinkedObject> fObject = CreateObject<TLinkedObject>(fInstance);
};

} // namespace

TEST_F(ControlLinksTest, ControlsShowTheFieldsAndWriteThemBack) {
    fObject->SetField(QStringLiteral("BindIP"), QStringLiteral("127.0.0.1"));
    fObject->SetField(QStringLiteral("Port"), 8080);
    fObject->SetField(QStringLiteral("Notes"), QStringLiteral("line one\nline two"));
    fObject->SetField(QStringLiteral("Enabled"), true);
    fObject->SetField(QStringLiteral("Condition"), QStringLiteral("Typed in"));
    fObject->SetField(QStringLiteral("Action"), 2);
    fObject->SetField(QStringLiteral("Mode"), 1);
    fObject->SetField(QStringLiteral("Color"), 0x0000FF);
    // There is no owner widget, so the unique_ptr deletes the form, and the form deletes the
    // controls it is the parent of.
    const std::unique_ptr<TLinkForm> form(CreateInstanceForm<TLinkForm>(nullptr, fInstance));
    LoadLinkToControls(*form, fObject);
    EXPECT_EQ(form->edBindIP->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form->edPort->value(), 8080);
    EXPECT_EQ(form->memNotes->toPlainText(), QStringLiteral("line one\nline two"));
    EXPECT_TRUE(form->cbEnabled->isChecked());
    EXPECT_EQ(form->cbCondition->currentText(), QStringLiteral("Typed in"));
    EXPECT_EQ(form->cbAction->currentIndex(), 2);
    EXPECT_EQ(form->rgMode->GetItemIndex(), 1);
    EXPECT_EQ(form->cbColor->GetSelectedColor(), 0x0000FFu);

    form->edBindIP->setText(QStringLiteral("0.0.0.0"));
    form->edPort->setValue(9000);
    form->cbEnabled->setChecked(false);
    // The editable combo box stores its text, the list one its index.
    form->cbCondition->setCurrentIndex(1);
    form->cbAction->setCurrentIndex(1);
    form->rgMode->SetItemIndex(2);
    form->cbColor->SetSelectedColor(0x123456);
    SaveLinkToControls(*form, fObject);
    EXPECT_EQ(fObject->fBindIP, QStringLiteral("0.0.0.0"));
    EXPECT_EQ(fObject->fPort, 9000);
    EXPECT_FALSE(fObject->fEnabled);
    EXPECT_EQ(fObject->fCondition, QStringLiteral("Stop"));
    EXPECT_EQ(fObject->fAction, 1);
    EXPECT_EQ(fObject->fMode, 2);
    EXPECT_EQ(fObject->fColor, 0x123456);
}

TEST_F(ControlLinksTest, AnUnknownKindOfControlRaisesAfterTheBindingsBeforeIt) {
    fObject->SetField(QStringLiteral("BindIP"), QStringLiteral("10.0.0.1"));
    const std::unique_ptr<TBadLinkForm> form(CreateInstanceForm<TBadLinkForm>(nullptr, fInstance));
    EXPECT_EQ(ErrorOf([&] { LoadLinkToControls(*form, fObject); }),
              QStringLiteral("Cannot use LinkTo with QSlider"));
    // The QLineEdit binding comes first and is applied before the QSlider one raises, so a failed
    // load leaves the form partly filled.
    EXPECT_EQ(form->edBindIP->text(), QStringLiteral("10.0.0.1"));
}

TEST_F(ControlLinksTest, AnUnknownFieldRaisesTheObjectsError) {
    const std::unique_ptr<TWrongFieldForm> form(CreateInstanceForm<TWrongFieldForm>(nullptr, fInstance));
    // The error text speaks of the field and not of the control, since the lookup by name in the
    // object is what fails.
    EXPECT_EQ(ErrorOf([&] { LoadLinkToControls(*form, fObject); }),
              QStringLiteral("Unknown field: NoSuchField"));
}
