/*
 * Shows and edits the playback side of a playlist item. FormCreate builds the option rows and the
 * two embedded action forms, so it has to run before DoLoadItem, which copies the item into the
 * controls; DoSaveItem copies the controls back. Amplification, tempo and pitch also have a direct
 * path, from the edits and arrows into fItem, guarded by IsPlayable or IsCueable. OptionRows ties
 * list rows to option values and is shared by filling, loading and saving.
 */
#include "GUI/Editors/PlaybackEditPlaylistItemPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/UpDownButtons.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/Settings/Actions/EditActionListForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

using O = TPlaylistItemOption;

// DoSaveItem compares the edit with this same text to see whether it was touched, so showing and
// comparing must use one format.
QString Decibels(double iValue) {
    return QString::number(iValue, 'f', 2);
}

// One decimal matches the 0.1 step of the tempo and pitch arrows, so each step is visible.
QString Percent(double iValue) {
    return QString::number(iValue, 'f', 1);
}

} // namespace

// Built on the first call and then shared. A row number is not an option value: were the skipped
// option 3, row 3 would hold option 4, so translate through this list in both directions.
const std::vector<int>& TPlaybackEditPlaylistItemPageForm::OptionRows() {
    // Every option but the hourly fixed time, which is the box beside the fixed time.
    static const std::vector<int> sRows = [] {
        std::vector<int> rows;
        for (int i = 0; i < EnumCount<O>(); ++i)
            if (O(i) != O::pioHourlyFixTime)
                rows.push_back(i);
        return rows;
    }();
    return sRows;
}

