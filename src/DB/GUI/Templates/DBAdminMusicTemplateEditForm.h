#pragma once

#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "DB/GUI/BaseDBForm.h"
#include "DB/Templates/DBMusicTemplate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <vector>

class QListWidget;
class QPushButton;
class QTabBar;
class QTabWidget;
class TEditDBMusicBlockConfigForm;
class TEditDBTransitionRuleListForm;

// The file name pattern of a schedule file style: "%Y-%M-%D" for a day, "-%h" more for an
// hour, "-%2B" more for a block. With iCurrent holding a name, the pattern takes its
// extension; an empty iCurrent takes "." and iDefaultExtension when a format is chosen
// (iDefaultExtension not empty).
QString MusicImportFilenameFormat(TPlaylistImportStyle iStyle, const QString& iCurrent,
                                  const QString& iDefaultExtension);
// iFilename with its extension replaced by iExtension (which starts with "."), or added.
QString ChangeFileExtension(const QString& iFilename, const QString& iExtension);

// "Edit Music Template": name and description, the sixteen blocks (worked on in copies that
// OK writes back), how an outside scheduler's files are read, and the transition rules,
// which are edited in the template itself.
class TDBAdminMusicTemplateEditForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminMusicTemplateEditForm, TBaseDBForm)
    ONDALIS_FORM_LINKS(TDBAdminMusicTemplateEditForm, LinkTo(&TDBAdminMusicTemplateEditForm::edName, "Name"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::edDescription, "Description"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::cbImportStyle, "ImportStyle"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::cbHourSplitMode, "HourSplitMode"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::edHourSplitParameter, "HourSplitParameter"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::cbBlockSplitMode, "BlockSplitMode"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::edBlockSplitParameter, "BlockSplitParameter"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::edSourceFolder, "SourceFolder"),
                       LinkTo(&TDBAdminMusicTemplateEditForm::edFilenameFormat, "FilenameFormat"))
public:
    TDBAdminMusicTemplateEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  IDBConnectionPtr iDatabase, bool iIsNew, IDBMusicTemplatePtr iTemplate);

    void OkClicked();
    // The working copy of block 1 to 16.
    const IDBMusicBlockConfigPtr& GetWorkingBlock(int iBlock) const {
        return fBlocks.at(std::size_t(iBlock - 1));
    }
    TEditDBMusicBlockConfigForm* GetBlockPage() const { return fBlockPage; }
    TEditDBTransitionRuleListForm* GetTransitionPage() const { return fTransitionPage; }
    // Appends an entry of the folder of the list line to the block shown.
    void AddFolderOfLine(int iLine);

    QTabWidget* pcPages;
    QLineEdit* edName;
    QPlainTextEdit* edDescription;
    QTabBar* tcBlocks;
    QComboBox* cbSource;
    QComboBox* cbMode;
    QListWidget* lbFolders;
    QComboBox* cbFileFormat;
    QComboBox* cbImportStyle;
    QComboBox* cbHourSplitMode;
    QLineEdit* edHourSplitParameter;
    QComboBox* cbBlockSplitMode;
    QLineEdit* edBlockSplitParameter;
    QLineEdit* edSourceFolder;
    QPushButton* btnSourceFolder;
    QLineEdit* edFilenameFormat;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ShowBlock(int iTab);
    void ApplyFileStyle(bool iUpdateFilename);
    void FileFormatChanged();
    QString SelectedDefaultExtension() const;

    IDBMusicTemplatePtr fTemplate;
    bool fIsNew;
    IStringsPtr fFolders;
    std::vector<IFileStorageClassPtr> fImporters;
    std::array<IDBMusicBlockConfigPtr, cMusicTemplateBlockCount> fBlocks;
    TEditDBMusicBlockConfigForm* fBlockPage;
    TEditDBTransitionRuleListForm* fTransitionPage;
    bool fFilling = false;
};
