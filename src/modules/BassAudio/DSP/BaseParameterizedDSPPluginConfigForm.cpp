/*
 * Builds an editor from a plug-in's parameter list, with list, values and rows all sharing one
 * index. DoLoad reads the list and the values, keeps a second set of values for Cancel and makes
 * the rows. Slider moves, typed texts and the defaults go to the plug-in at once, not when the
 * form closes. The controls are then set from the value that was kept, and fUpdating tells such
 * slider moves from those of the user. DoCancel hands the loaded values back and blocks further
 * edits.
 */
#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The gain at the top of a decibel slider.
constexpr float cTopGain = 12;
// The number of slider steps: a linear range of 0 to 100 moves in steps of 0.1.
constexpr int cSliderMax = 1000;

// Both types hold their value in decibels here, so both use the fader law and show the unit.
bool IsDecibel(TDSPParameterType iType) {
    return iType == TDSPParameterType::ptDB || iType == TDSPParameterType::ptDBAsLinear;
}

} // namespace

void TReturnKeyEdit::keyPressEvent(QKeyEvent* iEvent) {
    if (iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter) {
        if (OnReturn)
            OnReturn();
        // The key is not handed on to QLineEdit, so its returnPressed signal stays silent;
        // OnReturn is the way to learn of the key.
        iEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(iEvent);
}

void TReturnKeyEdit::focusOutEvent(QFocusEvent* iEvent) {
    // The base goes first, so the edit has finished its own focus handling before OnExit rewrites
    // the text.
    QLineEdit::focusOutEvent(iEvent);
    if (OnExit)
        OnExit();
}

TBaseParameterizedDSPPluginConfigForm::TBaseParameterizedDSPPluginConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    pnlParameters = new QWidget(tsSettings);
    pnlParameters->setObjectName(QStringLiteral("pnlParameters"));
    GetSettingsLayout()->addWidget(pnlParameters, 1);
    pnlPresets = new QWidget(tsSettings);
    pnlPresets->setObjectName(QStringLiteral("pnlPresets"));
    pnlPresets->setFixedHeight(33);
    auto* presets = new QHBoxLayout(pnlPresets);
    presets->setContentsMargins(0, 0, 0, 0);
    presets->addStretch(1);
    btnDefaultValues = new QPushButton(Translate("Load Defaults"), pnlPresets);
    btnDefaultValues->setObjectName(QStringLiteral("btnDefaultValues"));
    btnDefaultValues->setFixedWidth(152);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then load
    // the defaults by accident.
    btnDefaultValues->setAutoDefault(false);
    presets->addWidget(btnDefaultValues);
    GetSettingsLayout()->addWidget(pnlPresets);
    connect(btnDefaultValues, &QPushButton::clicked, this, [this] { btnDefaultValuesClick(); });
}

int TBaseParameterizedDSPPluginConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    // An empty pointer gives 0 as well, since the cast of null is null.
    return std::dynamic_pointer_cast<IParameterizedDSPPlugin>(iObject) ? 2 : 0;
}

IParameterizedDSPPluginPtr TBaseParameterizedDSPPluginConfigForm::GetParameterizedPlugin() const {
    return std::dynamic_pointer_cast<IParameterizedDSPPlugin>(fObject);
}

void TBaseParameterizedDSPPluginConfigForm::DoLoad() {
    TBaseBassDSPPluginConfigForm::DoLoad();
    const IParameterizedDSPPluginPtr plugin = GetParameterizedPlugin();
    if (!plugin)
        return;
    fParameterList = plugin->GetParameterList();
    fCurrentParameters = plugin->GetAllParameters();
    // Stays as loaded until the next DoLoad, while fCurrentParameters follows the edits.
    fOriginalParameters = plugin->GetAllParameters();
    CreateParameterControls();
    UpdateAllParameterControls();
}

void TBaseParameterizedDSPPluginConfigForm::CreateParameterControls() {
    // A repeated load must not leave the old rows on the panel. UnitLabel may be null, which
    // delete accepts.
    for (const TParameterControlSet& row : fParameterControls) {
        delete row.NameLabel;
        delete row.TrackBar;
        delete row.EditBox;
        delete row.UnitLabel;
    }
    fParameterControls.clear();
    // Wide enough for the longest value of the font in use ("-200.000"), 50 pixels at least.
    const int editWidth =
        std::max(50, pnlParameters->fontMetrics().horizontalAdvance(QStringLiteral("-200.000")) + 12);
    for (int i = 0; i < int(fParameterList.size()); ++i) {
        const TDSPParameter& parameter = fParameterList[std::size_t(i)];
        // Rows stand 33 pixels apart below a margin of 16, so the row of index 2 starts at 82.
        const int y = 16 + 33 * i;
        TParameterControlSet row;
        row.NameLabel = new QLabel(parameter.Description + QLatin1Char(':'), pnlParameters);
        row.NameLabel->move(8, y + 6);
        row.TrackBar = new QSlider(Qt::Horizontal, pnlParameters);
        row.TrackBar->setGeometry(116, y, 250, 25);
        row.TrackBar->setRange(0, cSliderMax);
        // Captures the index and not the row, because the local row ends with this pass of the
        // loop.
        connect(row.TrackBar, &QSlider::valueChanged, this, [this, i] { TrackBarChange(i); });
        row.EditBox = new TReturnKeyEdit(pnlParameters);
        row.EditBox->setGeometry(366, y + 3, editWidth, 25);
        row.EditBox->OnExit = [this, i] { EditExit(i); };
        // Return and the loss of the focus take the typed text in the same way.
        row.EditBox->OnReturn = row.EditBox->OnExit;
        if (IsDecibel(parameter.ParamType)) {
            row.UnitLabel = new QLabel(QStringLiteral("dB"), pnlParameters);
            row.UnitLabel->move(366 + editWidth + 8, y + 6);
        }
        // Widgets added to a parent that is already visible stay hidden until they are shown,
        // which matters when a load repeats.
        for (QWidget* control : std::initializer_list<QWidget*>{row.NameLabel, row.TrackBar, row.EditBox})
            control->show();
        if (row.UnitLabel)
            row.UnitLabel->show();
        fParameterControls.push_back(row);
    }
    // The rows are placed by hand and no layout measures them, so the panel has to state its size:
    // 5 rows need 16 + 165 = 181 pixels of height.
    pnlParameters->setMinimumSize(
        366 + editWidth + 8 + pnlParameters->fontMetrics().horizontalAdvance(QStringLiteral("dB")) + 8,
        16 + 33 * int(fParameterList.size()));
}

