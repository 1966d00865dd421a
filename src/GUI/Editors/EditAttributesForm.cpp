#include "GUI/Editors/EditAttributesForm.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString cChecked = QStringLiteral("1");

} // namespace

TEditAttributesForm::TEditAttributesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                         IStandardAttributeListPtr iStandardAttributes)
    : TBaseInstanceForm(iOwner, iInstance), pnlButtons(new QWidget(this)),
      btnAdd(new QPushButton(Translate("Add"), this)), btnRemove(new QPushButton(Translate("Remove"), this)),
      fStandardAttributes(std::move(iStandardAttributes)), fTable(new QTableWidget(0, 2, this)) {
    setWindowTitle(Translate("Attributes"));
    fTable->setObjectName(QStringLiteral("tvAttributes"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    fTable->setHorizontalHeaderLabels({Translate("Name"), Translate("Value")});
    fTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    fTable->horizontalHeader()->setStretchLastSection(true);
    fTable->setColumnWidth(0, 200);
    fTable->verticalHeader()->hide();
    fTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(btnAdd);
    toolbar->addWidget(btnRemove);
    toolbar->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, pnlButtons);
    auto* buttonLayout = new QHBoxLayout(pnlButtons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(fTable, 1);
    layout->addWidget(pnlButtons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        const int row = AddFreeRow(QString(), QString());
        fTable->setCurrentCell(row, 0);
        fTable->editItem(fTable->item(row, 0));
    });
    connect(btnRemove, &QPushButton::clicked, this, [this] {
        const int row = fTable->currentRow();
        if (row >= fStandardRows)
            fTable->removeRow(row);
    });
    connect(fTable, &QTableWidget::currentCellChanged, this,
            [this](int iRow) { btnRemove->setEnabled(iRow >= fStandardRows); });
    btnRemove->setEnabled(false);
    resize(500, 400);
}

void TEditAttributesForm::AddStandardRow(const IStandardAttributePtr& iAttribute) {
    const int row = fTable->rowCount();
    fTable->insertRow(row);
    auto* name = new QTableWidgetItem(iAttribute->GetName());
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    fTable->setItem(row, 0, name);
    QStringList values;
    const IStringsPtr list = iAttribute->GetValues();
    for (int i = 0; list && i < list->GetCount(); ++i)
        values << list->GetItem(i);
    switch (iAttribute->GetKind()) {
    case TAttributeKind::akDropDown:
    case TAttributeKind::akDropDownList: {
        auto* combo = new QComboBox(fTable);
        combo->setEditable(iAttribute->GetKind() == TAttributeKind::akDropDown);
        combo->addItem(QString());
        combo->addItems(values);
        fTable->setCellWidget(row, 1, combo);
        break;
    }
    case TAttributeKind::akCheck:
        fTable->setCellWidget(row, 1, new QCheckBox(fTable));
        break;
    default:
        fTable->setCellWidget(row, 1, new QLineEdit(fTable));
        break;
    }
}

int TEditAttributesForm::AddFreeRow(const QString& iName, const QString& iValue) {
    const int row = fTable->rowCount();
    fTable->insertRow(row);
    fTable->setItem(row, 0, new QTableWidgetItem(iName));
    fTable->setItem(row, 1, new QTableWidgetItem(iValue));
    return row;
}

void TEditAttributesForm::SetRowValue(int iRow, const QString& iValue) {
    QWidget* cell = fTable->cellWidget(iRow, 1);
    if (auto* combo = qobject_cast<QComboBox*>(cell)) {
        int index = combo->findText(iValue);
        if (index < 0 && !iValue.isEmpty()) {
            combo->addItem(iValue);
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(std::max(index, 0));
    } else if (auto* check = qobject_cast<QCheckBox*>(cell)) {
        check->setChecked(iValue == cChecked ||
                          iValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    } else if (auto* edit = qobject_cast<QLineEdit*>(cell)) {
        edit->setText(iValue);
    } else if (QTableWidgetItem* item = fTable->item(iRow, 1)) {
        item->setText(iValue);
    }
}

QString TEditAttributesForm::GetRowValue(int iRow) const {
    QWidget* cell = fTable->cellWidget(iRow, 1);
    if (auto* combo = qobject_cast<QComboBox*>(cell))
        return combo->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(cell))
        return check->isChecked() ? cChecked : QString();
    if (auto* edit = qobject_cast<QLineEdit*>(cell))
        return edit->text();
    const QTableWidgetItem* item = fTable->item(iRow, 1);
    return item ? item->text() : QString();
}

void TEditAttributesForm::SetValues(const IStringsPtr& iValues) {
    fTable->setRowCount(0);
    QSet<QString> standard;
    if (fStandardAttributes) {
        TUpdateObject::TReadLocker lock(*fStandardAttributes);
        for (int i = 0; i < fStandardAttributes->GetCount(); ++i) {
            const IStandardAttributePtr attribute = fStandardAttributes->GetItem(i);
            AddStandardRow(attribute);
            standard.insert(attribute->GetName());
        }
    }
    fStandardRows = fTable->rowCount();
    for (int i = 0; iValues && i < iValues->GetCount(); ++i) {
        const QString name = iValues->GetName(i);
        const QString value = iValues->GetValueFromIndex(i);
        if (standard.contains(name)) {
            for (int row = 0; row < fStandardRows; ++row)
                if (fTable->item(row, 0)->text() == name)
                    SetRowValue(row, value);
        } else if (!name.isEmpty()) {
            AddFreeRow(name, value);
        }
    }
}

IStringsPtr TEditAttributesForm::GetValues() {
    auto result = std::make_shared<TStringsAdapter>();
    for (int row = 0; row < fTable->rowCount(); ++row) {
        const QTableWidgetItem* nameItem = fTable->item(row, 0);
        const QString name = nameItem ? nameItem->text().trimmed() : QString();
        const QString value = GetRowValue(row);
        if (name.isEmpty() || (row < fStandardRows && value.isEmpty()))
            continue;
        result->AddValue(name, value);
    }
    return result;
}
