#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

// The nine drag handles of one part of the free layout in the designer: the corners and
// the middle of each edge resize it, the centre one moves it. They lie on the main window
// above the part; a detached part (a window of its own) has none.
class TControlPosition final : public QObject {
public:
    static constexpr int cNodeCount = 9;

    // iParent: the main window, on which the handles are made.
    TControlPosition(QWidget* iControl, QWidget* iParent, bool iOriginalDetached);
    ~TControlPosition() override;

    QWidget* GetControl() const { return fControl; }
    // None for a detached part.
    QWidget* GetResizeNode(int iIndex) const;
    // The handles follow the part's bounds.
    void PositionNodes();
    void SetVisible(bool iVisible);
    // Red handles for the selected part, black for the others.
    void SetActive(bool iActive);

    std::function<void()> OnResize;
    std::function<void()> OnSelect;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void Drag(int iNode, const QPoint& iGlobal);

    QPointer<QWidget> fControl;
    QPointer<QWidget> fParent;
    std::array<QPointer<QWidget>, cNodeCount> fNodes{};
    bool fNodePositioning = false;
    QPoint fOldPos;
};
