#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <QDialog>

#include <memory>

class IEventListItem;
using IEventListItemPtr = std::shared_ptr<IEventListItem>;
class IActionList;
using IActionListPtr = std::shared_ptr<IActionList>;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TEditActionListForm;

// The editor of one scheduled event: its description, the date and time patterns it runs
// at, its expiry, the modes it runs in and its actions. The patterns are offered in simple
// forms (each day, some weekdays, one date; each hour, one time) and stored events show in
// the simplest form that expresses them; the "user defined" edits always hold the patterns
// that OK stores. OK writes the event in one change; Cancel leaves it as it was, actions
// included, since they are edited as a copy.
class TEditEventForm : public QDialog {
public:
    TEditEventForm(QWidget* iOwner, IInstanceDataPtr iInstance);
    ~TEditEventForm() override;

    const IEventListItemPtr& GetItem() const { return fItem; }
    // Loads the dialog from the event; a stored pattern the range parser refuses raises.
    void SetItem(const IEventListItemPtr& iValue);

    void OkClicked();
    void UpdateDateControls();
    void UpdateTimeControls();

    QLineEdit* edDescription;
    QRadioButton* rbEachDay;
    QRadioButton* rbWeekdays;
    QCheckBox* cbWeekday[7];
    QRadioButton* rbSingleDate;
    QDateEdit* dtpDate;
    QRadioButton* rbCustomDate;
    QLineEdit* edDay;
    QLineEdit* edMonth;
    QLineEdit* edWeekday;
    QRadioButton* rbEachHour;
    QLineEdit* edEachMinute;
    QLineEdit* edEachSecond;
    QRadioButton* rbSingleTime;
    QTimeEdit* dtpTime;
    QRadioButton* rbCustomTime;
    QLineEdit* edHour;
    QLineEdit* edMinute;
    QLineEdit* edSecond;
    QCheckBox* cbExpires;
    QDateEdit* dtpExpireDate;
    QTimeEdit* dtpExpireTime;
    QCheckBox* cbRunInAutomation;
    QCheckBox* cbRunInAssist;
    QGroupBox* gbActions;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    TEditActionListForm* GetActionForm() const { return fActionForm; }
    // The copy of the event's actions that the dialog edits.
    const IActionListPtr& GetEditedActions() const { return fActions; }

private:
    void UpdateExpiryControls();

    IInstanceDataPtr fInstance;
    IEventListItemPtr fItem;
    IActionListPtr fActions;
    TEditActionListForm* fActionForm;
    // Filling controls from one another must not start the next update.
    bool fUpdating = false;
};
