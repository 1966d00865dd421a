#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Editors/CueButton.h"
#include "GUI/Waveform/CueMarkerDragSource.h"

#include <QAbstractScrollArea>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class TPngImageList;
class TVCLMessageQueue;

// The cue position markers of an item, one row per position type with its colour, caption
// and position, and buttons that step, set, clear, search and test the marker. It changes
// the item's cue positions itself and leaves the play position and playback to its owner.
// A row dragged onto a waveform carries its position type there.
class TCueMarkerTreeView : public QAbstractScrollArea, public ICueMarkerDragSource {
public:
    static constexpr int cRowHeight = 36;

    // iFilter: the position types whose rows are shown.
    TCueMarkerTreeView(QWidget* iOwner, IInstanceDataPtr iInstance, TCuePositionTypes iFilter);
    ~TCueMarkerTreeView() override;

    const IPlaylistItemPtr& GetItem() const { return fItem; }
    void SetItem(const IPlaylistItemPtr& iItem);
    TCuePositionTypes GetFilter() const { return fFilter; }

    // Focuses the row of the type and scrolls it into view; a type whose row is not shown
    // leaves the focus where it is.
    void SelectPositionType(TCuePositionType iPositionType);
    // The type of the focused row; false when no row has the focus.
    bool GetSelectedPositionType(TCuePositionType& oType) override;
    // Performs a button on the focused row; nothing without one or without an item.
    void ExecuteButton(TCueButtonType iButton, Qt::KeyboardModifiers iModifiers);

    TCueButton* GetButton(TCuePositionType iPositionType, TCueButtonType iButtonType) const;
    // Where the row of the type stands in the viewport; empty while it is not shown.
    QRect RowRect(TCuePositionType iPositionType) const;
    // The text of the position column: empty while the position is not set.
    QString PositionText(TCuePositionType iPositionType) const;

    // The current play position, which SET takes.
    std::function<double()> OnGetPosition;
    std::function<void(double)> OnSetPosition;
    // A marker was stepped to this position.
    std::function<void(double)> OnCueModeOn;
    // A loop marker is being tested.
    std::function<void()> OnSetLoopMode;
    std::function<void(double)> OnPlayFromPosition;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void scrollContentsBy(int iDx, int iDy) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void wheelEvent(QWheelEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void UpdateButtons();
    void LayoutRows();
    void UpdateScrollRange();
    std::optional<TCuePositionType> RowAt(int iY) const;
    void FocusRow(TCuePositionType iType);
    void StepPosition(TCuePositionType iType, double iDirection, Qt::KeyboardModifiers iModifiers);
    void TestPosition(TCuePositionType iType);
    void EditPosition(TCuePositionType iType);
    void ButtonPressed(TCueButton& iButton);
    void ButtonClicked(TCueButton& iButton);

    IInstanceDataPtr fInstance;
    std::unique_ptr<TVCLMessageQueue> fMessageQueue;
    IPlaylistItemPtr fItem;
    std::array<std::array<TCueButton*, EnumCount<TCueButtonType>()>, cCuePositionTypeCount> fButtons{};
    bool fHasAutoCueEngine = false;
    Qt::KeyboardModifiers fMouseShiftState;
    TCuePositionTypes fFilter;
    TPngImageList* fButtonImages = nullptr;
    // The rows shown, in type order.
    std::vector<TCuePositionType> fRows;
    std::optional<TCuePositionType> fFocused;
    QPoint fDragStart;
    bool fDragPossible = false;
    bool fSetTakenOnPress = false;
};
