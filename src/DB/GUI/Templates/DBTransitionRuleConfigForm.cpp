/*
 * Builds the dialog for one transition rule and fills its drop-down lists from the database. Most
 * controls are tied to the rule's fields by the links in the header; the folder box has no link,
 * so DoLoad and DoSave carry the "Folder" field themselves. FormCreate fills the attribute names,
 * while a value list is filled just before it drops down, from the attribute name standing beside
 * it at that moment. Names and values may be free text, so each refill of those boxes goes through
 * SetListKeepingText.
 */
#include "DB/GUI/Templates/DBTransitionRuleConfigForm.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Routines/Translation.h"
#include "DB/GUI/DBItemEdits.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// An editable box whose list changes leave its text alone.
void SetListKeepingText(QComboBox& ioComboBox, const IStringsPtr& iItems) {
    // Clearing an editable box also clears its text, and the first entry added to an empty box
    // becomes the current one. With "Jazz" typed and a new list of "Pop" and "Rock", the box would
    // end up showing "Pop" unless the text were put back.
    const QString text = ioComboBox.currentText();
    ioComboBox.clear();
    // A null list counts as an empty one: the entries go, the text stays.
    for (int i = 0; iItems && i < iItems->GetCount(); ++i)
        ioComboBox.addItem(iItems->GetItem(i));
    ioComboBox.setEditText(text);
}

template <class TComboBox>
TComboBox* NewEditableComboBox(QWidget* iParent) {
    auto* comboBox = new TComboBox(iParent);
    comboBox->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list as an entry.
    comboBox->setInsertPolicy(QComboBox::NoInsert);
    return comboBox;
}

} // namespace

void TDropDownComboBox::showPopup() {
    // The hook runs first so that the popup opens with the refilled list. An unset hook is
    // skipped, since calling an empty std::function throws.
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

// iData may be null, which leaves the form without a database and with empty lists. Otherwise it
// must point to a TEditDBTransitionRuleListConfigData, because the cast checks nothing. fDatabase
// reads fEditData, so fEditData has to stay declared before it in the class.
TDBTransitionRuleConfigForm::TDBTransitionRuleConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fEditData(static_cast<TEditDBTransitionRuleListConfigData*>(iData)),
      fDatabase(fEditData ? fEditData->Database : nullptr) {
    setWindowTitle(Translate("Configure Transition"));
    auto* main = new QVBoxLayout(pnlMain);

    auto* gbGeneral = new QGroupBox(Translate("General"), pnlMain);
    auto* general = new QFormLayout(gbGeneral);
    udMusicItemCount = new QSpinBox(gbGeneral);
    udMusicItemCount->setRange(0, 100);
    general->addRow(Translate("Number of subsequent music items:"), udMusicItemCount);
    auto* note = new QLabel(
        Translate("Rule will be applied when the specified number of songs are played in a row."), gbGeneral);
    note->setWordWrap(true);
    general->addRow(note);
    main->addWidget(gbGeneral);

    auto* gbFolder = new QGroupBox(Translate("Folder"), pnlMain);
    auto* folder = new QVBoxLayout(gbFolder);
    cbFolder = new QComboBox(gbFolder);
    cbRecursive = new QCheckBox(Translate("Include subfolders"), gbFolder);
    folder->addWidget(cbFolder);
    folder->addWidget(cbRecursive);
    main->addWidget(gbFolder);

    const auto addCondition = [&](const QString& iTitle, QComboBox*& oName, TDropDownComboBox*& oValue) {
        auto* group = new QGroupBox(iTitle, pnlMain);
        auto* layout = new QFormLayout(group);
        oName = NewEditableComboBox<QComboBox>(group);
        oValue = NewEditableComboBox<TDropDownComboBox>(group);
        layout->addRow(Translate("Attribute (leave empty to disable):"), oName);
        layout->addRow(Translate("Value (leave empty for any value):"), oValue);
        main->addWidget(group);
        // The hook outlives this call, so it captures copies of the two pointers and not the
        // reference parameters.
        QComboBox* name = oName;
        TDropDownComboBox* value = oValue;
        value->OnDropDown = [this, name, value] { FillValueList(*name, *value); };
    };
    addCondition(Translate("Item 1 Condition"), cbItem1AttributeName, cbItem1AttributeValue);
    addCondition(Translate("Item 2 Condition"), cbItem2AttributeName, cbItem2AttributeValue);
    main->addStretch(1);
}

void TDBTransitionRuleConfigForm::FormCreate() {
    TBaseConfigForm::FormCreate();
    IStringsPtr names;
    if (const IStandardAttributeListPtr standard = fDatabase ? fDatabase->GetStandardAttributes() : nullptr)
        names = standard->GetNames();
    SetListKeepingText(*cbItem1AttributeName, names);
    SetListKeepingText(*cbItem2AttributeName, names);
}

void TDBTransitionRuleConfigForm::FillValueList(QComboBox& iAttribute, QComboBox& ioValue) {
    IStringsPtr values;
    // The name is read on each drop-down, so a changed attribute needs no signal to refresh the
    // values.
    if (const IStandardAttributeListPtr standard = fDatabase ? fDatabase->GetStandardAttributes() : nullptr)
        if (const IStandardAttributePtr attribute = standard->FindByName(iAttribute.currentText()))
            values = attribute->GetValues();
    SetListKeepingText(ioValue, values);
}

void TDBTransitionRuleConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    FillFolderComboBox(
        fEditData ? fEditData->Folders : nullptr, *cbFolder,
        std::dynamic_pointer_cast<ISerializable>(fObject)->GetField(QStringLiteral("Folder")).toString());
}

void TDBTransitionRuleConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // With no entry selected the index is -1 and the current data would convert to an empty
    // string; skipping the write keeps the folder the rule already has.
    if (cbFolder->currentIndex() >= 0)
        std::dynamic_pointer_cast<ISerializable>(fObject)->SetField(QStringLiteral("Folder"),
                                                                    cbFolder->currentData().toString());
}
