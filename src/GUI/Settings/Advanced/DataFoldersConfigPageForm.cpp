/*
 * Shows the instance's root data folder and its config folder in read-only fields, each beside a
 * button that opens the folder. The constructor builds both groups with one local lambda, which
 * also fills the edit and button members. A click runs Explore, which turns the path into a local
 * file URL and passes it to fOpenFolder. That callable uses QDesktopServices unless
 * SetFolderOpener has replaced it, and it is looked up at click time, so a replacement works for
 * existing buttons too.
 */
#include "GUI/Settings/Advanced/DataFoldersConfigPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"

#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QString TDataFoldersConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Advanced"), QStringLiteral("Data Folders")});
}

TDataFoldersConfigPageForm::TDataFoldersConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                       bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime),
      fOpenFolder([](const QUrl& iFolder) { return QDesktopServices::openUrl(iFolder); }) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* note = new QLabel(
        Translate(
            "The software stores its data and configuration files in two folders whose locations depend on "
            "the way you installed the software. The folder locations are determined automatically and are "
            "displayed here for reference only. We recommend that you do not open or edit data or "
            "configuration files unless you are an advanced user."),
        pnlMain);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Must end with a separator, because "config" is appended directly: "/data/" gives
    // "/data/config/".
    const QString root = fInstance->GetRootFolder();
    const auto addGroup = [&](const QString& iCaption, const QString& iText, const char* iEdit,
                              const QString& iFolder, QLineEdit*& oEdit, QPushButton*& oButton) {
        auto* group = new QGroupBox(iCaption, pnlMain);
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(new QLabel(iText, group));
        auto* line = new QHBoxLayout();
        // Only the displayed text gets native separators; Explore receives the path as the
        // instance gave it.
        oEdit = new QLineEdit(QDir::toNativeSeparators(iFolder), group);
        oEdit->setObjectName(QString::fromLatin1(iEdit));
        oEdit->setReadOnly(true);
        oButton = new QPushButton(Translate("Explore Folder..."), group);
        line->addWidget(oEdit, 1);
        line->addWidget(oButton);
        inner->addLayout(line);
        layout->addWidget(group);
    };
    addGroup(Translate("Root Data Folder"), Translate("This folder contains all other data folders."),
             "edRootFolder", root, edRootFolder, btnExploreRoot);
    addGroup(Translate("Config Folder"),
             Translate("This folder contains all the configuration files (*.ini)."), "edConfigFolder",
             root + QStringLiteral("config") + QLatin1Char('/'), edConfigFolder, btnExploreConfig);
    layout->addStretch(1);

    // Connected after addGroup has assigned the buttons. The root is captured by value because the
    // local is gone when a click arrives.
    connect(btnExploreRoot, &QPushButton::clicked, this, [this, root] { Explore(root); });
    connect(btnExploreConfig, &QPushButton::clicked, this,
            [this, root] { Explore(root + QStringLiteral("config")); });
}

void TDataFoldersConfigPageForm::Explore(const QString& iFolder) {
    fOpenFolder(QUrl::fromLocalFile(iFolder));
}
