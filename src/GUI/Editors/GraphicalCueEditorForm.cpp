/*
 * Adds a waveform display to the cue editor and wires it both ways: the display's callbacks call
 * the base form's cue and position methods, while the zoom buttons and text commands drive the
 * display. The display is made in FormCreate, not in the constructor, so SetItem, ReleaseFile and
 * the zoom commands need FormCreate to have run. Items and file releases go to the base form first
 * and then to the display.
 */
#include "GUI/Editors/GraphicalCueEditorForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Waveform/WaveformDisplay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

TGraphicalCueEditorForm::TGraphicalCueEditorForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseCueEditorForm(iOwner, iInstance) {
    setObjectName(QStringLiteral("GraphicalCueEditorForm"));
    // Right-aligned after the stretch that ends the base's buttons.
    btnZoomIn = NewToolbarButton("btnZoomIn", Translate("Zoom in"), 5, 30, 30);
    btnZoomOut = NewToolbarButton("btnZoomOut", Translate("Zoom out"), 6, 30, 30);
    btnZoomOutFull = NewToolbarButton("btnZoomOutFull", Translate("Zoom out full"), 7, 30, 30);
    btnReload = NewToolbarButton("btnReload", Translate("Reload waveform"), 8, 30, 30);
    // The lambdas read fWaveformDisplay when clicked, so they can be connected here while the
    // pointer is still null.
    connect(btnZoomIn, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ZoomIn(-1); });
    connect(btnZoomOut, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ZoomOut(-1); });
    connect(btnZoomOutFull, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ZoomOutFull(); });
    connect(btnReload, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ReloadWaveform(); });
}

TGraphicalCueEditorForm::~TGraphicalCueEditorForm() {
    // Null if FormCreate never ran. The display is a child widget that Qt deletes after this body,
    // so it drops its item while the form is still whole.
    if (fWaveformDisplay)
        fWaveformDisplay->SetItem(nullptr);
}

void TGraphicalCueEditorForm::FormCreate() {
    TBaseCueEditorForm::FormCreate();
    fWaveformDisplay = new TWaveformDisplay(pnlView, fInstance);
    fWaveformDisplay->setObjectName(QStringLiteral("WaveformDisplay"));
    // The layout is used unchecked: pnlView must have one by now.
    pnlView->layout()->addWidget(fWaveformDisplay);
    fWaveformDisplay->OnSelectCueMarker = [this](TCuePositionType iType) { DoSelectCueMarker(iType); };
    fWaveformDisplay->OnSelectCueDataItem = [this](const std::shared_ptr<ICueDataItem>& iItem) {
        DoSelectCueDataItem(iItem);
    };
    fWaveformDisplay->OnGetPosition = [this] { return DoGetPosition(); };
    fWaveformDisplay->OnSetPosition = [this](double iSeconds) {
        // The seconds are captured by value, so the action does not depend on the callback's
        // parameter staying alive.
        RunAction([=, this] { DoSetPosition(iSeconds); });
    };
    // Without this, eventFilter would not see the display's double clicks.
    fWaveformDisplay->installEventFilter(this);
    IConfiguration& config = *fInstance->GetConfig();
    fWaveformDisplay->SetOptions(ReadCueEditorWaveformOptions(config));
    fWaveformDisplay->Skin().LoadSkin(config, cCueEditorCategory, cCueEditorWaveformPrefix,
                                      {cCueEditorSection});
}

bool TGraphicalCueEditorForm::eventFilter(QObject* iObject, QEvent* iEvent) {
    // A double click on the waveform plays as the play button does.
    if (iObject == fWaveformDisplay && iEvent->type() == QEvent::MouseButtonDblClick)
        RunAction([this] { btnPlayClick(); });
    // The double click is not swallowed: the base form's answer decides whether the display gets
    // it too.
    return TBaseCueEditorForm::eventFilter(iObject, iEvent);
}

void TGraphicalCueEditorForm::SetItem(const IPlaylistItemPtr& iItem) {
    TBaseCueEditorForm::SetItem(iItem);
    fWaveformDisplay->SetItem(iItem);
}

void TGraphicalCueEditorForm::ReleaseFile() {
    TBaseCueEditorForm::ReleaseFile();
    fWaveformDisplay->ReleasePeakAnalyzer();
}

bool TGraphicalCueEditorForm::ExecuteCommand(const QString& iCommand) {
    // The base form has the first say, and a command it handles never reaches the zoom
    // comparisons. These match the whole text with its case; anything else gives false, meaning
    // not handled.
    if (TBaseCueEditorForm::ExecuteCommand(iCommand))
        return true;
    if (iCommand == QLatin1String("CUEEDITOR ZOOM IN"))
        fWaveformDisplay->ZoomIn(-1);
    else if (iCommand == QLatin1String("CUEEDITOR ZOOM OUT"))
        fWaveformDisplay->ZoomOut(-1);
    else if (iCommand == QLatin1String("CUEEDITOR ZOOM OUT FULL"))
        fWaveformDisplay->ZoomOutFull();
    else
        return false;
    return true;
}
