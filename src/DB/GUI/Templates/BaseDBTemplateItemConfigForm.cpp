/*
 * Builds and drives the tabs shared by the editors of template positions. The constructor creates
 * and connects the widgets, FormCreate fills the lists that don't depend on the position, DoLoad
 * copies the position into the controls and DoSave writes it back. The opener, the closer and the
 * week grid live in fOpenerID, fCloserID and fRestrictionHours, which the widgets merely display,
 * so a change goes to the field first and is then shown. Timing rows and option lines stand for
 * enum values by their position. FormCreate has to run before DoLoad, because an empty timing list
 * can't take an index.
 */
#include "DB/GUI/Templates/BaseDBTemplateItemConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"
#include "GUI/Forms/ControlFillers.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int cSecondsPerDay = 86400;

// The images of a forbidden (0) and an allowed (1) restriction cell.
QIcon RestrictionImage(bool iAllowed) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(iAllowed ? QColor(0x2e, 0xa0, 0x43) : QColor(0xc8, 0xc8, 0xc8));
    painter.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return QIcon(pixmap);
}

QTimeEdit* NewTimeEdit(QWidget* iParent) {
    auto* edit = new QTimeEdit(iParent);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

// Goes through milliseconds, so a fraction of a second in the time survives: 00:01:30.500 gives
// 90.5.
double TimeOfDayToSeconds(const QTime& iTime) {
    return iTime.msecsSinceStartOfDay() / 1000.0;
}

} // namespace

// The sign is dropped and the time rounded to milliseconds before whole days are cut off, so -90
// gives 00:01:30 and 90000 gives 01:00:00. The remainder is at most 86399999, which fits an int
// and is a valid time of day; exactly 86400 gives 00:00:00.
QTime SecondsToTimeOfDay(double iSeconds) {
    const auto msecs = std::llround(std::fabs(iSeconds) * 1000.0) % (qint64(cSecondsPerDay) * 1000);
    return QTime::fromMSecsSinceStartOfDay(int(msecs));
}

