/*
 * Connects the inherited attribute editor to the instance's list and its file. FormCreate gives
 * the editor a clone and checks whether the stored file can be read; Save carries the clone into
 * the instance, and SavePermanently writes the instance's list, not the clone. Edits therefore
 * reach the file only when Save comes first.
 */
#include "GUI/Settings/Miscellaneous/StandardAttributesConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"

#include <QLabel>
#include <QVBoxLayout>

QString TStandardAttributesConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Standard Attributes")});
}

TStandardAttributesConfigPageForm::TStandardAttributesConfigPageForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance,
                                                                     bool iRuntime)
    : TEditStandardAttributesForm(iOwner, iInstance, iRuntime) {
    lblFileError = new QLabel(pnlMain);
    lblFileError->setObjectName(QStringLiteral("lblFileError"));
    lblFileError->setWordWrap(true);
    lblFileError->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblFileError->hide();
    // Index 0 puts the message above the editor. The cast relies on the base form having given
    // pnlMain a QVBoxLayout.
    static_cast<QVBoxLayout*>(pnlMain->layout())->insertWidget(0, lblFileError);
}

QString TStandardAttributesConfigPageForm::GetConfigFolder() const {
    return IncludeTrailingDelimiter(fInstance->GetRootFolder()) + QStringLiteral("config");
}

void TStandardAttributesConfigPageForm::FormCreate() {
    TEditStandardAttributesForm::FormCreate();
    const IStandardAttributeListPtr own = fInstance->GetStandardAttributes();
    fClonedList = std::dynamic_pointer_cast<IStandardAttributeList>(own->Clone());
    SetList(fClonedList);
    // Only the concrete list class can report on the file; with another implementation the error
    // stays empty and the label hidden.
    auto* list = dynamic_cast<TStandardAttributeList*>(own.get());
    const QString error = list ? list->ReadConfigFolderError(GetConfigFolder()) : QString();
    if (!error.isEmpty()) {
        const QString file = IncludeTrailingDelimiter(GetConfigFolder()) + TStandardAttributeList::FileName();
        // Both texts go into one arg call, which replaces them in a single pass: a "%2" within the
        // file name is not taken for a placeholder.
        lblFileError->setText(Translate("The file \"%1\" cannot be read: %2").arg(file, error) +
                              QLatin1Char('\n') +
                              Translate("Saving the configuration keeps it as \"%1\" and writes a new one.")
                                  .arg(TStandardAttributeList::DamagedFileName(GetConfigFolder())));
        lblFileError->show();
    }
}

void TStandardAttributesConfigPageForm::Save() {
    // Fills the instance's existing list, so whoever holds that list sees the new definitions.
    fInstance->GetStandardAttributes()->Copy(fClonedList);
}

void TStandardAttributesConfigPageForm::SavePermanently() {
    auto* list = dynamic_cast<TStandardAttributeList*>(fInstance->GetStandardAttributes().get());
    if (!list)
        return;
    list->SaveToConfigFolder(GetConfigFolder());
    // Reached only if writing did not throw; otherwise the message stays.
    lblFileError->hide();
}
