#pragma once

#include "Classes/Routines/TextRoutines.h"
#include "DB/GUI/Templates/EditDBTemplateData.h"
#include "DB/Templates/DBTemplateItem.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class TButtonedEdit;

// "Edit Template Item": what every kind of hour template position shares (timing, fixed time,
// planned length, opener and closer, options) and the week grid of the hours in which the
// position is used. The dialog data is the editor's TEditDBTemplateData; the position itself
// is written only on OK.
class TBaseDBTemplateItemConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseDBTemplateItemConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IDBTemplateItem>())
public:
    TBaseDBTemplateItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                  IInterfacePtr iObject);

    // A click into the restriction grid: a day cell toggles; the hour column switches the
    // hour on all seven days (all off when it was on all seven, else all on), or with Shift
    // keeps that hour only.
    void RestrictionCellClicked(int iRow, int iColumn, Qt::KeyboardModifiers iModifiers);
    // A click on a header: a day switches all its 24 hours, the hour column all 168 cells
    // (off when all were on, else on).
    void RestrictionHeaderClicked(int iColumn);
    const TWeekHourGrid& GetRestrictionHours() const { return fRestrictionHours; }

    QTabWidget* pcPages;
    QWidget* tsGeneral;
    QWidget* tsSettings;
    QWidget* tsRestrictions;
    QGroupBox* gbTiming;
    QComboBox* cbTiming;
    QTimeEdit* dtFixTime;
    QCheckBox* cbBeforeTopOfHour;
    QLineEdit* edTimeFrame;
    QGroupBox* gbDuration;
    QTimeEdit* dtDuration;
    QTimeEdit* dtExtraDuration;
    QCheckBox* cbInfinite;
    QGroupBox* gbOpenerCloser;
    TButtonedEdit* edOpener;
    TButtonedEdit* edCloser;
    QListWidget* clbOptions;
    QTableWidget* sgRestrictions;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
    // Places a family's group on the tab "General", below those already there.
    void AddToGeneralPage(QWidget* iGroup);

    TEditDBTemplateData* fEditData;
    IDBConnectionPtr fDatabase;
    QString fOpenerID;
    QString fCloserID;
    TWeekHourGrid fRestrictionHours{};

private:
    void TimingChanged();
    void InfiniteClicked();
    void PaintRestrictions();
};

// A time of day from seconds, as the dialogs edit lengths: whole days drop off.
QTime SecondsToTimeOfDay(double iSeconds);
