/*
 * Edits one standard attribute in a dialog: the constructor builds the controls, DoLoad fills them
 * from the object the form was given, and DoSave writes them back to the same object. Both go
 * through AttributeOf, which insists on the right type, while SupportsObject answers the same
 * question without throwing.
 */
#include "GUI/Settings/Miscellaneous/StandardAttributeConfigForm.h"

#include "Classes/Instance/AttributeKind.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Throws EIntfCastError for a null object as well as for one of another type, so callers can use
// the result unchecked.
IStandardAttributePtr AttributeOf(const IInterfacePtr& iObject) {
    auto attribute = std::dynamic_pointer_cast<IStandardAttribute>(iObject);
    if (!attribute)
        throw EIntfCastError();
    return attribute;
}

} // namespace

TStandardAttributeConfigForm::TStandardAttributeConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                           void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Edit Standard Attribute"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbGeneral = new QGroupBox(Translate("General"), pnlMain);
    auto* general = new QFormLayout(gbGeneral);
    edName = new QLineEdit(gbGeneral);
    edName->setObjectName(QStringLiteral("edName"));
    general->addRow(Translate("Name:"), edName);
    cbKind = new QComboBox(gbGeneral);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    // Items are added in the order of the enumeration, so an item's index equals the kind's
    // numeric value. DoLoad and DoSave rely on this when they cast between the two.
    for (int kind = 0; kind < EnumCount<TAttributeKind>(); ++kind)
        cbKind->addItem(Translate(TEnum<TAttributeKind>::ToCaption(static_cast<TAttributeKind>(kind))));
    general->addRow(Translate("Kind:"), cbKind);
    layout->addWidget(gbGeneral);
    auto* gbValues = new QGroupBox(Translate("Values (one per line)"), pnlMain);
    memValues = new QPlainTextEdit(gbValues);
    memValues->setObjectName(QStringLiteral("memValues"));
    (new QVBoxLayout(gbValues))->addWidget(memValues);
    layout->addWidget(gbValues, 1);
}

int TStandardAttributeConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IStandardAttribute>(iObject) ? 1 : 0;
}

void TStandardAttributeConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IStandardAttributePtr attribute = AttributeOf(fObject);
    edName->setText(attribute->GetName());
    cbKind->setCurrentIndex(static_cast<int>(attribute->GetKind()));
    // An attribute without a value list shows an empty memo, just like one whose list is empty.
    QStringList lines;
    if (const IStringsPtr values = attribute->GetValues())
        for (int i = 0; i < values->GetCount(); ++i)
            lines << values->GetItem(i);
    memValues->setPlainText(lines.join(QLatin1Char('\n')));
}

void TStandardAttributeConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IStandardAttributePtr attribute = AttributeOf(fObject);
    attribute->SetName(edName->text());
    // Without a selection the kind stays as it was.
    if (cbKind->currentIndex() >= 0)
        attribute->SetKind(static_cast<TAttributeKind>(cbKind->currentIndex()));
    // Splitting an empty text would yield one empty line, so it is left out and an empty memo
    // means no values. Otherwise empty lines count: "a", a line break and nothing more give two
    // values, "a" and an empty one.
    auto values = std::make_shared<TStringsAdapter>();
    const QString text = memValues->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            values->Add(line);
    // The attribute's existing list takes the new content and is not itself replaced.
    if (const IStringsPtr own = attribute->GetValues())
        own->Assign(values);
}
