#include "GUI/SystemLog/SystemLogViewerForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/SystemLog/SystemLogTreeView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString cLayoutCategory = QStringLiteral("preferences");
const QString cLayoutSection = QStringLiteral("SystemLog");

} // namespace

TSystemLogViewerForm::TSystemLogViewerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance), btnClear(new QToolButton(this)), btnFilter(new QToolButton(this)),
      mnuFilter(new QMenu(this)), pnlBottom(new QWidget(this)),
      btnClose(new QPushButton(Translate("Close"), pnlBottom)) {
    // A window of its own with its own taskbar button, not a dialog of its owner.
    setWindowFlags(Qt::Window);
    setWindowTitle(Translate("System Log"));
    btnClear->setText(Translate("Clear"));
    btnClear->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnFilter->setText(Translate("Filter"));
    btnFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnFilter->setPopupMode(QToolButton::InstantPopup);
    btnFilter->setMenu(mnuFilter);
    auto* toolbar = new QToolBar(this);
    toolbar->addWidget(btnClear);
    toolbar->addWidget(btnFilter);

    btnClose->setDefault(true);
    btnClose->setAutoDefault(true);
    SetCancelButton(btnClose);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addStretch(1);
    layout->addWidget(pnlBottom);
    resize(580, 420);

    connect(btnClear, &QToolButton::clicked, this, [this] { Clear(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { accept(); });
    connect(mnuFilter, &QMenu::aboutToShow, this, [this] { UpdateFilterMenu(); });
}

TSystemLogViewerForm::~TSystemLogViewerForm() {
    if (fTreeView)
        SaveColumnLayout(fInstance->GetConfig(), cLayoutCategory, cLayoutSection, QString(),
                         *fTreeView->header());
    FormDestroy();
}

void TSystemLogViewerForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fTreeView = new TSystemLogTreeView(this, fInstance);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // In place of the stretch between the tool bar and the bottom panel.
    delete layout->takeAt(1);
    layout->insertWidget(1, fTreeView, 1);

    for (int i = 0; i < EnumCount<TLogCategory>(); ++i) {
        QAction* item = mnuFilter->addAction(TEnum<TLogCategory>::ToCaption(TLogCategory(i)));
        item->setCheckable(true);
        item->setData(i);
        item->setIcon(TSystemLogTreeView::CategoryIcon(TLogCategory(i)));
        connect(item, &QAction::triggered, this, [this, i](bool iChecked) {
            TLogCategories filter = fTreeView->GetFilter();
            if (iChecked)
                filter.Include(TLogCategory(i));
            else
                filter.Exclude(TLogCategory(i));
            fTreeView->SetFilter(filter);
        });
    }
    QHeaderView& header = *fTreeView->header();
    if (LoadColumnLayout(fInstance->GetConfig(), cLayoutCategory, cLayoutSection, QString(), header))
        fTreeView->SetSort(header.sortIndicatorSection(), header.sortIndicatorOrder());
}

void TSystemLogViewerForm::showEvent(QShowEvent* iEvent) {
    const auto data = std::dynamic_pointer_cast<TInstanceData>(fInstance);
    setWindowTitle(Translate("System Log - %1").arg(data ? data->GetName() : QString()));
    pnlBottom->setVisible(isModal());
    TBaseInstanceForm::showEvent(iEvent);
}

void TSystemLogViewerForm::UpdateFilterMenu() {
    const TLogCategories filter = fTreeView->GetFilter();
    for (QAction* item : mnuFilter->actions())
        item->setChecked(filter.Contains(TLogCategory(item->data().toInt())));
}

void TSystemLogViewerForm::Clear() {
    if (!ConfirmDlg(Translate("Are you sure you want to clear the system log?"), false))
        return;
    fInstance->GetLogger()->GetEntries()->Clear();
}