// fDatabase is read from fEditData, which works because the class declares fEditData first.
// Without dialog data the database is null.
TBaseDBTemplateItemConfigForm::TBaseDBTemplateItemConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance, void* iData,
                                                             IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fEditData(static_cast<TEditDBTemplateData*>(iData)),
      fDatabase(fEditData ? fEditData->Database : nullptr) {
    setWindowTitle(Translate("Edit Template Item"));
    // Every hour is allowed until DoLoad reads the restrictions of the position.
    for (auto& day : fRestrictionHours)
        day.fill(true);
    auto* main = new QVBoxLayout(pnlMain);
    pcPages = new QTabWidget(pnlMain);
    main->addWidget(pcPages);
    tsGeneral = new QWidget(pcPages);
    tsSettings = new QWidget(pcPages);
    tsRestrictions = new QWidget(pcPages);
    pcPages->addTab(tsGeneral, Translate("General"));
    pcPages->addTab(tsSettings, Translate("Settings"));
    pcPages->addTab(tsRestrictions, Translate("Restrictions"));

    auto* settings = new QVBoxLayout(tsSettings);
    gbTiming = new QGroupBox(Translate("Timing"), tsSettings);
    auto* timing = new QFormLayout(gbTiming);
    cbTiming = new QComboBox(gbTiming);
    timing->addRow(Translate("Timing:"), cbTiming);
    auto* fixTime = new QHBoxLayout;
    dtFixTime = NewTimeEdit(gbTiming);
    cbBeforeTopOfHour = new QCheckBox(Translate("before top of the hour"), gbTiming);
    fixTime->addWidget(dtFixTime);
    fixTime->addWidget(cbBeforeTopOfHour);
    timing->addRow(Translate("Fixed time:"), fixTime);
    edTimeFrame = new QLineEdit(gbTiming);
    timing->addRow(Translate("Time frame (seconds):"), edTimeFrame);
    settings->addWidget(gbTiming);
    gbDuration = new QGroupBox(Translate("Duration"), tsSettings);
    auto* duration = new QFormLayout(gbDuration);
    dtDuration = NewTimeEdit(gbDuration);
    duration->addRow(Translate("Estimated duration:"), dtDuration);
    dtExtraDuration = NewTimeEdit(gbDuration);
    duration->addRow(Translate("Overflow by:"), dtExtraDuration);
    cbInfinite = new QCheckBox(Translate("Infinite/fill"), gbDuration);
    duration->addRow(cbInfinite);
    settings->addWidget(gbDuration);
    gbOpenerCloser = new QGroupBox(Translate("Opener and Closer"), tsSettings);
    auto* openerCloser = new QFormLayout(gbOpenerCloser);
    edOpener = new TButtonedEdit(gbOpenerCloser);
    edCloser = new TButtonedEdit(gbOpenerCloser);
    for (TButtonedEdit* edit : {edOpener, edCloser})
        edit->setReadOnly(true);
    openerCloser->addRow(Translate("Opener:"), edOpener);
    openerCloser->addRow(Translate("Closer:"), edCloser);
    settings->addWidget(gbOpenerCloser);
    auto* gbOptions = new QGroupBox(Translate("Options"), tsSettings);
    auto* options = new QVBoxLayout(gbOptions);
    clbOptions = new QListWidget(gbOptions);
    options->addWidget(clbOptions);
    settings->addWidget(gbOptions);
    settings->addStretch(1);

    auto* general = new QVBoxLayout(tsGeneral);
    // This stretch has to stay the last entry of the layout: AddToGeneralPage inserts groups right
    // before it.
    general->addStretch(1);

    auto* restrictions = new QVBoxLayout(tsRestrictions);
    auto* gbRestrictions = new QGroupBox(Translate("Hour Restrictions"), tsRestrictions);
    auto* grid = new QVBoxLayout(gbRestrictions);
    grid->addWidget(new QLabel(Translate("Only use this template item on the following days and hours:"),
                               gbRestrictions));
    // One row per hour; column 0 holds the hour and columns 1 to 7 the days, so a column is always
    // one higher than its day index in fRestrictionHours.
    sgRestrictions = new QTableWidget(24, 8, gbRestrictions);
    sgRestrictions->setObjectName(QStringLiteral("sgRestrictions"));
    sgRestrictions->verticalHeader()->setVisible(false);
    sgRestrictions->verticalHeader()->setDefaultSectionSize(18);
    sgRestrictions->horizontalHeader()->setSectionsClickable(true);
    sgRestrictions->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgRestrictions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgRestrictions->setSelectionMode(QAbstractItemView::NoSelection);
    // Each cell gets its item here because PaintRestrictions uses item() without a null check.
    for (int hour = 0; hour < 24; ++hour)
        for (int column = 0; column < 8; ++column) {
            auto* cell = new QTableWidgetItem(column == 0 ? QString::number(hour) : QString());
            cell->setTextAlignment(Qt::AlignCenter);
            sgRestrictions->setItem(hour, column, cell);
        }
    grid->addWidget(sgRestrictions);
    restrictions->addWidget(gbRestrictions);

    // The timing signal also fires when code changes the index, but not when the index stays the
    // same; clicked fires for the user only, not for setChecked. DoLoad therefore calls both
    // handlers itself.
    connect(cbTiming, &QComboBox::currentIndexChanged, this, [this] { TimingChanged(); });
    connect(cbInfinite, &QCheckBox::clicked, this, [this] { InfiniteClicked(); });
    // cellClicked doesn't carry the modifier keys, so they are asked for at the moment of the
    // click.
    connect(sgRestrictions, &QTableWidget::cellClicked, this, [this](int iRow, int iColumn) {
        RestrictionCellClicked(iRow, iColumn, QApplication::keyboardModifiers());
    });
    connect(sgRestrictions->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int iColumn) { RestrictionHeaderClicked(iColumn); });
    // Takes the address of the ID field, so that both actions change fOpenerID or fCloserID itself
    // and DoSave finds the new value there. The fields are members of the form, which is also the
    // context of the connections, so the pointers stay valid as long as the handlers can run.
    const auto bindItem = [this](TButtonedEdit* iEdit, QString* iID) {
        connect(iEdit, &TButtonedEdit::Clicked, this, [this, iEdit, iID] {
            ReportingErrors([&] { SelectItemIntoEdit(fInstance, fDatabase, *iEdit, *iID, this); });
        });
        connect(iEdit->RightButton(), &QAction::triggered, this,
                [this, iEdit, iID] { ClearItemEdit(fDatabase, *iEdit, *iID); });
    };
    bindItem(edOpener, &fOpenerID);
    bindItem(edCloser, &fCloserID);
}

