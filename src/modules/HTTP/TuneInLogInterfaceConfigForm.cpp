/*
 * Builds the page with the three key edits in a group box. There is no loading or saving code
 * here; the edits are tied to their settings by the form links in the header.
 */
#include "modules/HTTP/TuneInLogInterfaceConfigForm.h"

#include "Classes/Routines/Translation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TTuneInLogInterfaceConfigForm::TTuneInLogInterfaceConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, void* iData,
                                                             IInterfacePtr iObject)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    QVBoxLayout* layout = AddGeneralPage(QStringLiteral("TuneIn"));
    auto* gbKeys = new QGroupBox(Translate("API Keys"));
    auto* keys = new QFormLayout(gbKeys);
    // Creates one labelled row. The group box is the parent of the edit and deletes it with
    // itself.
    const auto edit = [gbKeys, keys](const char* iName, const QString& iCaption) {
        auto* result = new QLineEdit(gbKeys);
        result->setObjectName(QString::fromLatin1(iName));
        keys->addRow(iCaption, result);
        return result;
    };
    edPartnerID = edit("edPartnerID", Translate("Partner ID:"));
    edPartnerKey = edit("edPartnerKey", Translate("Partner Key:"));
    edStationID = edit("edStationID", Translate("Station ID:"));
    // The group box has no parent until this call gives it to the page. The stretch after it keeps
    // it at the top.
    layout->addWidget(gbKeys);
    layout->addStretch(1);
}
