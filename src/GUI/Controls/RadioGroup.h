#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

// A titled group of radio buttons, one item of which is chosen, by index.
class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(const QString& iTitle = QString(), QWidget* iParent = nullptr);

    void SetItems(const QStringList& iItems);
    int GetCount() const { return int(fButtons.size()); }
    // -1 when none is chosen.
    int GetItemIndex() const;
    // Outside the items: none is chosen.
    void SetItemIndex(int iIndex);

private:
    QButtonGroup* fGroup;
    std::vector<QRadioButton*> fButtons;
};
