#include "GUI/Settings/Miscellaneous/DefaultDirectoriesConfigPageForm.h"

#include "Classes/Config/DefaultDirectory.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/FolderChooser.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("defaultdirectories");
const QString cSection = QStringLiteral("DefaultDirectories");
constexpr int cDirectoryColumn = 1;

QString KeyOf(int iRow) {
    return TEnum<TDefaultDirectory>::ToKey(TDefaultDirectory(iRow));
}

} // namespace

QString TDefaultDirectoriesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Default Directories")});
}

TDefaultDirectoriesConfigPageForm::TDefaultDirectoriesConfigPageForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    const int rows = EnumCount<TDefaultDirectory>();
    vstDirectories = new QTableWidget(rows, 2, pnlMain);
    vstDirectories->setObjectName(QStringLiteral("vstDirectories"));
    vstDirectories->setHorizontalHeaderLabels({Translate("Action"), Translate("Directory")});
    vstDirectories->verticalHeader()->hide();
    vstDirectories->horizontalHeader()->setStretchLastSection(true);
    vstDirectories->setColumnWidth(0, 160);
    vstDirectories->setSelectionMode(QAbstractItemView::SingleSelection);
    // A focused row opens its editor through StartEditingStations.
    vstDirectories->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    layout->addWidget(vstDirectories);
    fEditLink = new TFolderEditLink(
        this, [](const QModelIndex& iIndex) { return KeyOf(iIndex.row()); }, &ChooseFolder);
    vstDirectories->setItemDelegateForColumn(cDirectoryColumn, fEditLink);

    const IConfigurationPtr config = fInstance->GetConfig();
    for (int row = 0; row < rows; ++row) {
        fDirectories << GetDefaultDirectory(config, TDefaultDirectory(row), QString());
        auto* action = new QTableWidgetItem(KeyOf(row));
        action->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        vstDirectories->setItem(row, 0, action);
        auto* folder = new QTableWidgetItem(fDirectories.last());
        folder->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        vstDirectories->setItem(row, cDirectoryColumn, folder);
    }
    connect(vstDirectories, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* iItem) {
        if (iItem->column() == cDirectoryColumn && iItem->row() < fDirectories.size())
            fDirectories[iItem->row()] = iItem->text();
    });
    connect(vstDirectories, &QTableWidget::currentCellChanged, this,
            [this](int iRow, int, int iPreviousRow, int) {
                if (iRow >= 0 && iRow != iPreviousRow)
                    QMetaObject::invokeMethod(
                        this, [this, iRow] { StartEditingStations(iRow); }, Qt::QueuedConnection);
            });
}

void TDefaultDirectoriesConfigPageForm::SetFolderChooser(TFolderEditLink::TFolderChooser iChooser) {
    fEditLink->SetFolderChooser(std::move(iChooser));
}

void TDefaultDirectoriesConfigPageForm::StartEditingStations(int iRow) {
    // The focus may have moved on while the request waited.
    if (vstDirectories->currentRow() != iRow)
        return;
    vstDirectories->setCurrentCell(iRow, cDirectoryColumn);
    vstDirectories->editItem(vstDirectories->item(iRow, cDirectoryColumn));
}

void TDefaultDirectoriesConfigPageForm::SavePermanently() {
    fEditLink->EndEdit();
    IConfiguration& config = *fInstance->GetConfig();
    for (int row = 0; row < fDirectories.size(); ++row)
        config.WriteString(cCategory, cSection, KeyOf(row), fDirectories[row]);
}
