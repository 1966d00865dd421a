#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QListWidget>

#include <functional>

// The check list of a set's members, row n for the member of ordinal n: what the user ticks
// or clears is reported as the new set; showing a set reports nothing.
class TOptionCheckList : public QListWidget {
public:
    TOptionCheckList(const QStringList& iCaptions, QWidget* iParent);

    void SetOnChange(std::function<void(TSetBits)> iOnChange) { fOnChange = std::move(iOnChange); }
    void Show(TSetBits iChecked);
    TSetBits Checked() const;

private:
    std::function<void(TSetBits)> fOnChange;
    bool fShowing = false;
};