// Only builds and connects the widgets. The list rows, the timing entries and the action forms
// follow in FormCreate, and values come with an item.
TPlaybackEditPlaylistItemPageForm::TPlaybackEditPlaylistItemPageForm(QWidget* iOwner,
                                                                     const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance), clbOptions(new QListWidget(this)),
      gbSettings(new QGroupBox(Translate("Settings"), this)), udFadeDuration(new QSpinBox(gbSettings)),
      edAmplification(new QLineEdit(gbSettings)), udAmplification(new TUpDownButtons(gbSettings)),
      edTempo(new QLineEdit(gbSettings)), udTempo(new TUpDownButtons(gbSettings)),
      edPitch(new QLineEdit(gbSettings)), udPitch(new TUpDownButtons(gbSettings)),
      btnNormalize(new QPushButton(Translate("Normalize"), gbSettings)), cbTiming(new QComboBox(this)),
      dtpFixTime(new QTimeEdit(this)), cbHourlyFixedTime(new QCheckBox(Translate("hourly"), this)),
      edFixTimeFrame(new QLineEdit(this)), gbStartActions(new QGroupBox(Translate("Actions on Start"), this)),
      gbStopActions(new QGroupBox(Translate("Actions on Stop"), this)) {
    for (auto [widget, name] :
         std::initializer_list<std::pair<QWidget*, const char*>>{{clbOptions, "clbOptions"},
                                                                 {gbSettings, "gbSettings"},
                                                                 {udFadeDuration, "udFadeDuration"},
                                                                 {edAmplification, "edAmplification"},
                                                                 {udAmplification, "udAmplification"},
                                                                 {edTempo, "edTempo"},
                                                                 {udTempo, "udTempo"},
                                                                 {edPitch, "edPitch"},
                                                                 {udPitch, "udPitch"},
                                                                 {btnNormalize, "btnNormalize"},
                                                                 {cbTiming, "cbTiming"},
                                                                 {dtpFixTime, "dtpFixTime"},
                                                                 {cbHourlyFixedTime, "cbHourlyFixedTime"},
                                                                 {edFixTimeFrame, "edFixTimeFrame"},
                                                                 {gbStartActions, "gbStartActions"},
                                                                 {gbStopActions, "gbStopActions"}})
        widget->setObjectName(QString::fromLatin1(name));
    // The spin box clamps what it is given, so the field stays between 0 and 30 seconds, counted
    // in milliseconds.
    udFadeDuration->setRange(0, 30000);
    udFadeDuration->setSingleStep(100);
    udFadeDuration->setGroupSeparatorShown(false);
    dtpFixTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    // The list was created as a child of the page; adding it to this layout makes the group box
    // its parent. The timing controls below move into their box the same way.
    auto* options = new QGroupBox(Translate("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(clbOptions);

    auto* settings = new QGridLayout(gbSettings);
    settings->addWidget(new QLabel(Translate("Fade duration (ms):"), gbSettings), 0, 0);
    settings->addWidget(udFadeDuration, 0, 1, 1, 2);
    settings->addWidget(new QLabel(Translate("Amplification (dB):"), gbSettings), 1, 0);
    settings->addWidget(edAmplification, 1, 1);
    settings->addWidget(udAmplification, 1, 2);
    settings->addWidget(new QLabel(Translate("Tempo (%):"), gbSettings), 2, 0);
    settings->addWidget(edTempo, 2, 1);
    settings->addWidget(udTempo, 2, 2);
    settings->addWidget(new QLabel(Translate("Pitch (%):"), gbSettings), 3, 0);
    settings->addWidget(edPitch, 3, 1);
    settings->addWidget(udPitch, 3, 2);
    settings->addWidget(btnNormalize, 4, 1, 1, 2);

    auto* timing = new QGroupBox(Translate("Timing"), this);
    auto* timingLayout = new QGridLayout(timing);
    timingLayout->addWidget(new QLabel(Translate("Timing:"), timing), 0, 0);
    timingLayout->addWidget(cbTiming, 0, 1, 1, 2);
    timingLayout->addWidget(new QLabel(Translate("Fixed time:"), timing), 1, 0);
    timingLayout->addWidget(dtpFixTime, 1, 1);
    timingLayout->addWidget(cbHourlyFixedTime, 1, 2);
    timingLayout->addWidget(new QLabel(Translate("Time frame:"), timing), 2, 0);
    timingLayout->addWidget(edFixTimeFrame, 2, 1);
    timingLayout->addWidget(new QLabel(Translate("seconds"), timing), 2, 2);

    auto* grid = new QGridLayout(this);
    // The options span two rows beside settings and timing. The action boxes share the third row,
    // the only one with a stretch, so it takes the spare height.
    grid->addWidget(options, 0, 0, 2, 1);
    grid->addWidget(gbSettings, 0, 1);
    grid->addWidget(timing, 1, 1);
    grid->addWidget(gbStartActions, 2, 0);
    grid->addWidget(gbStopActions, 2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(2, 1);

    // This also fires when code changes the index, so loading an item with another timing updates
    // the enabled fields too.
    connect(cbTiming, &QComboBox::currentIndexChanged, this, [this] { ApplyTimingRule(); });
    // editingFinished comes from Return or from losing the focus, not from setText, so filling the
    // edits in DoLoadItem writes nothing back to the item.
    connect(edAmplification, &QLineEdit::editingFinished, this, [this] { AmplificationEditingFinished(); });
    connect(edTempo, &QLineEdit::editingFinished, this, [this] { TempoEditingFinished(); });
    connect(edPitch, &QLineEdit::editingFinished, this, [this] { PitchEditingFinished(); });
    // The arrows step amplification by 1 dB and the percentages by 0.1. The last argument of
    // StepPercent must agree with the edit passed, as it selects the setter.
    udAmplification->OnUp = [this] { StepAmplification(1); };
    udAmplification->OnDown = [this] { StepAmplification(-1); };
    udTempo->OnUp = [this] { StepPercent(edTempo, 0.1, true); };
    udTempo->OnDown = [this] { StepPercent(edTempo, -0.1, true); };
    udPitch->OnUp = [this] { StepPercent(edPitch, 0.1, false); };
    udPitch->OnDown = [this] { StepPercent(edPitch, -0.1, false); };
    connect(btnNormalize, &QPushButton::clicked, this, [this] { Normalize(); });
}

TPlaybackEditPlaylistItemPageForm::~TPlaybackEditPlaylistItemPageForm() = default;

void TPlaybackEditPlaylistItemPageForm::FormCreate() {
    TBaseEditPlaylistItemPageForm::FormCreate();
    // Rows are added in the order of OptionRows, which DoLoadItem and DoSaveItem rely on when they
    // address them by index.
    for (const int option : OptionRows()) {
        auto* row = new QListWidgetItem(TEnum<O>::ToCaption(O(option)), clbOptions);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    // The index of an entry is cast straight to TTiming, so the entries must stand in the order of
    // that enum.
    FillTimingComboBox(*cbTiming);
    // May come back null; DoLoadItem then keeps the Normalize button disabled.
    fAutoCueEngine = fInstance->GetFactory().TryCreateObject<IAutoCueEngine>(0);
    // Each action form is made a plain child widget instead of a window of its own, so that it
    // sits inside its group box. The member pointers are null until this loop has run.
    for (auto [box, form] :
         {std::pair{gbStartActions, &fStartActionsForm}, std::pair{gbStopActions, &fStopActionsForm}}) {
        *form = CreateInstanceForm<TEditActionListForm>(box, fInstance);
        (*form)->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(*form);
        (*form)->show();
    }
    ApplyTimingRule();
}

// Accepts every item; what an unplayable or uncueable one cannot use is disabled in DoLoadItem.
bool TPlaybackEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr&, const ISerializablePtr&) {
    return true;
}

// A fixed time, hourly or not, applies to hard and soft timing, the time frame to soft timing
// alone. Disabled fields keep their values, and DoSaveItem still writes them.
void TPlaybackEditPlaylistItemPageForm::ApplyTimingRule() {
    const auto timing = TTiming(cbTiming->currentIndex());
    const bool fixed = timing == TTiming::timHard || timing == TTiming::timSoft;
    dtpFixTime->setEnabled(fixed);
    cbHourlyFixedTime->setEnabled(fixed);
    edFixTimeFrame->setEnabled(timing == TTiming::timSoft);
}

void TPlaybackEditPlaylistItemPageForm::DoLoadItem() {
    TBaseEditPlaylistItemPageForm::DoLoadItem();
    cbTiming->setCurrentIndex(int(fItem->GetTiming()));
    QDate date;
    QTime time;
    // Only the time of day is shown; the date part is dropped.
    DecodeDateTime(fItem->GetFixTime(), date, time);
    dtpFixTime->setTime(time);
    const TPlaylistItemOptions options = fItem->GetOptions();
    cbHourlyFixedTime->setChecked(options.Contains(O::pioHourlyFixTime));
    // A frame below 1 shows as an empty field, which DoSaveItem reads back as 0.
    const qint32 frame = fItem->GetFixTimeFrame();
    edFixTimeFrame->setText(frame >= 1 ? QString::number(frame) : QString());
    for (std::size_t row = 0; row < OptionRows().size(); ++row)
        clbOptions->item(int(row))->setCheckState(options.Contains(O(OptionRows()[row])) ? Qt::Checked
                                                                                         : Qt::Unchecked);
    fStartActionsForm->SetActionList(fItem->GetStartActions());
    fStopActionsForm->SetActionList(fItem->GetStopActions());
    // For an unplayable item the settings are disabled and not filled; DoSaveItem skips them by
    // the same test.
    const bool playable = fItem->IsPlayable();
    SetGroupBoxEnabled(*gbSettings, playable);
    if (playable) {
        // The item holds seconds, the field milliseconds: 2.5 becomes 2500. Rounding keeps a
        // product such as 2499.9999 from losing a millisecond.
        udFadeDuration->setValue(int(std::lround(fItem->GetFadeDuration() * 1000)));
        edAmplification->setText(Decibels(fItem->GetAmplification()));
        const bool cueable = fItem->IsCueable();
        for (QWidget* control : std::initializer_list<QWidget*>{edTempo, udTempo, edPitch, udPitch})
            control->setEnabled(cueable);
        // Left empty for an uncueable item. Empty text would read as 0, so DoSaveItem asks
        // IsCueable before it takes these edits.
        edTempo->setText(cueable ? Percent(fItem->GetTempo()) : QString());
        edPitch->setText(cueable ? Percent(fItem->GetPitch()) : QString());
    }
    // Normalizing needs a playable item that is a file, and an engine to do the work.
    btnNormalize->setEnabled(playable && fItem->IsFile() && fAutoCueEngine);
    ApplyTimingRule();
}

void TPlaybackEditPlaylistItemPageForm::DoSaveItem() {
    TBaseEditPlaylistItemPageForm::DoSaveItem();
    // A combo box without a selection has index -1, which is saved as the first timing.
    fItem->SetTiming(TTiming(std::max(cbTiming->currentIndex(), 0)));
    // The day is a constant, so the stored value differs only by its time of day.
    fItem->SetFixTime(EncodeDateTime(QDate(1899, 12, 30), dtpFixTime->time()));
    // Text that is not a number is saved as 0.
    fItem->SetFixTimeFrame(StrToIntDefault(edFixTimeFrame->text(), 0));
    // An amplification of -3.456 shows as -3.46; while the edit still reads so, the item keeps
    // -3.456. Dividing by 1000.0 keeps the fraction of a fade: 1500 gives 1.5 seconds.
    if (fItem->IsPlayable()) {
        fItem->SetFadeDuration(udFadeDuration->value() / 1000.0);
        // A save by shortcut or remote command leaves the focus where it is, so a value still
        // being typed has not been taken; an untouched one is not rounded to what it shows.
        if (edAmplification->text() != Decibels(fItem->GetAmplification()))
            AmplificationEditingFinished();
        if (fItem->IsCueable()) {
            TempoEditingFinished();
            PitchEditingFinished();
        }
    }
    // The set is built anew rather than changed in place. The rows and the hourly box together
    // cover every option, so SetOptions drops none unnoticed.
    TPlaylistItemOptions options;
    for (std::size_t row = 0; row < OptionRows().size(); ++row)
        if (clbOptions->item(int(row))->checkState() == Qt::Checked)
            options.Include(O(OptionRows()[row]));
    if (cbHourlyFixedTime->isChecked())
        options.Include(O::pioHourlyFixTime);
    fItem->SetOptions(options);
}

// Takes the item's action lists out of the embedded forms. The tests allow a release before
// FormCreate has made them.
void TPlaybackEditPlaylistItemPageForm::DoReleaseItem() {
    if (fStartActionsForm)
        fStartActionsForm->SetActionList(nullptr);
    if (fStopActionsForm)
        fStopActionsForm->SetActionList(nullptr);
}

// Reloads the amplification whatever kind of change is reported, so the edit follows changes made
// outside this page.
void TPlaybackEditPlaylistItemPageForm::ItemChange(int) {
    if (!fItem || !fItem->IsPlayable())
        return;
    edAmplification->setText(Decibels(fItem->GetAmplification()));
    // The arrows of tempo and pitch step from the edits, so nothing else follows here.
}

// Unreadable text counts as 0 dB. The edit is then refilled from the item, so it shows the value
// the item holds, with two decimals.
void TPlaybackEditPlaylistItemPageForm::AmplificationEditingFinished() {
    if (!fItem || !fItem->IsPlayable())
        return;
    fItem->SetAmplification(StrToFloatAnySeparatorDef(edAmplification->text(), 0));
    edAmplification->setText(Decibels(fItem->GetAmplification()));
}

// Steps from the item's value, not from the text. From -3.4 a step up gives -2.4 and so -2; from
// 1.5 it gives 2.5 and so 2.
void TPlaybackEditPlaylistItemPageForm::StepAmplification(double iStep) {
    if (!fItem || !fItem->IsPlayable())
        return;
    // To the nearest whole number, a half to the even neighbour.
    fItem->SetAmplification(std::nearbyint(fItem->GetAmplification() + iStep));
    edAmplification->setText(Decibels(fItem->GetAmplification()));
}

// Unreadable text counts as 0. Unlike the amplification, the text stays as typed.
void TPlaybackEditPlaylistItemPageForm::TempoEditingFinished() {
    if (fItem && fItem->IsCueable())
        fItem->SetTempo(StrToFloatAnySeparatorDef(edTempo->text(), 0));
}

// Works as TempoEditingFinished does, with the same test and the same default.
void TPlaybackEditPlaylistItemPageForm::PitchEditingFinished() {
    if (fItem && fItem->IsCueable())
        fItem->SetPitch(StrToFloatAnySeparatorDef(edPitch->text(), 0));
}

// Steps from the text, so a value typed but not yet taken counts. With 1.26 in the edit, a step up
// gives 1.36, rounded to 1.4, which goes to both the item and the edit.
void TPlaybackEditPlaylistItemPageForm::StepPercent(QLineEdit* iEdit, double iStep, bool iTempo) {
    if (!fItem || !fItem->IsCueable())
        return;
    // To a tenth, so that repeated steps do not gather the binary fractions of 0.1.
    const double value = std::round((StrToFloatAnySeparatorDef(iEdit->text(), 0) + iStep) * 10) / 10;
    if (iTempo)
        fItem->SetTempo(value);
    else
        fItem->SetPitch(value);
    iEdit->setText(Percent(value));
}

// Tests only for an engine and an item; whether the item is a playable file is decided by the
// button's enabled state.
void TPlaybackEditPlaylistItemPageForm::Normalize() {
    if (!fAutoCueEngine || !fItem)
        return;
    // Held by a shared pointer, so the progress display can outlive this call if the engine keeps
    // it.
    const auto progress = std::make_shared<TProgressFormWrapper>(fInstance, true);
    fAutoCueEngine->NormalizeFile(fItem, progress);
}
