#pragma once

#include "GUI/Controls/NumberField.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

// General settings of the instance: the default fade time, the end monitor's lead, the
// process priority, the recycle bin's size, the format of the custom text export and the
// central icon folder. A number that is no whole number of its field's range is refused on
// the page and nothing of the page is applied or stored.
class TSettingsConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TSettingsConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TSettingsConfigPageForm"))
public:
    // Asks for a folder, starting at the given one; empty when the user cancels.
    using TFolderChooser =
        std::function<QString(QWidget* iParent, const QString& iTitle, const QString& iStart)>;

    TSettingsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void Save() override;
    void SavePermanently() override;

    const TNumberField& GetFadeOutDurationField() const { return edFadeOutDuration; }
    const TNumberField& GetEndMonDurationField() const { return edEndMonDuration; }
    const TNumberField& GetRecycleBinSizeField() const { return edRecycleBinSize; }
    QComboBox* GetPriorityClassBox() const { return cbPriorityClass; }
    QLineEdit* GetCustomTextExportFormatEdit() const { return edCustomTextPlaylistExportFormat; }
    QLineEdit* GetIconFolderEdit() const { return edIconFolder; }
    void SetFolderChooser(TFolderChooser iChooser) { fChooseFolder = std::move(iChooser); }
    // The refusal the page shows, empty while there is none.
    QString GetErrorText() const;

private:
    // The field's number, or a refusal on the page (EAbort).
    int CheckedNumber(const TNumberField& iField);

    TNumberField edFadeOutDuration;
    TNumberField edEndMonDuration;
    QComboBox* cbPriorityClass;
    TNumberField edRecycleBinSize;
    QLineEdit* edCustomTextPlaylistExportFormat;
    QLineEdit* edIconFolder;
    QLabel* lblError;
    TFolderChooser fChooseFolder;
    // What the last Save took, for a run without a recycle bin to give it to.
    std::optional<int> fSavedRecycleBinSize;
};
