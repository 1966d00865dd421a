#pragma once

#include <QLineEdit>

class QAction;

// An edit with a button on its right, which the item fields of the database dialogs use as
// their clear button, and an optional one on its left. A click in a read-only edit counts as
// a click on the field (the item fields open their picker then).
class TButtonedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TButtonedEdit(QWidget* iOwner = nullptr);

    QAction* RightButton() const { return fRightButton; }
    void SetRightButtonVisible(bool iValue);
    bool IsRightButtonVisible() const;

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* iEvent) override;

private:
    QAction* fRightButton;
};
