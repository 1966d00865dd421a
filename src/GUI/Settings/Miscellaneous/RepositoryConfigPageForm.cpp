/*
 * Lists the repository's files in a grid, with a caption, an edit and a button to choose a file in
 * each row. The row number is the value of the item, and the constructor, the lookups and the
 * saving rely on that. Edits stay in the widgets until SavePermanently writes them straight to the
 * configuration; there is no Save here that applies them earlier.
 */
#include "GUI/Settings/Miscellaneous/RepositoryConfigPageForm.h"

#include "Classes/Config/RepositoryItem.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The chooser used unless SetFileChooser puts another in its place. The dialog returns an empty
// string on a cancel, which is the answer EllipsisClicked expects for it.
QString AskForFile(QWidget* iParent, const QString& iTitle, const QString& iStart) {
    return QFileDialog::getOpenFileName(iParent, iTitle, iStart);
}

} // namespace

QString TRepositoryConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("File Repository")});
}

TRepositoryConfigPageForm::TRepositoryConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFile(&AskForFile) {
    auto* layout = new QVBoxLayout(pnlMain);
    const int rows = EnumCount<TRepositoryItem>();
    vleRepository = new QTableWidget(rows, 2, pnlMain);
    vleRepository->setObjectName(QStringLiteral("vleRepository"));
    vleRepository->setHorizontalHeaderLabels({Translate("File Repository"), QString()});
    vleRepository->verticalHeader()->hide();
    vleRepository->horizontalHeader()->setStretchLastSection(true);
    vleRepository->setColumnWidth(0, 150);
    vleRepository->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(vleRepository);

    IConfiguration& config = *fInstance->GetConfig();
    for (int row = 0; row < rows; ++row) {
        const auto item = TRepositoryItem(row);
        auto* key = new QTableWidgetItem(Translate(TEnum<TRepositoryItem>::ToCaption(item)));
        // Leaving out the editable flag keeps the captions from being changed in the grid.
        key->setFlags(Qt::ItemIsEnabled);
        vleRepository->setItem(row, 0, key);
        // The second column holds a widget and no table item, so its text must be read from the
        // edit and not through the grid's items. The grid takes ownership of the widget when it is
        // set into the cell.
        auto* cell = new QWidget(vleRepository);
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* edit = new QLineEdit(GetRepositoryFileName(config, item), cell);
        edit->setObjectName(QStringLiteral("edValue%1").arg(row));
        edit->setFrame(false);
        auto* button = new QPushButton(QStringLiteral("..."), cell);
        button->setObjectName(QStringLiteral("btnEllipsis%1").arg(row));
        button->setFixedWidth(24);
        line->addWidget(edit, 1);
        line->addWidget(button);
        vleRepository->setCellWidget(row, 1, cell);
        // The row is captured by value, since the loop's variable is gone at the time of a click.
        // The number stays right because the page neither moves nor removes rows.
        connect(button, &QPushButton::clicked, this, [this, row] { EllipsisClicked(row); });
    }
}

// The cell contains just one line edit, so a search by type finds it without its name. A row
// outside the grid has no cell widget and gives null.
QLineEdit* TRepositoryConfigPageForm::GetValueEdit(int iRow) const {
    const QWidget* cell = vleRepository->cellWidget(iRow, 1);
    return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

// Works like GetValueEdit, by the type of the one button in the cell, and gives null for a row
// outside the grid too.
QPushButton* TRepositoryConfigPageForm::GetEllipsisButton(int iRow) const {
    const QWidget* cell = vleRepository->cellWidget(iRow, 1);
    return cell ? cell->findChild<QPushButton*>() : nullptr;
}

void TRepositoryConfigPageForm::EllipsisClicked(int iRow) {
    QLineEdit* edit = GetValueEdit(iRow);
    if (!edit)
        return;
    // The dialog starts at the file now in the edit, even if that was typed and not saved yet.
    const QString chosen = fChooseFile(this, Translate("Select File"), edit->text());
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void TRepositoryConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // The section is emptied first, so that entries whose keys no row writes do not remain. The
    // loop then writes each row again, those with an empty text included.
    config.EraseSection(cMainCategory, cRepositorySection);
    // The edit is used without a test for null, which holds because the constructor gave each of
    // these rows its cell.
    for (int row = 0; row < EnumCount<TRepositoryItem>(); ++row)
        config.WriteString(cMainCategory, cRepositorySection,
                           TEnum<TRepositoryItem>::ToKey(TRepositoryItem(row)), GetValueEdit(row)->text());
}
