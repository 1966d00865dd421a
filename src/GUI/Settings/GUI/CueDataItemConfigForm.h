#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

#include <QTime>

class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

// The dialog of a cue data marker: its position as a time of day and milliseconds. A
// position that the dialog does not change is kept as it was, days and all.
class TBaseCueDataItemConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseCueDataItemConfigForm, TBaseConfigForm)
public:
    TBaseCueDataItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QTabWidget* GetPages() const { return pcMain; }
    QTimeEdit* GetPositionEdit() const { return dtpPosition; }
    // The milliseconds edit with its up-down; it shows at least three digits.
    QSpinBox* GetMillisecondsEdit() const { return udMilliseconds; }

protected:
    void DoLoad() override;
    void DoSave() override;

    QTabWidget* pcMain;
    QWidget* tsGeneral;

private:
    QTimeEdit* dtpPosition;
    QSpinBox* udMilliseconds;
    QTime fLoadedTime;
    int fLoadedMilliseconds = 0;
};

// The dialog of a track marker: the position, and the track's title, artist, file and
// database ID.
class TTrackCueDataItemConfigForm : public TBaseCueDataItemConfigForm {
    ONDALIS_CONFIG_FORM(TTrackCueDataItemConfigForm, TBaseCueDataItemConfigForm)
public:
    TTrackCueDataItemConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetTitleEdit() const { return edTitle; }
    QLineEdit* GetArtistEdit() const { return edArtist; }
    QLineEdit* GetFilenameEdit() const { return edFilename; }
    QLineEdit* GetDatabaseIDEdit() const { return edDatabaseID; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QLineEdit* edFilename;
    QLineEdit* edDatabaseID;
};
