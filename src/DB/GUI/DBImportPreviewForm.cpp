#include "DB/GUI/DBImportPreviewForm.h"

#include "DB/GUI/DBItemEdits.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Routines/Translation.h"
#include "Playlist/Model/Playlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

const QString cPreferences = QStringLiteral("preferences");

} // namespace

TPreviewTextPlaylistTreeView::TPreviewTextPlaylistTreeView(QWidget* iOwner, IInstanceDataPtr iInstance)
    : TTextPlaylistTreeView(iOwner, QString(), std::move(iInstance)) {
    // The base chose its own columns before this class's were known.
    UseColumns(GetDefaultColumns());
    SetOptions({TTextPlaylistTreeViewOption::poSorting});
}

std::vector<TTextPlaylistTreeView::TColumn> TPreviewTextPlaylistTreeView::GetDefaultColumns() const {
    return {colID, colExternalID, colTitle, colArtist, colDuration, colFilename};
}

TDBImportPreviewForm::TDBImportPreviewForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                           IDBConnectionPtr iDatabase, IPlaylistPtr iPlaylistModified,
                                           IPlaylistPtr iPlaylistNew)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), fPlaylistModified(std::move(iPlaylistModified)),
      fPlaylistNew(std::move(iPlaylistNew)) {
    setWindowTitle(Translate("Import Preview"));
    resize(900, 560);
    fPreferencesSection = QStringLiteral("DBImportPreview %1").arg(fDatabase->GetUniqueID());
    auto* layout = new QVBoxLayout(this);
    tcPlaylist = new QTabBar(this);
    tcPlaylist->setObjectName(QStringLiteral("tcPlaylist"));
    tcPlaylist->setExpanding(false);
    tcPlaylist->addTab(Translate("Modified Items") +
                       QStringLiteral(" (%1)").arg(fPlaylistModified->GetCount()));
    tcPlaylist->addTab(Translate("Unidentified Items") +
                       QStringLiteral(" (%1)").arg(fPlaylistNew->GetCount()));
    layout->addWidget(tcPlaylist);
    fTreeView = new TPreviewTextPlaylistTreeView(this, fInstance);
    fTreeView->setObjectName(QStringLiteral("fTreeView"));
    layout->addWidget(fTreeView, 1);

    auto* choices = new QFormLayout;
    cbAddNew = new QCheckBox(Translate("Add unidentified item as new items to Library"), this);
    choices->addRow(cbAddNew);
    cbAddFolder = new QComboBox(this);
    cbAddFolder->setObjectName(QStringLiteral("cbAddFolder"));
    choices->addRow(Translate("Add to folder:"), cbAddFolder);
    cbAddType = new QComboBox(this);
    cbAddType->setObjectName(QStringLiteral("cbAddType"));
    choices->addRow(Translate("Set type:"), cbAddType);
    layout->addLayout(choices);
    AddOkCancelButtons(*layout, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    const int start = fPlaylistModified->GetCount() == 0 && fPlaylistNew->GetCount() > 0 ? 1 : 0;
    tcPlaylist->setCurrentIndex(start);
    ShowTab(start);
    connect(tcPlaylist, &QTabBar::currentChanged, this, [this](int iIndex) { ShowTab(iIndex); });

    const IConfigurationPtr config = fInstance->GetConfig();
    fFolders = fDatabase->GetFolders(true);
    FillFolderComboBox(
        fFolders, *cbAddFolder,
        config->ReadString(cPreferences, fPreferencesSection, QStringLiteral("AddFolder"), QString()));
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
        cbAddType->addItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)));
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    if (!TEnum<TPlaylistItemType>::FromKey(
            config->ReadString(cPreferences, fPreferencesSection, QStringLiteral("AddType"), QString()),
            type))
        type = TPlaylistItemType::pitUnknown;
    cbAddType->setCurrentIndex(int(type));
    cbAddNew->setChecked(
        config->ReadOnOff(cPreferences, fPreferencesSection, QStringLiteral("AddNew"), true));
    connect(cbAddNew, &QCheckBox::toggled, this, [this] { UpdateChoices(); });
    UpdateChoices();
}

TDBImportPreviewForm::~TDBImportPreviewForm() {
    try {
        const IConfigurationPtr config = fInstance->GetConfig();
        config->WriteOnOff(cPreferences, fPreferencesSection, QStringLiteral("AddNew"), GetAddNew());
        config->WriteString(cPreferences, fPreferencesSection, QStringLiteral("AddFolder"), GetAddFolder());
        config->WriteString(cPreferences, fPreferencesSection, QStringLiteral("AddType"),
                            TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType(GetAddType())));
    } catch (const std::exception&) {
        // Choices that cannot be written are the defaults next time; closing goes on.
    }
    FormDestroy();
}

void TDBImportPreviewForm::ShowTab(int iIndex) {
    fTreeView->SetList(iIndex == 1 ? fPlaylistNew : fPlaylistModified);
}

void TDBImportPreviewForm::UpdateChoices() {
    cbAddFolder->setEnabled(cbAddNew->isChecked());
    cbAddType->setEnabled(cbAddNew->isChecked());
}

bool TDBImportPreviewForm::GetAddNew() const {
    return cbAddNew->isChecked();
}

QString TDBImportPreviewForm::GetAddFolder() const {
    return cbAddFolder->currentData().toString();
}

int TDBImportPreviewForm::GetAddType() const {
    return std::max(0, cbAddType->currentIndex());
}
