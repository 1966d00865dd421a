#pragma once

#include "DB/GUI/BaseDBForm.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"

#include "Classes/Object/FactoryClass.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class TButtonedEdit;
class TColorBox;

// "Advertising Settings": the station's breaks (name, source, opener, closer, container) and
// the four import sources of outside traffic systems, edited on a copy until "Apply" or "OK"
// writes the station's "AdvertisingConfig". Only an administrator can change or save.
class TDBAdvertisingSettingsForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdvertisingSettingsForm, TBaseDBForm)
public:
    TDBAdvertisingSettingsForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                               IDBConnectionPtr iDatabase);
    ~TDBAdvertisingSettingsForm() override;

    const TDBAdvertisingConfig& GetConfig() const { return *fConfig; }
    // Writes the configuration; raises what the database raises. Does nothing below ulAdmin.
    void Apply();
    // The opener or closer of the focused block from the select-item dialog.
    void SelectOpener();
    void SelectCloser();

    QTabWidget* pcPages;
    QSpinBox* udBlockCount;
    QListWidget* lbBlocks;
    QLineEdit* edName;
    QComboBox* cbSource;
    TButtonedEdit* edOpener;
    TButtonedEdit* edCloser;
    QCheckBox* cbAlwaysContainer;
    QLineEdit* edContainerTitle;
    QLineEdit* edContainerArtist;
    QComboBox* cbContainerType;
    TColorBox* cbContainerColor;
    QLineEdit* edAliasNumber;
    QTabBar* tcImportSources;
    QComboBox* cbFileFormat;
    QComboBox* cbFileStyle;
    QCheckBox* cbRegionalized;
    QComboBox* cbHourSplitMode;
    QLineEdit* edHourSplitParameter;
    QComboBox* cbBlockSplitMode;
    QLineEdit* edBlockSplitParameter;
    QLineEdit* edSourceFolder;
    QPushButton* btnSourceFolder;
    QLineEdit* edFilenameFormat;
    // Shown when the stored settings cannot be read.
    QLabel* lblWarning;
    QPushButton* btnOk;
    QPushButton* btnApply;
    QPushButton* btnCancel;

protected:
    void FormCreate() override;

private:
    bool IsAdmin() const;
    int FocusedBlock() const;
    QString BlockRowText(int iBlock) const;
    void BlockCountChanged();
    void BlockFocusChanged();
    void StoreBlock();
    void UpdateTitleHint();
    void ShowImportSource();
    void StoreImportSource();
    void UpdateEnabling();
    void RepaintBlocks();
    void SelectItem(bool iOpener);
    void ClearItem(bool iOpener);

    std::unique_ptr<TDBAdvertisingConfig> fConfig;
    std::vector<IFactoryClassPtr> fFileFormats;
    bool fDontUpdate = false;
};
