/*
 * Shows the downmix matrix as a grid of ticks and edits it in place. Loading copies the plug-in's
 * matrix twice, as the working copy and as the one to go back to. Each switched cell goes to the
 * plug-in at once, so cancelling has to write the first copy back.
 */
#include "modules/BassAudio/DSP/CustomDownmixDSPPluginConfigForm.h"

#include "GUI/Forms/PngImageList.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int cChannels = 30;

} // namespace

TCustomDownmixDSPPluginConfigForm::TCustomDownmixDSPPluginConfigForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     void* iData, IInterfacePtr iObject)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // One column more than there are inputs: column 0 holds the row number, so input j sits in
    // column j, but at index j - 1 of the matrix.
    vstMatrix = new QTableWidget(cChannels, cChannels + 1, tsSettings);
    vstMatrix->setObjectName(QStringLiteral("vstMatrix"));
    vstMatrix->setShowGrid(true);
    vstMatrix->verticalHeader()->hide();
    vstMatrix->verticalHeader()->setDefaultSectionSize(20);
    // Cells are neither typed into nor selected; the current cell, which the switching relies on,
    // exists independently of the selection.
    vstMatrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstMatrix->setSelectionMode(QAbstractItemView::NoSelection);
    vstMatrix->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vstMatrix->horizontalHeader()->setSectionsClickable(true);
    vstMatrix->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    vstMatrix->setColumnWidth(0, 32);
    for (int j = 1; j <= cChannels; ++j) {
        vstMatrix->setHorizontalHeaderItem(j, new QTableWidgetItem(QString::number(j)));
        vstMatrix->setColumnWidth(j, 24);
    }
    // Every cell needs its item from the start, because UpdateRow uses the result of item()
    // without testing it. The table owns the items.
    for (int r = 0; r < cChannels; ++r)
        for (int j = 0; j <= cChannels; ++j) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            vstMatrix->setItem(r, j, item);
        }
    GetSettingsLayout()->addWidget(vstMatrix, 1);
    connect(vstMatrix->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int iColumn) { vstMatrixColumnClick(iColumn); });
}

// 0 declines the object; any other object that offers the custom downmix interface is accepted
// with rank 2.
int TCustomDownmixDSPPluginConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<ICustomDownmixDSPPlugin>(iObject) ? 2 : 0;
}

void TCustomDownmixDSPPluginConfigForm::DoLoad() {
    TBaseBassDSPPluginConfigForm::DoLoad();
    if (const auto plugin = std::dynamic_pointer_cast<ICustomDownmixDSPPlugin>(fObject)) {
        fOriginalMatrix = plugin->GetMatrix();
        fCurrentMatrix = fOriginalMatrix;
    }
    // The rows are drawn even without a matching plug-in; the matrices are then still all false
    // and no ticks appear.
    for (int r = 0; r < cChannels; ++r)
        UpdateRow(r);
}

void TCustomDownmixDSPPluginConfigForm::UpdateRow(int iRow) {
    vstMatrix->item(iRow, 0)->setText(QString::number(iRow + 1));
    TPngImageList* images = GetImageList();
    // The tick is the first picture of the form's image list. Without one the icon is empty, and a
    // mixed cell looks like an unmixed one.
    const QIcon tick = images && images->GetCount() > 0 ? images->GetIcon(0) : QIcon();
    for (int j = 1; j <= cChannels; ++j)
        vstMatrix->item(iRow, j)->setIcon(fCurrentMatrix[std::size_t(iRow)][std::size_t(j - 1)] ? tick
                                                                                                : QIcon());
}

void TCustomDownmixDSPPluginConfigForm::vstMatrixColumnClick(int iColumn) {
    const int row = vstMatrix->currentRow();
    // The current row is -1 while no cell is current, and column 0 is the row number; neither
    // names a cell of the matrix.
    if (row < 0 || row >= cChannels || iColumn < 1 || iColumn > cChannels)
        return;
    // A reference, so that the switch lands in fCurrentMatrix itself: row 0 with column 3 switches
    // [0][2], which is input 3 in output 1.
    bool& cell = fCurrentMatrix[std::size_t(row)][std::size_t(iColumn - 1)];
    cell = !cell;
    // The whole matrix is sent, not just the cell, as SetMatrix replaces all masks.
    if (const auto plugin = std::dynamic_pointer_cast<ICustomDownmixDSPPlugin>(fObject))
        plugin->SetMatrix(fCurrentMatrix);
    UpdateRow(row);
}

void TCustomDownmixDSPPluginConfigForm::DoCancel() {
    TBaseBassDSPPluginConfigForm::DoCancel();
    if (const auto plugin = std::dynamic_pointer_cast<ICustomDownmixDSPPlugin>(fObject))
        plugin->SetMatrix(fOriginalMatrix);
}
