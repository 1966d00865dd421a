/*
 * Adds two captioned line edits, for the start and the stop entry format, to the general page that
 * the base dialog has already built.
 */
#include "modules/CoreLogging/FileLogInterfaceConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The page must already end in its stretch. With that stretch at index 2, the first group goes in
// at 2 and the second at 3, so groups stand in call order.
QLineEdit* FormatGroup(QVBoxLayout* iLayout, const QString& iCaption, const char* iName) {
    auto* group = new QGroupBox(iCaption);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(iName));
    (new QVBoxLayout(group))->addWidget(edit);
    // Above the stretch that closes the page.
    iLayout->insertWidget(iLayout->count() - 1, group);
    return edit;
}

} // namespace

TFileLogInterfaceConfigForm::TFileLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseFileLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    edStartFormat = FormatGroup(GetGeneralLayout(), Translate("Start Entry Format"), "edStartFormat");
    edStopFormat = FormatGroup(GetGeneralLayout(), Translate("Stop Entry Format"), "edStopFormat");
}
