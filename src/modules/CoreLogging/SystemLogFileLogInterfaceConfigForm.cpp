/*
 * Builds a checklist of message categories into the base dialog and carries it to and from the
 * edited log. The constructor hides two base pages and puts the list on the general page. DoLoad
 * then shows the categories the object holds, and DoSave gives back the checked set.
 */
#include "modules/CoreLogging/SystemLogFileLogInterfaceConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// A null object or one of another kind raises an error here, so callers use the result unchecked.
ISystemLogFileLogInterfacePtr SystemLogFileOf(const IInterfacePtr& iObject) {
    auto logInterface = std::dynamic_pointer_cast<ISystemLogFileLogInterface>(iObject);
    if (!logInterface)
        throw EIntfCastError();
    return logInterface;
}

} // namespace

TSystemLogFileLogInterfaceConfigForm::TSystemLogFileLogInterfaceConfigForm(QWidget* iOwner,
                                                                           const IInstanceDataPtr& iInstance,
                                                                           void* iData, IInterfacePtr iObject)
    : TBaseFileLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("System Log File"));
    HidePage(GetItemTypesPage());
    HidePage(GetRegionsPage());
    auto* gbCategories = new QGroupBox(Translate("Message Categories (check to include in System Log file)"));
    clbCategories = OptionList<TLogCategory>(gbCategories, QStringLiteral("clbCategories"));
    (new QVBoxLayout(gbCategories))->addWidget(clbCategories);
    // The list takes the room of the stretch that closes the page.
    QVBoxLayout* layout = GetGeneralLayout();
    // The list goes in before the last item, with stretch factor 1. That item is still last
    // afterwards, so it is the one taken out; takeAt passes its ownership on, hence the delete.
    layout->insertWidget(layout->count() - 1, gbCategories, 1);
    delete layout->takeAt(layout->count() - 1);
}

void TSystemLogFileLogInterfaceConfigForm::DoLoad() {
    TBaseFileLogInterfaceConfigForm::DoLoad();
    ShowOptions(clbCategories, SystemLogFileOf(fObject)->GetCategories());
}

void TSystemLogFileLogInterfaceConfigForm::DoSave() {
    TBaseFileLogInterfaceConfigForm::DoSave();
    SystemLogFileOf(fObject)->SetCategories(CheckedSet<TLogCategory>(clbCategories));
}