void TBaseParameterizedDSPPluginConfigForm::UpdateParameterControls(int iIndex) {
    const TDSPParameter& parameter = fParameterList[std::size_t(iIndex)];
    const TParameterControlSet& row = fParameterControls[std::size_t(iIndex)];
    const double value = fCurrentParameters[std::size_t(iIndex)];
    // Stays 0 for a linear parameter with an empty range, which would otherwise divide by zero.
    int position = 0;
    if (IsDecibel(parameter.ParamType)) {
        position = int(std::lround(DBToScale(float(value), cTopGain) * cSliderMax));
    } else if (parameter.MaxValue > parameter.MinValue) {
        position = int(cSliderMax * (value - parameter.MinValue) / (parameter.MaxValue - parameter.MinValue));
    }
    // setValue calls TrackBarChange before it returns. Without the flag, 33.337 typed in a range
    // of 0 to 100 would put the slider at 333, and that step would be stored back as 33.3.
    fUpdating = true;
    row.TrackBar->setValue(std::clamp(position, 0, cSliderMax));
    row.EditBox->setText(FloatToStr3Dot(value));
    fUpdating = false;
}

void TBaseParameterizedDSPPluginConfigForm::UpdateAllParameterControls() {
    for (int i = 0; i < int(fParameterControls.size()); ++i)
        UpdateParameterControls(i);
}

void TBaseParameterizedDSPPluginConfigForm::StoreParameter(int iIndex, double iValue) {
    const TDSPParameter& parameter = fParameterList[std::size_t(iIndex)];
    // std::clamp requires an upper bound that is not below the lower one; if MaxValue is the
    // smaller, the value becomes MinValue.
    const double value =
        std::clamp(iValue, parameter.MinValue, std::max(parameter.MinValue, parameter.MaxValue));
    fCurrentParameters[std::size_t(iIndex)] = value;
    if (const IParameterizedDSPPluginPtr plugin = GetParameterizedPlugin())
        plugin->SetParameter(iIndex, value);
    // Shows what was really kept: 150 typed in a range of 0 to 100 turns into 100.
    UpdateParameterControls(iIndex);
}

void TBaseParameterizedDSPPluginConfigForm::TrackBarChange(int iIndex) {
    if (fUpdating || fCancelled || iIndex < 0 || iIndex >= int(fParameterControls.size()))
        return;
    const TDSPParameter& parameter = fParameterList[std::size_t(iIndex)];
    const double scale = double(fParameterControls[std::size_t(iIndex)].TrackBar->value()) / cSliderMax;
    // The reverse of UpdateParameterControls: step 250 in a range of -50 to 50 gives -50 + 0.25 *
    // 100 = -25.
    StoreParameter(iIndex, IsDecibel(parameter.ParamType)
                               ? double(ScaleToDB(float(scale), cTopGain))
                               : parameter.MinValue + scale * (parameter.MaxValue - parameter.MinValue));
}

void TBaseParameterizedDSPPluginConfigForm::EditExit(int iIndex) {
    if (fCancelled || iIndex < 0 || iIndex >= int(fParameterControls.size()))
        return;
    // A text that is no number falls back to the current value, which then replaces the text in
    // the edit.
    StoreParameter(iIndex, StrToFloatAnySeparatorDef(fParameterControls[std::size_t(iIndex)].EditBox->text(),
                                                     fCurrentParameters[std::size_t(iIndex)]));
}

void TBaseParameterizedDSPPluginConfigForm::btnDefaultValuesClick() {
    if (!ConfirmDlg(Translate("Load default values?"), false))
        return;
    for (std::size_t i = 0; i < fParameterList.size() && i < fCurrentParameters.size(); ++i)
        fCurrentParameters[i] = fParameterList[i].DefaultValue;
    // Handed over as one set, so the plug-in has a single update instead of one for each
    // parameter. fOriginalParameters is not touched, so Cancel takes back the defaults too.
    if (const IParameterizedDSPPluginPtr plugin = GetParameterizedPlugin())
        plugin->SetAllParameters(fCurrentParameters);
    UpdateAllParameterControls();
}

void TBaseParameterizedDSPPluginConfigForm::DoCancel() {
    TBaseBassDSPPluginConfigForm::DoCancel();
    // Set before the restore, so slider and edit events from here on no longer reach the plug-in.
    fCancelled = true;
    if (const IParameterizedDSPPluginPtr plugin = GetParameterizedPlugin())
        plugin->SetAllParameters(fOriginalParameters);
}
