/*
 * Shows and edits weekly template assignments as a grid of 24 hours by 7 days, for one
 * sub-playlist and one kind at a time. The constructor loads the sub-playlists, both template
 * lists and then the assignments into memory; the two tab bars merely choose which loaded week
 * ShowGrid draws. Menu choices and imports change that week in memory and redraw it. The server
 * sees the changes when SaveAssignments sends them. Cells hold template IDs, and names and colors
 * are looked up in the loaded lists on drawing.
 */
#include "DB/GUI/Templates/DBAdminTemplateGridForm.h"

#include "Classes/Routines/Translation.h"
#include "DB/GUI/Templates/TemplateAssignmentFile.h"
#include "DB/GUI/Templates/TemplateList.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int cHourColumnWidth = 60;
constexpr std::array<TColor, 5> cTemplateColors{0x0000FF, 0x008000, 0x800080, 0x008080, 0x000000};

// The sub-playlist is addressed by its position in the list, counted from 0: akMusic with 2 gives
// "/musictemplateassignments/2".
QString AssignmentURL(TAssignmentKind iKind, int iSubPlaylist) {
    return (iKind == TAssignmentKind::akHour ? QStringLiteral("/hourtemplateassignments/%1")
                                             : QStringLiteral("/musictemplateassignments/%1"))
        .arg(iSubPlaylist);
}

} // namespace

