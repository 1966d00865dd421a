/*
 * Shows the factory's current import settings in three groups and hands the edited values back to
 * it. The constructor fills the widgets from the factory, and Save copies them back.
 * SavePermanently takes its values from the factory and not from the widgets, so an edit reaches
 * the configuration only when Save has run before it.
 */
#include "GUI/Settings/Miscellaneous/FileImportConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/FileImportOption.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/FolderChooser.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cSection = QStringLiteral("FileImport");

} // namespace

QString TFileImportConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("File Import")});
}

TFileImportConfigPageForm::TFileImportConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fChooseFolder(&ChooseFolder) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbOptions = new QGroupBox(Translate("File Import Options"), pnlMain);
    auto* options = new QVBoxLayout(gbOptions);
    clbFileImportOptions = new QListWidget(gbOptions);
    clbFileImportOptions->setObjectName(QStringLiteral("clbFileImportOptions"));
    options->addWidget(clbFileImportOptions);
    layout->addWidget(gbOptions, 1);

    auto* gbType = new QGroupBox(Translate("Default Item Type for Imported Files"), pnlMain);
    auto* type = new QVBoxLayout(gbType);
    cbDefaultItemType = new QComboBox(gbType);
    cbDefaultItemType->setObjectName(QStringLiteral("cbDefaultItemType"));
    // The types are added in the order of the enum, so a row's index is also the value of its
    // type. The constructor and Save cast between the two without a lookup; sorting the box would
    // break both.
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
        cbDefaultItemType->addItem(Translate(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i))));
    type->addWidget(cbDefaultItemType);
    layout->addWidget(gbType);

    auto* gbKMD = new QGroupBox(Translate("Central Folder for KMD Files"), pnlMain);
    auto* kmd = new QHBoxLayout(gbKMD);
    edKMDFolder = new QLineEdit(gbKMD);
    edKMDFolder->setObjectName(QStringLiteral("edKMDFolder"));
    btnKMDFolder = new QPushButton(QStringLiteral("..."), gbKMD);
    kmd->addWidget(edKMDFolder, 1);
    kmd->addWidget(btnKMDFolder);
    layout->addWidget(gbKMD);

    IFactory& factory = fInstance->GetFactory();
    QStringList captions;
    // The captions must follow the enum's order too, because Save reads the check marks back as a
    // set of these options.
    for (int i = 0; i < EnumCount<TFileImportOption>(); ++i)
        captions << Translate(TEnum<TFileImportOption>::ToCaption(TFileImportOption(i)));
    FillCheckList(clbFileImportOptions, captions, factory.GetFileImportOptions());
    cbDefaultItemType->setCurrentIndex(static_cast<int>(factory.GetDefaultItemType()));
    edKMDFolder->setText(factory.GetKMDFolder());

    // The chooser is looked up at the click, so one set by SetFolderChooser after construction is
    // used as well. An empty answer means the user cancelled, and the folder in the edit stays.
    connect(btnKMDFolder, &QPushButton::clicked, this, [this] {
        const QString chosen = fChooseFolder(this, Translate("Central KMD folder"), edKMDFolder->text());
        if (!chosen.isEmpty())
            edKMDFolder->setText(chosen);
    });
}

void TFileImportConfigPageForm::Save() {
    IFactory& factory = fInstance->GetFactory();
    factory.SetFileImportOptions(CheckedSet<TFileImportOption>(clbFileImportOptions));
    // A combo box without a selection has index -1. The lower bound turns that into 0, the first
    // item type, so that no negative number is cast to the enum.
    factory.SetDefaultItemType(TPlaylistItemType(std::max(0, cbDefaultItemType->currentIndex())));
    factory.SetKMDFolder(edKMDFolder->text());
}

void TFileImportConfigPageForm::SavePermanently() {
    IFactory& factory = fInstance->GetFactory();
    IConfiguration& config = *fInstance->GetConfig();
    WriteOnOffSet(config, cMainCategory, cSection, factory.GetFileImportOptions());
    // The type is stored by its key and not by its index, so the stored text does not depend on
    // the order of the enum.
    config.WriteString(cMainCategory, cSection, QStringLiteral("DefaultItemType"),
                       TEnum<TPlaylistItemType>::ToKey(factory.GetDefaultItemType()));
    // The folder goes to section "Options" and not to this page's own section, so code that reads
    // it back must look there.
    config.WriteString(cMainCategory, QStringLiteral("Options"), QStringLiteral("KMDFolder"),
                       factory.GetKMDFolder());
}
