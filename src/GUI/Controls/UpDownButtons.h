#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// A pair of arrow buttons beside an edit that are not tied to its value: each press only
// tells its owner, which decides what the step does.
class TUpDownButtons : public QWidget {
public:
    explicit TUpDownButtons(QWidget* iParent = nullptr);

    // What a press of the arrows does, as the owner sets it.
    std::function<void()> OnUp;
    std::function<void()> OnDown;

    void ClickUp();
    void ClickDown();
    QToolButton* GetUpButton() const { return fUp; }
    QToolButton* GetDownButton() const { return fDown; }

private:
    QToolButton* fUp;
    QToolButton* fDown;
};
