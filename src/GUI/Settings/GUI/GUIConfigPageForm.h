#pragma once

#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

// The main window's settings: the monitor it opens on, the language of the texts, the pace
// of the progress bars, the clock's format and the window's switches. The main window reads
// them when it is next made.
class TGUIConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TGUIConfigPageForm, TBaseConfigPageForm, ClassIDAttribute("TGUIConfigPageForm"))
public:
    TGUIConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;

    QComboBox* GetMonitorBox() const { return cbMonitor; }
    QComboBox* GetLocaleBox() const { return cbLocale; }
    QSpinBox* GetUpdateIntervalEdit() const { return seUpdateInterval; }
    QLineEdit* GetClockFormatEdit() const { return edClockFormat; }
    QListWidget* GetOptionsList() const { return clbOptions; }

private:
    QComboBox* cbMonitor;
    QComboBox* cbLocale;
    QSpinBox* seUpdateInterval;
    QLineEdit* edClockFormat;
    QListWidget* clbOptions;
};
