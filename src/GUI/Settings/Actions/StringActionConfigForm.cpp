#include "GUI/Settings/Actions/StringActionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/BaseStringAction.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

IBaseStringActionPtr StringActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IBaseStringAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TBaseStringActionConfigForm::TBaseStringActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    tsAction = new QWidget(GetPages());
    tsAction->setObjectName(QStringLiteral("tsAction"));
    GetPages()->insertTab(0, tsAction, Translate("Action"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QGridLayout(tsAction);
    lblDataCaption = new QLabel(tsAction);
    lblDataCaption->setObjectName(QStringLiteral("lblDataCaption"));
    edData = new QLineEdit(tsAction);
    edData->setObjectName(QStringLiteral("edData"));
    lblDataCaption->setBuddy(edData);
    layout->addWidget(lblDataCaption, 0, 0);
    layout->addWidget(edData, 1, 0);
    layout->setRowStretch(3, 1);
}

int TBaseStringActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IBaseStringAction>(iObject) ? 2 : 0;
}

void TBaseStringActionConfigForm::DoLoad() {
    TBaseActionConfigForm::DoLoad();
    const IBaseStringActionPtr action = StringActionOf(fObject);
    lblDataCaption->setText(action->GetDataCaption() + QLatin1Char(':'));
    edData->setText(action->GetData());
}

void TBaseStringActionConfigForm::DoSave() {
    TBaseActionConfigForm::DoSave();
    StringActionOf(fObject)->SetData(edData->text());
}

TBaseFileActionConfigForm::TBaseFileActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     void* iData, IInterfacePtr iObject)
    : TBaseStringActionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    btnSelect = new QPushButton(QStringLiteral("..."), tsAction);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnSelect->setFixedWidth(28);
    static_cast<QGridLayout*>(tsAction->layout())->addWidget(btnSelect, 1, 1);
    odSelect = NewFileDialog(this, "odSelect");
    odSelect->setAcceptMode(QFileDialog::AcceptOpen);
    connect(btnSelect, &QPushButton::clicked, this, [this] { SelectClicked(); });
}

int TBaseFileActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<TBaseFileAction>(iObject) ? 2 : 0;
}

void TBaseFileActionConfigForm::SelectClicked() {
    const auto action = std::dynamic_pointer_cast<TBaseFileAction>(fObject);
    if (!action)
        return;
    odSelect->setNameFilters(NameFiltersOf(action->GetFilter()));
    const QFileInfo current(edData->text());
    if (!edData->text().isEmpty()) {
        odSelect->setDirectory(current.absolutePath());
        odSelect->selectFile(current.fileName());
    }
    if (odSelect->exec() == QDialog::Accepted && !odSelect->selectedFiles().isEmpty())
        edData->setText(QDir::toNativeSeparators(odSelect->selectedFiles().first()));
}
