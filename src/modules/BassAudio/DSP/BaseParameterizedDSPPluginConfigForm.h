#pragma once

#include "modules/BassAudio/DSP/BaseBassDSPPluginConfigForm.h"

#include <QLineEdit>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;

// An edit that keeps Return for itself, so that Return takes the typed value instead of
// pressing the dialog's default button.
class TReturnKeyEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<void()> OnReturn;
    std::function<void()> OnExit;

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
    void focusOutEvent(QFocusEvent* iEvent) override;
};

// The controls of one parameter; UnitLabel only for decibel parameters.
struct TParameterControlSet {
    QLabel* NameLabel = nullptr;
    QSlider* TrackBar = nullptr;
    TReturnKeyEdit* EditBox = nullptr;
    QLabel* UnitLabel = nullptr;
};

// The editor of every plug-in described by a parameter list: one row of slider and edit per
// parameter. Decibel sliders follow the fader law with +12 dB at the top.
class TBaseParameterizedDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    ONDALIS_CONFIG_FORM(TBaseParameterizedDSPPluginConfigForm, TBaseBassDSPPluginConfigForm)
public:
    TBaseParameterizedDSPPluginConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                          IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    const std::vector<TParameterControlSet>& GetParameterControls() const { return fParameterControls; }
    QPushButton* GetDefaultValuesButton() const { return btnDefaultValues; }

    void TrackBarChange(int iIndex);
    void EditExit(int iIndex);
    void btnDefaultValuesClick();

protected:
    void DoLoad() override;
    void DoCancel() override;

private:
    IParameterizedDSPPluginPtr GetParameterizedPlugin() const;
    void CreateParameterControls();
    void UpdateParameterControls(int iIndex);
    void UpdateAllParameterControls();
    // Clamps, keeps and hands the value to the plug-in, and shows it.
    void StoreParameter(int iIndex, double iValue);

    QWidget* pnlParameters;
    QWidget* pnlPresets;
    QPushButton* btnDefaultValues;
    TDSPParameterList fParameterList;
    TDSPParameterValues fCurrentParameters;
    TDSPParameterValues fOriginalParameters;
    std::vector<TParameterControlSet> fParameterControls;
    bool fUpdating = false;
    // After Cancel: an edit that loses the focus as the window closes must not undo the restore.
    bool fCancelled = false;
};
