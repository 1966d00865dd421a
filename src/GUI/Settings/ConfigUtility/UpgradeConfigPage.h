#pragma once

#include "Classes/Config/SpecialFolders.h"
#include "Classes/Instance/InstanceDataPtr.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// The page of the configuration utility that imports the configuration of another
// installation (as a rule an older version with a data folder of its own) into the
// instance's root folder. It copies files only; they take effect at the next start.
//
// The installations are looked for in the folder "VELMAR CORAVEL" of the common application
// data folder, which is /var/lib (GetCommonAppDataFolder) unless the page is given another.
class TUpgradeConfigPage : public QWidget {
    Q_OBJECT
public:
    // The desktop's folder browser: the chosen folder, empty when cancelled.
    using TFolderChooser =
        std::function<QString(QWidget* iOwner, const QString& iTitle, const QString& iStart)>;

    TUpgradeConfigPage(QWidget* iParent, const IInstanceDataPtr& iInstance,
                       QString iCommonDataFolder = GetCommonAppDataFolder());

    // The host calls it whenever it shows the page; the first call fills the version list.
    void PageShown();
    // Runs the import of the source field's folder, as "Import configuration" does.
    void Import();

    QTreeWidget* GetVersionList() const { return lvVersions; }
    QLineEdit* GetSourceEdit() const { return edSource; }
    QPushButton* GetBrowseButton() const { return btnBrowse; }
    QPushButton* GetImportButton() const { return btnImport; }
    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }

Q_SIGNALS:
    // Every file was copied or skipped: the host ends the run without saving its settings,
    // which would overwrite what was imported.
    void Imported();

private:
    void FillVersions();
    void Browse();

    IInstanceDataPtr fInstance;
    QString fCommonDataFolder;
    TFolderChooser fChooseFolder;
    bool fVersionsFilled = false;

    QTreeWidget* lvVersions;
    QLineEdit* edSource;
    QPushButton* btnBrowse;
    QPushButton* btnImport;
};
