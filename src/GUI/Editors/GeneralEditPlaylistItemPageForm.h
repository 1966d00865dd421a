#pragma once

#include "Classes/Object/Types.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The first tab of the item properties: title, artist, type, comment, ending, duration,
// colour, icon and the IDs of the item. Title and artist go into the item as they are
// typed, so that the dialog's caption follows; the rest is written on saving.
class TGeneralEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TGeneralEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm, ClassIDAttribute("General"),
                 ClassDescriptionAttribute("General"), ClassPriorityAttribute(0))
public:
    TGeneralEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TGeneralEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;
    void ItemChange(int iDetails) override;

    // The chosen picture file, as the icon dialog's OK gives it: embedded into the item
    // with iEmbed (Shift held), else referred to by name.
    void SelectIconFile(const QString& iFile, bool iEmbed);
    void ClearIcon();
    // The panel's colour; ColorNone while it shows "(not set)".
    TColor GetPanelColor() const { return fColor; }
    void SetPanelColor(TColor iColor);
    // Leaving the duration field: its text rewritten as "hh:nn:ss".
    void DurationEditingFinished();

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QComboBox* cbItemType;
    QPlainTextEdit* memComment;
    QLineEdit* edEndType;
    QLineEdit* edDuration;
    QLabel* pnlColor;
    QPushButton* btnColorSelect;
    QPushButton* btnColorClear;
    QLabel* pnlIcon;
    QPushButton* btnIconSelect;
    QPushButton* btnIconClear;
    QLineEdit* edDatabaseID;
    QLineEdit* edExternalID;

protected:
    void FormCreate() override;
    void DoLoadItem() override;
    void DoSaveItem() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void ShowIcon();
    void SelectColor();
    void SelectIcon();

    QString fOriginalDurationText;
    QString fIconFolder;
    Qt::KeyboardModifiers fLastShiftState;
    TColor fColor = ColorNone;
    bool fLoading = false;
};
