/*
 * Builds the tabbed dialog of a cart and moves its options between the cart and a check list. The
 * constructor only lays out the widgets; DoLoad() fills the list and DoSave() reads it back.
 * Derived dialogs add their tabs to the same PageControl1.
 */
#include "modules/Cartwall/BaseCartwallItemConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QGroupBox>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

TBaseCartwallItemConfigForm::TBaseCartwallItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(Translate("Cart Settings"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(pnlMain);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    tsGeneral = new QWidget(PageControl1);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    PageControl1->addTab(tsGeneral, Translate("General"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* options = new QGroupBox(Translate("Options"), tsGeneral);
    options->setObjectName(QStringLiteral("gbOptions"));
    general->addWidget(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    (new QVBoxLayout(options))->addWidget(clbOptions);
    resize(420, 360);
}

// Throws EIntfCastError when the edited object is empty or no cart item, so callers can use the
// result without a check.
ICartwallItemPtr TBaseCartwallItemConfigForm::CartwallItem() const {
    auto item = std::dynamic_pointer_cast<ICartwallItem>(fObject);
    if (!item)
        throw EIntfCastError();
    return item;
}

void TBaseCartwallItemConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    QStringList captions;
    // One caption for each option in the order of the enum, so caption i belongs to
    // TCartwallItemOption(i).
    for (int i = 0; i < EnumCount<TCartwallItemOption>(); ++i)
        captions << TEnum<TCartwallItemOption>::ToCaption(TCartwallItemOption(i));
    // Emptied first, so that loading again does not list the options twice.
    clbOptions->clear();
    FillCheckList<TCartwallItemOption>(clbOptions, captions, CartwallItem()->GetOptions());
}

void TBaseCartwallItemConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    // The set is replaced as a whole: an option that is no longer checked is gone from the cart.
    CartwallItem()->SetOptions(CheckedSet<TCartwallItemOption>(clbOptions));
}