// The index count() - 1 is that of the closing stretch. The first group finds a count of 1 and
// goes to 0, the second finds 2 and goes to 1, below the first.
void TBaseDBTemplateItemConfigForm::AddToGeneralPage(QWidget* iGroup) {
    auto* layout = static_cast<QVBoxLayout*>(tsGeneral->layout());
    iGroup->setParent(tsGeneral);
    layout->insertWidget(layout->count() - 1, iGroup);
}

void TBaseDBTemplateItemConfigForm::FormCreate() {
    FillTimingComboBox(*cbTiming);
    QStringList days{Translate("Hour")};
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so fRestrictionHours[0] is shown
    // under Monday. One letter is all that is kept, and two days may share it.
    const QLocale locale;
    for (int day = 1; day <= 7; ++day)
        days << locale.dayName(day, QLocale::ShortFormat).left(1);
    sgRestrictions->setHorizontalHeaderLabels(days);
    TBaseConfigForm::FormCreate();
}

void TBaseDBTemplateItemConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    // The object has to implement IDBTemplateItem; the result of the cast is used directly.
    const auto item = std::dynamic_pointer_cast<IDBTemplateItem>(fObject);
    cbTiming->setCurrentIndex(int(item->GetTiming()));
    // The fixed time is a fraction of a day whose sign says whether it counts back from the top of
    // the hour. -30 seconds is about -0.000347: the edit shows 00:00:30 and the box is checked.
    const TDateTime fixTime = item->GetFixTime();
    dtFixTime->setTime(SecondsToTimeOfDay(fixTime * cSecondsPerDay));
    cbBeforeTopOfHour->setChecked(fixTime < 0);
    const qint32 frame = item->GetFixTimeFrame();
    // A frame below 1 means none and shows as an empty text, which DoSave turns back into 0.
    edTimeFrame->setText(frame >= 1 ? QString::number(frame) : QString());
    dtDuration->setTime(SecondsToTimeOfDay(item->GetDuration()));
    dtExtraDuration->setTime(SecondsToTimeOfDay(item->GetField(QStringLiteral("ExtraDuration")).toDouble()));
    cbInfinite->setChecked(item->GetInfinite());
    // An ID that counts as unset becomes an empty string, the one form of "no item" the two fields
    // hold after loading.
    fOpenerID = IsTemplateItemIDSet(item->GetOpener()) ? item->GetOpener() : QString();
    fCloserID = IsTemplateItemIDSet(item->GetCloser()) ? item->GetCloser() : QString();
    clbOptions->clear();
    const TDBTemplateItemOptions itemOptions = item->GetOptions();
    // One line per enum value, in enum order and without gaps, because DoSave takes the line
    // number as the option. Sorting or filtering this list would store wrong options.
    for (int i = 0; i < EnumCount<TDBTemplateItemOption>(); ++i) {
        const auto option = TDBTemplateItemOption(i);
        auto* line = new QListWidgetItem(TEnum<TDBTemplateItemOption>::ToCaption(option), clbOptions);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        line->setCheckState(itemOptions.Contains(option) ? Qt::Checked : Qt::Unchecked);
    }
    TextToWeekHourGrid(item->GetHourRestrictions(), true, fRestrictionHours);
    PaintRestrictions();
    gbOpenerCloser->setVisible(item->GetCapabilities().Contains(TDBTemplateItemCapability::ticOpenerCloser));
    ShowItemInEdit(fDatabase, *edOpener, fOpenerID);
    ShowItemInEdit(fDatabase, *edCloser, fCloserID);
    // Sets the enabled states explicitly, as the assignments above may not have sent a signal.
    TimingChanged();
    InfiniteClicked();
}

void TBaseDBTemplateItemConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const auto item = std::dynamic_pointer_cast<IDBTemplateItem>(fObject);
    // With nothing selected the index is -1, which is stored as the first timing.
    item->SetTiming(TTiming(std::max(0, cbTiming->currentIndex())));
    // Reverses the split made in DoLoad: 00:30:00 is 1800 seconds, 1800 / 86400 is about 0.0208,
    // and the box makes it negative.
    const double fixTime = TimeOfDayToSeconds(dtFixTime->time()) / cSecondsPerDay;
    item->SetFixTime(cbBeforeTopOfHour->isChecked() ? -fixTime : fixTime);
    bool isNumber = false;
    const int frame = edTimeFrame->text().toInt(&isNumber);
    // Text that isn't a whole number, an empty one included, is stored as 0.
    item->SetFixTimeFrame(isNumber ? frame : 0);
    item->SetDuration(TimeOfDayToSeconds(dtDuration->time()));
    item->SetField(QStringLiteral("ExtraDuration"), TimeOfDayToSeconds(dtExtraDuration->time()));
    item->SetInfinite(cbInfinite->isChecked());
    item->SetOpener(fOpenerID);
    item->SetCloser(fCloserID);
    TDBTemplateItemOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(TDBTemplateItemOption(i));
    item->SetOptions(options);
    item->SetHourRestrictions(WeekHourGridToText(fRestrictionHours));
}

void TBaseDBTemplateItemConfigForm::TimingChanged() {
    const auto timing = TTiming(cbTiming->currentIndex());
    dtFixTime->setEnabled(timing == TTiming::timHard || timing == TTiming::timSoft);
    edTimeFrame->setEnabled(timing == TTiming::timSoft);
}

// The estimated duration belongs to finite positions and the overflow to infinite ones, so exactly
// one of them is enabled. The disabled one keeps its value and is still saved.
void TBaseDBTemplateItemConfigForm::InfiniteClicked() {
    dtDuration->setEnabled(!cbInfinite->isChecked());
    dtExtraDuration->setEnabled(cbInfinite->isChecked());
}

void TBaseDBTemplateItemConfigForm::RestrictionCellClicked(int iRow, int iColumn,
                                                           Qt::KeyboardModifiers iModifiers) {
    if (iRow < 0 || iRow >= 24 || iColumn < 0 || iColumn > 7)
        return;
    if (iColumn > 0) {
        bool& cell = fRestrictionHours[std::size_t(iColumn - 1)][std::size_t(iRow)];
        cell = !cell;
    } else if (iModifiers.testFlag(Qt::ShiftModifier)) {
        // Writes all 168 cells: after Shift and a click on row 9, hour 9 is on for seven days and
        // every other hour is off.
        for (auto& day : fRestrictionHours)
            for (int hour = 0; hour < 24; ++hour)
                day[std::size_t(hour)] = hour == iRow;
    } else {
        // The state of all seven days is gathered before any is changed. If six of them allow the
        // hour, the first click completes the seventh and the next one turns all off.
        bool allAllowed = true;
        for (const auto& day : fRestrictionHours)
            allAllowed = allAllowed && day[std::size_t(iRow)];
        for (auto& day : fRestrictionHours)
            day[std::size_t(iRow)] = !allAllowed;
    }
    PaintRestrictions();
}

// Two passes with the same choice of days: the first one only reads, so that the second can give
// all chosen cells one common value. Column 3 picks day index 2, column 0 picks every day.
void TBaseDBTemplateItemConfigForm::RestrictionHeaderClicked(int iColumn) {
    if (iColumn < 0 || iColumn > 7)
        return;
    bool allAllowed = true;
    for (std::size_t day = 0; day < 7; ++day)
        if (iColumn == 0 || day == std::size_t(iColumn - 1))
            for (bool cell : fRestrictionHours[day])
                allAllowed = allAllowed && cell;
    for (std::size_t day = 0; day < 7; ++day)
        if (iColumn == 0 || day == std::size_t(iColumn - 1))
            fRestrictionHours[day].fill(!allAllowed);
    PaintRestrictions();
}

// Redraws the whole grid from fRestrictionHours and has to follow every change of it. The indexes
// are swapped between the two: the table takes the hour first, the field the day.
void TBaseDBTemplateItemConfigForm::PaintRestrictions() {
    const QIcon allowed = RestrictionImage(true);
    const QIcon forbidden = RestrictionImage(false);
    for (int hour = 0; hour < 24; ++hour)
        for (int day = 0; day < 7; ++day)
            sgRestrictions->item(hour, day + 1)
                ->setIcon(fRestrictionHours[std::size_t(day)][std::size_t(hour)] ? allowed : forbidden);
}
