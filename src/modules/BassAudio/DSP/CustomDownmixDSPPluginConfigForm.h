#pragma once

#include "modules/BassAudio/DSP/BaseBassDSPPluginConfigForm.h"

class QTableWidget;

// The grid of a custom downmix: row r is output channel r + 1, column j input channel j. The
// operator focuses a row and clicks a column's header to switch that cell.
class TCustomDownmixDSPPluginConfigForm : public TBaseBassDSPPluginConfigForm {
    ONDALIS_CONFIG_FORM(TCustomDownmixDSPPluginConfigForm, TBaseBassDSPPluginConfigForm,
                        PNGImageAttribute("nuvola__16x16__actions__ok"))
public:
    TCustomDownmixDSPPluginConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                      IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QTableWidget* GetMatrixView() const { return vstMatrix; }
    // iColumn counts the fixed row-number column as 0.
    void vstMatrixColumnClick(int iColumn);

protected:
    void DoLoad() override;
    void DoCancel() override;

private:
    // Shows row iRow of fCurrentMatrix: its number and a tick in every mixed cell.
    void UpdateRow(int iRow);

    QTableWidget* vstMatrix;
    TDownmixMatrix fCurrentMatrix{};
    TDownmixMatrix fOriginalMatrix{};
};
