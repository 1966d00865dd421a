#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Layout/LayoutPositionList.h"

#include <QWidget>

#include <memory>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class TControlPosition;

// Beside the free-layout main window in the designer mode: lists every positioned part,
// edits its bounds, z-order and detached flag by numbers or by dragging its handles on the
// main window, and saves, discards, exports or imports the layout. It works on the live
// parts, so what it shows is what the next start will show. It cannot be closed by itself:
// it goes with the main window.
class TLayoutDesignerForm final : public QWidget {
public:
    TLayoutDesignerForm(QWidget* iMainForm, const IInstanceDataPtr& iInstance);
    ~TLayoutDesignerForm() override;

    // A part the main window positioned; iControl is its container when it is detached.
    void AddControl(const QString& iSection, QWidget* iControl, int iZOrder, bool iOriginalDetached);
    // Stacks the parts by their z-orders, each part's handles above it.
    void ZOrderChanged();
    // With unsaved changes asks whether to save them: Yes saves and No drops them (true),
    // Cancel keeps the window open (false). True at once without changes.
    bool SaveConfirmation();
    // Writes every part into "layout.ini"; nothing is left to save.
    void SaveLayout();
    // What the buttons do once their question is answered or their file chosen.
    void DiscardLayout();
    void EraseLayout();
    // Raises when the file cannot be written or read.
    void ExportLayout(const QString& iFilename);
    void ImportLayout(const QString& iFilename);

    const TLayoutPositionList& GetPositions() const { return fPositions; }
    TControlPosition* GetControlPosition(int iIndex) const {
        return fControlPositions.at(std::size_t(iIndex)).get();
    }
    bool GetChanged() const { return fPositions.GetChanged(); }
    void Select(int iIndex);
    int GetSelected() const;

    QListWidget* ObjectList() const { return fObjects; }
    QSpinBox* LeftEdit() const { return fLeft; }
    QSpinBox* TopEdit() const { return fTop; }
    QSpinBox* WidthEdit() const { return fWidth; }
    QSpinBox* HeightEdit() const { return fHeight; }
    QSpinBox* ZOrderEdit() const { return fZOrder; }
    QCheckBox* DetachBox() const { return fDetach; }
    QCheckBox* MouseResizingBox() const { return fMouseResizing; }

protected:
    void closeEvent(QCloseEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void PositionSelected();
    void RefreshFields();
    void ApplyBounds();
    void ApplyZOrder();
    void ApplyDetached();
    void ShowHandles(bool iVisible);
    void AfterRead();
    void AskSave();
    void AskDiscard();
    void AskAutomaticLayout();
    void ChooseExport();
    void ChooseImport();

    IInstanceDataPtr fInstance;
    QWidget* fMainForm;
    TLayoutPositionList fPositions;
    // In the order of fPositions.
    std::vector<std::unique_ptr<TControlPosition>> fControlPositions;
    bool fFirstShow = true;
    // Set while the fields show a selection, so that they do not apply it back.
    bool fRefreshing = false;

    QListWidget* fObjects = nullptr;
    QSpinBox* fLeft = nullptr;
    QSpinBox* fTop = nullptr;
    QSpinBox* fWidth = nullptr;
    QSpinBox* fHeight = nullptr;
    QSpinBox* fZOrder = nullptr;
    QCheckBox* fDetach = nullptr;
    QCheckBox* fMouseResizing = nullptr;
};
