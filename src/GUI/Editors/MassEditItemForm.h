#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Object/Types.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class IAutoCueEngine;
using IAutoCueEnginePtr = std::shared_ptr<IAutoCueEngine>;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IProgressIndicator;
using IProgressIndicatorPtr = std::shared_ptr<IProgressIndicator>;
class IUpdateObject;
using IUpdateObjectPtr = std::shared_ptr<IUpdateObject>;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TTextPlaylistTreeView;

// What the mass edit exports to.
enum class TMassEditExport { meeFileTag, meeKMD, meeDatabase };

// "Mass Edit": changes several playlist items at once. Every "Apply" writes one field into
// copies of all the items; re-reading and normalizing act on the copies too, and only OK
// copies them back into the items. The exports write the copies' metadata to the files,
// sidecars or databases item by item and report each result.
class TMassEditItemForm : public QDialog {
public:
    // iItems: the items to change, the objects themselves (a playlist's own), which keep
    // their place; iOwnerLock: the object whose update bracket covers them while OK writes
    // them (their playlist), or none.
    TMassEditItemForm(QWidget* iOwner, IInstanceDataPtr iInstance, std::vector<IPlaylistItemPtr> iItems,
                      IUpdateObjectPtr iOwnerLock, bool iAllowDatabaseImportExport);
    ~TMassEditItemForm() override;

    // The working copies.
    const IPlaylistPtr& GetPlaylist() const { return fPlaylist; }
    // Fills the fields from the copies: a field shows a value only when all share it.
    void LoadFields();
    // The values of the attribute of that name over the copies, sorted, without duplicates;
    // an item without it adds the empty value.
    QStringList AttributeValues(const QString& iName);

    void ApplyTitle();
    void ApplyArtist();
    void ApplyEndType();
    void ApplyType();
    void ApplyComment();
    void ApplyAttribute();
    void ApplyColor();
    void ApplyAmplification();
    // The swatch's colour as the colour dialog's OK sets it.
    void SetChosenColor(TColor iColor);
    void ResetColor();
    void RereadDatabase();
    void RereadKMD();
    void RereadFileTag();
    // After the confirmation: each copy exported, its result a message of the progress.
    void Export(TMassEditExport iKind, const IProgressIndicatorPtr& iProgress);
    void Normalize();
    // OK: every item takes over its copy.
    void OkClicked();

    TTextPlaylistTreeView* GetTreeView() const { return fTreeView; }

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QLineEdit* edEndType;
    QComboBox* cbItemType;
    QPlainTextEdit* memComment;
    QComboBox* cbAttributeName;
    QComboBox* cbAttributeValue;
    QFrame* shColor;
    QPushButton* btnResetColor;
    QLineEdit* edAmplification;
    QSpinBox* udAmplification;
    QPushButton* btnApplyTitle;
    QPushButton* btnApplyArtists;
    QPushButton* btnApplyEndType;
    QPushButton* btnApplyType;
    QPushButton* btnApplyComment;
    QPushButton* btnApplyAttribute;
    QPushButton* btnApplyColor;
    QPushButton* btnApplyAmplfication;
    QPushButton* btnRereadTag;
    QPushButton* btnRereadKMD;
    QPushButton* btnRereadDatabase;
    QPushButton* btnExportFileTag;
    QPushButton* btnExportKMD;
    QPushButton* btnExportDatabase;
    QPushButton* btnNormalize;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void AttributeNameChanged();
    void ForEachItem(const std::function<void(const IPlaylistItemPtr&)>& iAction);
    void Changed();
    void AskAndExport(TMassEditExport iKind);
    void ChooseColor();

    IInstanceDataPtr fInstance;
    IPlaylistPtr fPlaylist;
    std::vector<IPlaylistItemPtr> fOriginalItems;
    IUpdateObjectPtr fOwnerLock;
    bool fAllowDatabaseImportExport;
    TTextPlaylistTreeView* fTreeView;
    IAutoCueEnginePtr fAutoCueEngine;
    TColor fColor = ColorNone;
};