TDBAdminTemplateGridForm::TDBAdminTemplateGridForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)) {
    setWindowTitle(Translate("Template Assignments"));
    resize(863, 665);
    auto* layout = new QVBoxLayout(this);
    tcSubPlaylists = new QTabBar(this);
    tcSubPlaylists->setObjectName(QStringLiteral("tcSubPlaylists"));
    layout->addWidget(tcSubPlaylists);
    tcKind = new QTabBar(this);
    tcKind->setObjectName(QStringLiteral("tcKind"));
    // The tab order must match TAssignmentKind, because the tab index is cast straight to the enum
    // when the tab changes: 0 is akHour, 1 is akMusic.
    tcKind->addTab(Translate("Hour Template"));
    tcKind->addTab(Translate("Music Template"));
    layout->addWidget(tcKind);
    // Row 0 holds the day names and column 0 the hours, so the cell at (row, column) stands for
    // hour row - 1 on day column - 1, with day 0 being Monday.
    sgAssignments = new QTableWidget(25, 8, this);
    sgAssignments->setObjectName(QStringLiteral("sgAssignments"));
    sgAssignments->horizontalHeader()->setVisible(false);
    sgAssignments->verticalHeader()->setVisible(false);
    sgAssignments->verticalHeader()->setDefaultSectionSize(18);
    // The hour column keeps its 60 pixels; the days share the rest.
    sgAssignments->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // This has to follow the call that stretches all columns, which would otherwise override the
    // fixed mode of column 0.
    sgAssignments->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    sgAssignments->setColumnWidth(0, cHourColumnWidth);
    sgAssignments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAssignments->setWordWrap(false);
    sgAssignments->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgAssignments->setContextMenuPolicy(Qt::CustomContextMenu);
    const QStringList days{Translate("Monday"),   Translate("Tuesday"), Translate("Wednesday"),
                           Translate("Thursday"), Translate("Friday"),  Translate("Saturday"),
                           Translate("Sunday")};
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 8; ++column) {
            // Every position gets an item here, which lets ShowGrid use the result of item()
            // without a null check.
            auto* cell = new QTableWidgetItem;
            if (row == 0 || column == 0) {
                cell->setText(row == 0 && column == 0 ? Translate("Hour")
                              : row == 0              ? days[column - 1]
                                                      : QString::number(row - 1));
                // Enabled but not selectable, so that clicking a heading does not add it to the
                // selection.
                cell->setFlags(Qt::ItemIsEnabled);
                cell->setBackground(palette().button());
            } else {
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            sgAssignments->setItem(row, column, cell);
        }
    layout->addWidget(sgAssignments, 1);
    layout->addWidget(new QLabel(
        Translate("To change an assignment, select one or more slots and then right-click your selection."),
        this));
    auto* buttons = new QHBoxLayout;
    btnImport = new QPushButton(Translate("Import..."), this);
    btnExport = new QPushButton(Translate("Export..."), this);
    btnOk = new QPushButton(Translate("OK"), this);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnExport);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    SetCancelButton(btnCancel);

    // EndUpdate has to balance this call on failure too, hence the catch that ends the update and
    // passes the exception on.
    fDatabase->BeginUpdate();
    try {
        fSubPlaylists = fDatabase->GetSubPlaylists();
        // The vector needs its full size before LoadAssignments, which writes into its elements by
        // index.
        fAssignment.resize(std::size_t(fSubPlaylists->GetCount()));
        for (int i = 0; i < fSubPlaylists->GetCount(); ++i)
            tcSubPlaylists->addTab(fSubPlaylists->GetItem(i));
        // With a single sub-playlist there is nothing to choose, so the bar is hidden; its index
        // stays 0.
        tcSubPlaylists->setVisible(fSubPlaylists->GetCount() > 1);
        LoadTemplates(TAssignmentKind::akHour);
        LoadTemplates(TAssignmentKind::akMusic);
        LoadAssignments();
    } catch (...) {
        fDatabase->EndUpdate();
        throw;
    }
    fDatabase->EndUpdate();
    btnOk->setEnabled(CanEdit());

    // The tab signals are connected after loading because adding the first tab already changes the
    // current index, which would draw the grid before the data is there.
    connect(tcSubPlaylists, &QTabBar::currentChanged, this, [this](int iIndex) { SetSubPlaylist(iIndex); });
    connect(tcKind, &QTabBar::currentChanged, this, [this](int iIndex) { SetKind(TAssignmentKind(iIndex)); });
    connect(sgAssignments, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& iPosition) { ShowPopup(iPosition); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(
            this, Translate("Export..."), QString(), Translate("XML File (*.xml)") + QStringLiteral(";;"));
        // An empty name means that the file dialog was cancelled.
        if (name.isEmpty())
            return;
        // The extension is added only when the name has none: "week" becomes "week.xml", while
        // "week.txt" stays as it is.
        ReportingErrors(
            [&] { ExportToFile(QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".xml") : name); });
    });
    connect(btnImport, &QPushButton::clicked, this, [this] {
        const QString name =
            QFileDialog::getOpenFileName(this, Translate("Import..."), QString(),
                                         Translate("XML file (*.xml)") + QStringLiteral(";;") +
                                             Translate("All files") + QStringLiteral(" (*)"));
        if (!name.isEmpty())
            ReportingErrors([&] { ImportFromFile(name); });
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The dialog closes only after a complete save; when SaveAssignments returns false or
        // throws, it stays open with the assignments still in memory.
        ReportingErrors([this] {
            if (SaveAssignments())
                accept();
        });
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The grid is still empty at this point, since the tab signals were not connected during
    // loading; this call draws it for the first time.
    SetKind(TAssignmentKind::akHour);
}

bool TDBAdminTemplateGridForm::CanEdit() const {
    return fDatabase->GetUserLevel() >= TDBUserLevel::ulManager;
}

// Fills the template list of a kind and builds its context menu in the same order. Each menu
// action keeps its template's position in the list, so the list must not be reordered or shortened
// while the menu exists. The delete entry passes -1 instead of a position. The form owns the menu
// as its parent.
void TDBAdminTemplateGridForm::LoadTemplates(TAssignmentKind iKind) {
    const QString url = iKind == TAssignmentKind::akHour ? QStringLiteral("/hourtemplates/")
                                                         : QStringLiteral("/musictemplates/");
    TKindTemplates& templates = fTemplates[std::size_t(iKind)];
    auto* menu = new QMenu(this);
    fMenus[std::size_t(iKind)] = menu;
    QAction* remove = menu->addAction(Translate("Delete Assignment"));
    remove->setEnabled(CanEdit());
    connect(remove, &QAction::triggered, this, [this] { AssignSelection(-1); });
    menu->addSeparator();
    for (const TTemplateListEntry& entry : RequestTemplateList(fDatabase, url)) {
        const int index = int(templates.size());
        // Colors repeat after five templates: index 4 gets the last color, and index 5 gets 5 % 5
        // = 0, the first one again.
        templates.push_back(
            {entry.ID, entry.Name, cTemplateColors[std::size_t(index) % cTemplateColors.size()]});
        QAction* action = menu->addAction(entry.Name);
        action->setEnabled(CanEdit());
        connect(action, &QAction::triggered, this, [this, index] { AssignSelection(index); });
    }
}

// Sends two requests per sub-playlist, one for each kind, and moves the progress one step per
// sub-playlist: three sub-playlists make six requests and three steps. The answers are parsed
// straight into fAssignment.
void TDBAdminTemplateGridForm::LoadAssignments() {
    const auto progress = std::make_shared<TProgressFormWrapper>(
        fInstance, Translate("Loading assignments..."), fSubPlaylists->GetCount(), true);
    for (int i = 0; i < fSubPlaylists->GetCount(); ++i) {
        progress->SetCurrentItem(fSubPlaylists->GetItem(i));
        for (const TAssignmentKind kind : {TAssignmentKind::akHour, TAssignmentKind::akMusic})
            ParseTemplateAssignments(fDatabase->ProcessRequest(QStringLiteral("GET"), AssignmentURL(kind, i),
                                                               nullptr, nullptr, nullptr),
                                     fAssignment[std::size_t(i)][std::size_t(kind)]);
        progress->StepIt();
    }
}

const TTemplateAssignmentGrid& TDBAdminTemplateGridForm::GetAssignments(int iSubPlaylist,
                                                                        TAssignmentKind iKind) const {
    // The sub-playlist index is range checked by at(), which throws std::out_of_range; the kind
    // index is not checked.
    return fAssignment.at(std::size_t(iSubPlaylist))[std::size_t(iKind)];
}

// The week being shown, open for writing. With no sub-playlists at() throws, so callers test
// fAssignment for being empty first.
TTemplateAssignmentGrid& TDBAdminTemplateGridForm::Current() {
    return fAssignment.at(std::size_t(fSubPlaylist))[std::size_t(fKind)];
}

// Searches the list of the kind from the start and returns null when the ID is not in it. The
// pointer leads into fTemplates and would dangle if that vector grew, so it is for immediate use.
const TDBAdminTemplateGridForm::TTemplateLine*
TDBAdminTemplateGridForm::FindTemplate(TAssignmentKind iKind, const QString& iID) const {
    for (const TTemplateLine& line : fTemplates[std::size_t(iKind)])
        if (line.ID == iID)
            return &line;
    return nullptr;
}

// An ID without a listed template gives an empty text, just like a free cell, but the ID itself
// stays in the week and is sent again on saving.
QString TDBAdminTemplateGridForm::CellText(int iDay, int iHour) const {
    if (fAssignment.empty())
        return {};
    const QString& id = GetAssignments(fSubPlaylist, fKind)[std::size_t(iDay)][std::size_t(iHour)];
    const TTemplateLine* line = id.isEmpty() ? nullptr : FindTemplate(fKind, id);
    return line ? line->Name : QString();
}

// ColorNone stands for a cell without a listed template; ShowGrid then uses the normal text color.
TColor TDBAdminTemplateGridForm::CellColor(int iDay, int iHour) const {
    if (fAssignment.empty())
        return ColorNone;
    const TTemplateLine* line =
        FindTemplate(fKind, GetAssignments(fSubPlaylist, fKind)[std::size_t(iDay)][std::size_t(iHour)]);
    return line ? line->Color : ColorNone;
}

// Null below manager level, which makes ShowPopup do nothing.
QMenu* TDBAdminTemplateGridForm::KindMenu(TAssignmentKind iKind) const {
    return CanEdit() ? fMenus[std::size_t(iKind)] : nullptr;
}

void TDBAdminTemplateGridForm::ShowGrid() {
    for (int day = 0; day < 7; ++day)
        for (int hour = 0; hour < 24; ++hour) {
            // The offset skips the headings: day 2 (Wednesday) at hour 5 is the item in row 6,
            // column 3.
            QTableWidgetItem* cell = sgAssignments->item(hour + 1, day + 1);
            cell->setText(CellText(day, hour));
            const TColor color = CellColor(day, hour);
            // The color is set for empty cells too, since a cell would otherwise keep the color of
            // the week drawn before.
            cell->setForeground(color == ColorNone ? palette().text() : QBrush(ColorOfTColor(color)));
        }
}

void TDBAdminTemplateGridForm::SetSubPlaylist(int iIndex) {
    // QTabBar reports -1 when it has no current tab; such an index is ignored and the previous
    // week stays.
    if (iIndex < 0 || iIndex >= int(fAssignment.size()))
        return;
    fSubPlaylist = iIndex;
    ShowGrid();
}

void TDBAdminTemplateGridForm::SetKind(TAssignmentKind iKind) {
    fKind = iKind;
    ShowGrid();
}

void TDBAdminTemplateGridForm::ShowPopup(const QPoint& iPosition) {
    // For a scroll area such as the table, the position of the menu request is relative to the
    // viewport, not to the table itself.
    if (QMenu* menu = KindMenu(fKind))
        menu->popup(sgAssignments->viewport()->mapToGlobal(iPosition));
}

// Writes one template ID, or an empty one, to all selected slots of the week shown. This changes
// memory only; the grid is redrawn once at the end.
void TDBAdminTemplateGridForm::AssignSelection(int iTemplateIndex) {
    if (fAssignment.empty() || !CanEdit())
        return;
    const TKindTemplates& templates = fTemplates[std::size_t(fKind)];
    // Only the upper bound is tested, as a negative index is the request to clear the slots.
    if (iTemplateIndex >= int(templates.size()))
        return;
    const QString id = iTemplateIndex < 0 ? QString() : templates[std::size_t(iTemplateIndex)].ID;
    TTemplateAssignmentGrid& grid = Current();
    for (const QTableWidgetSelectionRange& range : sgAssignments->selectedRanges())
        for (int row = std::max(1, range.topRow()); row <= range.bottomRow(); ++row)
            for (int column = std::max(1, range.leftColumn()); column <= range.rightColumn(); ++column)
                grid[std::size_t(column - 1)][std::size_t(row - 1)] = id;
    ShowGrid();
}

// Writes just the week shown, not the other kind or the other sub-playlists, and includes changes
// not yet saved to the server.
void TDBAdminTemplateGridForm::ExportToFile(const QString& iFilename) {
    if (!fAssignment.empty())
        SaveTemplateAssignmentFile(Current(), iFilename);
}

void TDBAdminTemplateGridForm::ImportFromFile(const QString& iFilename) {
    if (fAssignment.empty())
        return;
    // The loader gets the IDs of the current kind to tell which references in the file still have
    // a template. A file is therefore judged against the kind whose tab is open.
    QStringList known;
    for (const TTemplateLine& line : fTemplates[std::size_t(fKind)])
        known << line.ID;
    bool skipped = false;
    if (LoadTemplateAssignmentFile(iFilename, known, Current(), skipped) ==
        TTemplateAssignmentImport::taiInvalidFile) {
        MessageDlgEx(Translate("Invalid input file."), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                     {Translate("OK")});
        return;
    }
    // The grid is redrawn before the warning, so the imported week is already visible behind the
    // message.
    ShowGrid();
    if (skipped)
        MessageDlgEx(
            Translate(
                "The import file contained one or more references to templates that don't exist anymore."),
            TMsgDlgType::mtWarning, Translate("Warning"), 0, 0, {Translate("OK")});
}

// Stores both weeks of each sub-playlist in turn. An exception from a request leaves the method at
// once, so the requests after it are not sent.
bool TDBAdminTemplateGridForm::SaveAssignments() {
    if (!CanEdit())
        return false;
    const auto progress = std::make_shared<TProgressFormWrapper>(
        fInstance, Translate("Saving assignments..."), fSubPlaylists->GetCount(), true);
    for (int i = 0; i < int(fAssignment.size()); ++i) {
        progress->SetCurrentItem(fSubPlaylists->GetItem(i));
        for (const TAssignmentKind kind : {TAssignmentKind::akHour, TAssignmentKind::akMusic})
            fDatabase->ProcessRequest(
                QStringLiteral("PUT"), AssignmentURL(kind, i),
                TemplateAssignmentsToDocument(fAssignment[std::size_t(i)][std::size_t(kind)]), nullptr,
                nullptr);
        progress->StepIt();
        // Cancelling is looked at after both kinds of a sub-playlist have gone out. Weeks already
        // sent are not taken back: a cancel noticed after the second of four sub-playlists leaves
        // the first two stored and the last two unsent.
        if (progress->WasCanceled())
            return false;
    }
    return true;
}
