/*
 * Builds the options page shared by the action dialogs and moves its values between the widgets
 * and the action. The constructor creates the widgets with neutral contents; DoLoad fills the
 * playlist box and shows the action's settings, and DoSave writes them back. Two values change
 * form on the way: the signed clock offset is split into a time of day and a direction, and the
 * playlist number is shifted by one to make room for the default entry. Derived dialogs extend
 * both methods and call them first.
 */
#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int cSecondsPerDay = 86400;

// Casts to the action interface and throws instead of returning null, so callers can use the
// result unchecked.
IActionPtr ActionOf(const IInterfacePtr& iObject) {
    auto action = std::dynamic_pointer_cast<IAction>(iObject);
    if (!action)
        throw EIntfCastError();
    return action;
}

} // namespace

TBaseActionConfigForm::TBaseActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    setWindowTitle(QStringLiteral("Configure Action"));
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    auto* tsOptions = new QWidget(pcMain);
    tsOptions->setObjectName(QStringLiteral("tsOptions"));
    // This page is added first, so it has index 0 until a derived dialog inserts a tab before it.
    pcMain->addTab(tsOptions, QStringLiteral("Options"));
    auto* options = new QVBoxLayout(tsOptions);

    auto* gbTitle = new QGroupBox(QStringLiteral("Custom Title"), tsOptions);
    auto* titleLayout = new QVBoxLayout(gbTitle);
    edTitle = new QLineEdit(gbTitle);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    titleLayout->addWidget(edTitle);
    options->addWidget(gbTitle);

    auto* gbOptions = new QGroupBox(QStringLiteral("Options"), tsOptions);
    auto* optionsLayout = new QVBoxLayout(gbOptions);
    cbUseVariables = new QCheckBox(QStringLiteral("Enable substitution of variables"), gbOptions);
    cbUseVariables->setObjectName(QStringLiteral("cbUseVariables"));
    optionsLayout->addWidget(cbUseVariables);
    options->addWidget(gbOptions);

    auto* gbTime = new QGroupBox(QStringLiteral("Time Adjustment"), tsOptions);
    auto* timeLayout = new QVBoxLayout(gbTime);
    timeLayout->addWidget(
        new QLabel(QStringLiteral("While executing the action, adjust the internal clock by"), gbTime));
    auto* timeRow = new QHBoxLayout;
    dtkTimeOffset = new QTimeEdit(gbTime);
    dtkTimeOffset->setObjectName(QStringLiteral("dtkTimeOffset"));
    dtkTimeOffset->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    rbTimeOffsetForward = new QRadioButton(QStringLiteral("forward"), gbTime);
    rbTimeOffsetForward->setObjectName(QStringLiteral("rbTimeOffsetForward"));
    // Initial direction: DoLoad switches to backward for a negative offset, so a new form showing
    // zero or a positive one stays on forward. The two buttons exclude each other because they
    // share the group box as parent.
    rbTimeOffsetForward->setChecked(true);
    rbTimeOffsetBackward = new QRadioButton(QStringLiteral("backward"), gbTime);
    rbTimeOffsetBackward->setObjectName(QStringLiteral("rbTimeOffsetBackward"));
    timeRow->addWidget(dtkTimeOffset);
    timeRow->addWidget(rbTimeOffsetForward);
    timeRow->addWidget(rbTimeOffsetBackward);
    timeRow->addStretch(1);
    timeLayout->addLayout(timeRow);
    options->addWidget(gbTime);

    auto* gbPlaylist = new QGroupBox(QStringLiteral("Affected Playlist"), tsOptions);
    auto* playlistLayout = new QVBoxLayout(gbPlaylist);
    cbPlaylist = new QComboBox(gbPlaylist);
    cbPlaylist->setObjectName(QStringLiteral("cbPlaylist"));
    playlistLayout->addWidget(cbPlaylist);
    options->addWidget(gbPlaylist);
    // The stretch stays the last item of the page, so a derived dialog that adds a group has to
    // insert it before this item.
    options->addStretch(1);
}

int TBaseActionConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return Supports<IAction>(iObject) ? 1 : 0;
}

void TBaseActionConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    const IActionPtr action = ActionOf(fObject);
    // Emptied first so that loading again does not list the playlists twice. Entry 0 is the
    // default playlist, which keeps the box from ever being empty after a load.
    cbPlaylist->clear();
    cbPlaylist->addItem(Translate("Default playlist"));
    const IEngineInfoPtr engine = fInstance->GetEngineInfo();
    // Without an engine the count is unknown and just the default entry is offered.
    const int playlists = engine ? engine->GetPlaybackControlCount() : 0;
    for (int i = 1; i <= playlists; ++i)
        cbPlaylist->addItem(Translate("Playlist %d").replace(QStringLiteral("%d"), QString::number(i)));
    setWindowTitle(Translate("Configure Action - %s").replace(QStringLiteral("%s"), action->GetCaption()));
    edTitle->setText(action->GetTitle());
    cbUseVariables->setChecked(action->GetUseVariables());
    // The sign selects the direction and the magnitude becomes the time: -3661 shows as 01:01:01
    // backward. An offset of -90000 leaves 90000 % 86400 = 3600 and shows as 01:00:00 backward.
    const qint32 offset = action->GetTimeOffset();
    if (offset < 0)
        rbTimeOffsetBackward->setChecked(true);
    // The offset as a time of day: whole days wrap, as a clock shows them.
    dtkTimeOffset->setTime(QTime(0, 0).addSecs(std::abs(offset) % cSecondsPerDay));
    // The action counts playlists from 0 and uses -1 for the default, so the entry is the number
    // plus one: 1 selects "Playlist 2" at index 2. The clamp keeps a number outside the entries on
    // the nearest one; with two playlists, 5 becomes 6 and then index 2.
    cbPlaylist->setCurrentIndex(std::clamp(action->GetPlaylist() + 1, 0, cbPlaylist->count() - 1));
}

void TBaseActionConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IActionPtr action = ActionOf(fObject);
    action->SetTitle(edTitle->text());
    action->SetUseVariables(cbUseVariables->isChecked());
    // Whole seconds of the time of day, halves to even.
    const auto seconds = qint32(std::nearbyint(dtkTimeOffset->time().msecsSinceStartOfDay() / 1000.0));
    // Puts the sign back that DoLoad took off: 01:01:01 backward is stored as -3661. Zero has no
    // sign, so 00:00:00 is stored as 0 in either direction.
    action->SetTimeOffset(rbTimeOffsetBackward->isChecked() ? -seconds : seconds);
    // Reverses the shift of DoLoad: the default entry at index 0 is stored as -1, "Playlist 1" as
    // 0.
    action->SetPlaylist(cbPlaylist->currentIndex() - 1);
}
