/*
 * Runs the window of the configuration utility: a tree on the left picks a sheet in the stacked
 * widget on the right. Playlist and player settings are loaded into arrays of records at
 * construction, and one shared sheet per kind shows whichever record the chosen node stands for;
 * each edit goes straight back into that record. Further pages come from the instance's factory
 * and keep their own state. The counts being edited also drive the playback device nodes and are
 * reported to others through TEngineInfo. Save writes the records and then the pages; closing the
 * window otherwise leaves the records unsaved.
 */
#include "GUI/Settings/ConfigUtility/ConfigForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/GuardPassword.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/Settings/ConfigUtility/UpgradeConfigPage.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/Settings/Window/ConfigPageTree.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <mutex>

namespace {

const QString cProductTitle = QStringLiteral("VELMAR CORAVEL");
constexpr int cClientWidth = 780;
constexpr int cClientHeight = 560;
constexpr int cTreeWidth = 201;
// Holds the ordinal of the enumeration member a check list row stands for, since filtered lists
// have fewer rows than members.
constexpr int cMemberRole = Qt::UserRole;

const QStringList cTimeFormats = {QStringLiteral("hh:n!n:ss"),     QStringLiteral("hh:n!n:ss.u"),
                                  QStringLiteral("hh:n!n:ss.zzz"), QStringLiteral("hh:nn:ss"),
                                  QStringLiteral("nn:s!s"),        QStringLiteral("nn:s!s.u")};

// The captions of the members, in member order, for the sets whose enumerations carry none.
QStringList TranslatedList(std::initializer_list<const char*> iTexts) {
    QStringList result;
    for (const char* text : iTexts)
        result << Translate(text);
    return result;
}

template <KeyedEnum T>
QStringList EnumCaptions() {
    QStringList result;
    for (int i = 0; i < EnumCount<T>(); ++i)
        result << TEnum<T>::ToCaption(T(i));
    return result;
}

// Captions are matched to members by position, and NewCheckList looks them up by ordinal even when
// a member is hidden. Inserting or reordering a text here without the same change in the
// enumeration puts labels on the wrong options; the caption lists below follow the same rule.
QStringList ProgressBarCaptions() {
    return TranslatedList({"Enable progress bar", "Show ramp in progress bar",
                           "Split progress bar during ramp", "Show only nearest ramp",
                           "Auto-hide when inactive"});
}

QStringList PlayerControlOptionCaptions() {
    return TranslatedList({"Auto load in assist mode",
                           "Auto load on demand",
                           "Only auto-load if all other players are empty",
                           "Auto close on STOP in assist mode",
                           "Auto close at EOF in assist mode",
                           "Auto rewind at EOF in assist mode",
                           "Auto release PAUSE when other player is playing or started",
                           "Auto PFL OFF on START",
                           "Auto close PFL at EOF",
                           "Auto fadeout at Fade Out marker in assist mode",
                           "Use in automation mode",
                           "Move item to history when closing paused/EOF player",
                           "Move item to history when closing loaded player",
                           "Include in logging",
                           "Allow simultaneous playback and PFL",
                           "Only use PFL audio device while player is playing",
                           "PFL during playback starts End Mon",
                           "Loop audio",
                           "Hook mode",
                           "Switch off loop mode when player is closed",
                           "Switch off hook mode when player is closed"});
}

QStringList PlayerButtonCaptions() {
    return TranslatedList({"Show Start button", "Show Stop button", "Show Pause button", "Show Close button",
                           "Show PFL button", "Show Loop button", "Show Hook button", "Show Fade Out button",
                           "Show Reset button"});
}

QStringList WaveformCaptions() {
    return TranslatedList({"Enable waveform display", "Live update", "Show current position as line",
                           "Show segment before current position using a different color", "Show cue markers",
                           "Show cue marker labels", "Show cue marker position",
                           "Immediately test cue markers after modification", "Show fade envelope",
                           "Show volume envelope", "Show timeline", "Show item titles", "Show scrollbar",
                           "Mouse navigation", "Read only"});
}

// A check list of the shown members of a set; each entry carries its member's ordinal.
template <KeyedEnum T>
QListWidget* NewCheckList(QWidget* iParent, const char* iName, const QStringList& iCaptions,
                          TEnumSet<T> iShown = TEnumSet<T>::All()) {
    auto* list = new QListWidget(iParent);
    list->setObjectName(QString::fromUtf8(iName));
    // Ends at the shorter of the enumeration and the captions: a member without a caption gets no
    // row instead of an index out of range, and TakeSet then leaves its stored state alone.
    for (int i = 0; i < EnumCount<T>() && i < iCaptions.size(); ++i) {
        if (!iShown.Contains(T(i)))
            continue;
        auto* item = new QListWidgetItem(iCaptions[i], list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(cMemberRole, i);
    }
    return list;
}

// Checks the rows to match iSet. Signals are blocked because itemChanged is connected to the
// handlers that copy the controls into the current record; showing a set is not an edit.
template <KeyedEnum T>
void ShowSet(QListWidget* iList, TEnumSet<T> iSet) {
    const QSignalBlocker blocker(iList);
    for (int i = 0; i < iList->count(); ++i) {
        QListWidgetItem* item = iList->item(i);
        item->setCheckState(iSet.Contains(T(item->data(cMemberRole).toInt())) ? Qt::Checked : Qt::Unchecked);
    }
}

// The members that the list does not show keep their state.
template <KeyedEnum T>
void TakeSet(const QListWidget* iList, TEnumSet<T>& ioSet) {
    // Changes ioSet in place instead of building a new one. If the set holds members 0 and 3 and
    // the list shows 0 and 1 with only 1 checked, the result is 1 and 3: member 3 has no row and
    // survives.
    for (int i = 0; i < iList->count(); ++i) {
        const QListWidgetItem* item = iList->item(i);
        const T member = T(item->data(cMemberRole).toInt());
        if (item->checkState() == Qt::Checked)
            ioSet.Include(member);
        else
            ioSet.Exclude(member);
    }
}

QComboBox* NewTimeFormatBox(QWidget* iParent, const char* iName) {
    auto* box = new QComboBox(iParent);
    box->setObjectName(QString::fromUtf8(iName));
    box->setEditable(true);
    // Keeps typed text out of the drop-down list, where pressing Enter would otherwise add it. The
    // entries are suggestions; the records store the edit text.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(cTimeFormats);
    return box;
}

// Puts text into the box without emitting editTextChanged, so displaying a record does not count
// as typing.
void ShowText(QComboBox* iBox, const QString& iText) {
    const QSignalBlocker blocker(iBox);
    iBox->setEditText(iText);
}

QSpinBox* NewSpinBox(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep = 1) {
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromUtf8(iName));
    box->setRange(iMin, iMax);
    box->setSingleStep(iStep);
    box->setMaximumWidth(100);
    return box;
}

QWidget* NewTab(QTabWidget* iTabs, const QString& iCaption, QWidget* iContent) {
    auto* tab = new QWidget(iTabs);
    auto* layout = new QVBoxLayout(tab);
    // Adding the content to the layout moves it from its former parent to the new tab, so the
    // lists created with the tab widget as parent end up inside their own tab.
    layout->addWidget(iContent);
    iTabs->addTab(tab, iCaption);
    return tab;
}

} // namespace

// The engine information of the utility: the counts as they are being edited. Whoever still
// holds it after the window has gone hears of no playlists.
class TConfigForm::TEngineInfo final : public IEngineInfo {
public:
    // Keeps a plain pointer to the form. Shared owners may outlive the window, so the form's
    // destructor calls Detach, after which the counts read 0 and a new cart player count is
    // ignored.
    explicit TEngineInfo(TConfigForm& iForm) : fForm(&iForm) {}
    void Detach() { fForm = nullptr; }
    int GetPlaybackControlCount() override { return fForm ? fForm->edPlaylistCount->value() : 0; }
    // The index is checked against the fixed number of records, not against the playlist count
    // being edited, so a playlist beyond that count still reports the player count of its record.
    int GetPlayerCount(int iIndex) override {
        if (!fForm || iIndex < 0 || iIndex >= cMaxPlaylistCount)
            return 0;
        return fForm->fPlaylistConfig[std::size_t(iIndex)].PlayerCount;
    }
    int GetCartPlayerCount() override { return fForm ? fForm->fCartPlayerCount : 0; }
    void SetCartPlayerCount(int iValue) override {
        if (fForm)
            fForm->SetCartPlayerCount(iValue);
    }

private:
    TConfigForm* fForm;
};

TConfigForm::TConfigForm(const IInstanceDataPtr& iInstance, QWidget* iParent)
    : QWidget(iParent), fInstance(iInstance), fEngineInfo(std::make_shared<TEngineInfo>(*this)) {
    setObjectName(QStringLiteral("ConfigForm"));
    // Comes before the settings pages are created, because a page may ask the instance for its
    // engine information while it is being built; the cartwall page does so in its constructor.
    SetInstanceClient(fInstance, fEngineInfo, true);
    resize(cClientWidth, cClientHeight);

    QString caption = cProductTitle + QLatin1Char(' ') + Translate("Configuration");
    // An instance of another type, or one without a name, keeps the plain title. A name of
    // "Studio" puts "Studio - " in front of it.
    if (const auto ondalis = std::dynamic_pointer_cast<TOndalisInstance>(fInstance);
        ondalis && !ondalis->GetInstanceName().isEmpty())
        caption = ondalis->GetInstanceName() + QStringLiteral(" - ") + caption;
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    tvMenu = new QTreeWidget(this);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setHeaderHidden(true);
    tvMenu->setFixedWidth(cTreeWidth);
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pcConfig = new QStackedWidget(this);
    pcConfig->setObjectName(QStringLiteral("pcConfig"));
    body->addWidget(tvMenu);
    body->addWidget(pcConfig, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout();
    btnSave = new QPushButton(Translate("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Cancel(); });

    // The order of these calls fixes the sheet indexes, which must match cpWelcome, cpPlaylists,
    // cpPlaylist, cpPlayer and cpUpgrade: the tree nodes hold those numbers and NodeChanged hands
    // them to the stacked widget. The pages from the factory are added behind them.
    pcConfig->addWidget(CreateWelcomePage());
    pcConfig->addWidget(CreatePlaylistsPage());
    pcConfig->addWidget(CreatePlaylistPage());
    pcConfig->addWidget(CreatePlayerPage());
    fUpgradePage = CreateUpgradePage();
    pcConfig->addWidget(fUpgradePage);
    CreateSkeleton();

    IConfiguration& config = *fInstance->GetConfig();
    {
        // valueChanged is already connected and would rebuild the playlist nodes and devices here,
        // before the records they read from have been loaded. The explicit calls after the loop do
        // that work once.
        const QSignalBlocker blocker(edPlaylistCount);
        edPlaylistCount->setValue(ReadPlaylistCount(config));
    }
    // Every record is loaded, whatever the counts: they only decide what is shown and saved.
    for (int i = 0; i < cMaxPlaylistCount; ++i) {
        fPlaylistConfig[std::size_t(i)] = ReadPlaylistConfig(config, i);
        for (int j = 0; j < cMaxPlayerCount; ++j)
            fPlayerConfig[std::size_t(i)][std::size_t(j)] = ReadPlayerConfig(config, i, j);
    }
    UpdatePlaylistNodes();
    UpdatePlayerDevices();
    // Needs the records and the playlist count in place: a page that sets the cart player count
    // while it is built makes UpdatePlayerDevices run at once, and that reads both.
    CreateSettingsPages();
    // Runs after the pages have found their nodes. Skeleton groups that received neither a page
    // nor a child go away here; earlier, the placeholders would have gone before a page could use
    // them.
    RemoveEmptyGroupNodes(*tvMenu);

    // Selected before the signal is connected, so NodeChanged does not run for it; the welcome
    // sheet is set directly further down.
    tvMenu->setCurrentItem(tvMenu->topLevelItem(0));
    connect(tvMenu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* iNode, QTreeWidgetItem*) { NodeChanged(iNode); });
    connect(tvMenu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* iNode) {
        // A second click on the shown node shows its record again.
        if (iNode == tvMenu->currentItem())
            NodeChanged(iNode);
    });
    pcConfig->setCurrentIndex(cpWelcome);
    // Building the playlist nodes has expanded the whole tree, so it is folded again before the
    // first top node is opened.
    tvMenu->collapseAll();
    if (QTreeWidgetItem* first = tvMenu->topLevelItem(0))
        first->setExpanded(true);
    // Opens modal dialogs from within the constructor, so when errors were logged the caller gets
    // the window after the operator has closed them.
    AnnounceStartupErrors();
}

TConfigForm::~TConfigForm() {
    // The pages are children of their sheets and go with them; they go first, while the
    // window still answers their questions.
    for (TBaseConfigPageForm* page : fPages)
        delete page;
    fPages.clear();
    // Follows the deletion of the pages, which may still use the instance and its engine
    // information while they are destroyed. Detach comes last because the shared engine
    // information can live on with another holder, and its pointer to this window would dangle.
    SetInstanceClient(fInstance, fEngineInfo, false);
    fEngineInfo->Detach();
}

IEngineInfoPtr TConfigForm::GetEngineInfo() const {
    return fEngineInfo;
}

int TConfigForm::GetActivePageIndex() const {
    return pcConfig->currentIndex();
}

// Lays out the fixed order of the tree before pages arrive. A page is placed by the captions along
// its path, so the node "Favorites" under "Cartwall" waits for the page with that path; without
// the skeleton the order would depend on the factory. The playlist root and the upgrade node are
// remembered because later code changes or selects them directly.
void TConfigForm::CreateSkeleton() {
    QTreeWidget& tree = *tvMenu;
    const auto group = [&tree](QTreeWidgetItem* iParent, const char* iCaption, int iPage = cNoPage) {
        QTreeWidgetItem* node = AddConfigNode(tree, iParent, Translate(iCaption), iPage);
        // A node without a sheet has nothing to show, so it cannot be selected; it still serves as
        // a parent or as a place for a page.
        if (iPage == cNoPage)
            node->setFlags(node->flags() & ~Qt::ItemIsSelectable);
        return node;
    };
    const auto groupWith = [&group](const char* iCaption, std::initializer_list<const char*> iChildren) {
        QTreeWidgetItem* node = group(nullptr, iCaption);
        for (const char* child : iChildren)
            group(node, child);
        return node;
    };
    group(nullptr, "Welcome", cpWelcome);
    fPlaylistRootNode = group(nullptr, "Playlists", cpPlaylists);
    groupWith("Cartwall", {"General", "Options", "Window", "Favorites"});
    for (const char* caption : {"Audio Devices", "Audio Settings"})
        group(nullptr, caption);
    groupWith("GUI", {"General", "Browser", "Progress Bar"});
    for (const char* caption : {"Remote Control", "Logging", "Databases", "Notification Scripts", "Actions",
                                "Encoder", "Voice Tracking", "Regionalization"})
        group(nullptr, caption);
    groupWith("Miscellaneous",
              {"File Import", "File Repository", "Attributes", "File Management", "Runtime Features",
               "Serial Ports", "Settings", "Options", "File Extensions"});
    QTreeWidgetItem* advanced = groupWith("Advanced", {"Data Folders", "Modules"});
    fUpgradeNode = group(advanced, "Upgrade", cpUpgrade);
}

QWidget* TConfigForm::CreateWelcomePage() {
    auto* page = new QWidget(pcConfig);
    page->setObjectName(QStringLiteral("tsWelcome"));
    // Without this the widget would not paint its background, and the white set in the palette
    // would have no effect.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    auto* layout = new QVBoxLayout(page);
    auto* picture = new QLabel(page);
    try {
        picture->setPixmap(
            QPixmap::fromImage(TGUIContext::Get().Store().GetPNG(QStringLiteral("oem__config"))->GetImage()));
    } catch (const Exception&) {
        // An edition without its own picture welcomes with the text alone.
    }
    auto* text = new QLabel(Translate("Welcome to the %1 configuration utility!").arg(cProductTitle), page);
    text->setObjectName(QStringLiteral("lblWelcome"));
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return page;
}

QWidget* TConfigForm::CreatePlaylistsPage() {
    auto* page = new QWidget(pcConfig);
    page->setObjectName(QStringLiteral("tsPlaylists"));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout();
    edPlaylistCount = NewSpinBox(page, "edPlaylistCount", 0, cMaxPlaylistCount);
    form->addRow(Translate("Number of playlists:"), edPlaylistCount);
    layout->addLayout(form);
    layout->addWidget(new QLabel(Translate("Choose a playlist from the menu tree to configure it."), page));
    layout->addStretch(1);
    // Lowering the count removes nodes and devices but leaves the records alone. Going from 3 to 2
    // and back to 3 before saving therefore brings the third playlist back with its edits.
    connect(edPlaylistCount, &QSpinBox::valueChanged, this, [this] {
        UpdatePlaylistNodes();
        UpdatePlayerDevices();
    });
    return page;
}

QWidget* TConfigForm::CreatePlaylistPage() {
    auto* tabs = new QTabWidget(pcConfig);
    tabs->setObjectName(QStringLiteral("tsPlaylist"));

    auto* general = new QWidget(tabs);
    auto* generalForm = new QFormLayout(general);
    edPlayerCount = NewSpinBox(general, "edPlayerCount", 1, cMaxPlayerCount);
    edMaxHistoryCount = NewSpinBox(general, "edMaxHistoryCount", 0, 10000);
    generalForm->addRow(Translate("Player count:"), edPlayerCount);
    generalForm->addRow(Translate("Number of items to keep in the playlist history:"), edMaxHistoryCount);
    tabs->addTab(general, Translate("General"));

    clbPlaylistOptions = NewCheckList<TPlaybackControlOption>(tabs, "clbPlaylistOptions",
                                                              EnumCaptions<TPlaybackControlOption>());
    NewTab(tabs, Translate("Options"), clbPlaylistOptions);
    clbPlaylistGUIOptions =
        NewCheckList<TPlaylistGUIOption>(tabs, "clbPlaylistGUIOptions", EnumCaptions<TPlaylistGUIOption>());
    NewTab(tabs, Translate("GUI Options"), clbPlaylistGUIOptions);
    clbControlBarOptions =
        NewCheckList<TControlBarOption>(tabs, "clbControlBarOptions", EnumCaptions<TControlBarOption>());
    NewTab(tabs, Translate("Control Bar"), clbControlBarOptions);
    // Rows exist for the shown members alone, but the caption list still covers the hidden ones,
    // as captions are picked by ordinal.
    clbPlaylistProgressBarOptions = NewCheckList<TProgressBarOption>(
        tabs, "clbPlaylistProgressBarOptions", ProgressBarCaptions(), ShownProgressBarOptions());
    NewTab(tabs, Translate("Progress Bar"), clbPlaylistProgressBarOptions);

    auto* display = new QWidget(tabs);
    auto* displayLayout = new QVBoxLayout(display);
    auto* formats = new QGroupBox(Translate("Time Formats"), display);
    auto* formatsForm = new QFormLayout(formats);
    cbTimeFormatDuration = NewTimeFormatBox(formats, "cbTimeFormatDuration");
    cbTimeFormatRamp = NewTimeFormatBox(formats, "cbTimeFormatRamp");
    cbTimeFormatRampOverlay = NewTimeFormatBox(formats, "cbTimeFormatRampOverlay");
    cbTimeFormatEOFWarningOverlay = NewTimeFormatBox(formats, "cbTimeFormatEOFWarningOverlay");
    formatsForm->addRow(Translate("Duration:"), cbTimeFormatDuration);
    formatsForm->addRow(Translate("Ramp:"), cbTimeFormatRamp);
    formatsForm->addRow(Translate("Ramp Overlay:"), cbTimeFormatRampOverlay);
    formatsForm->addRow(Translate("EOF Warning Overlay:"), cbTimeFormatEOFWarningOverlay);
    auto* comment = new QGroupBox(Translate("Auto Comment"), display);
    auto* commentLayout = new QVBoxLayout(comment);
    mmAutoComment = new QPlainTextEdit(comment);
    mmAutoComment->setObjectName(QStringLiteral("mmAutoComment"));
    commentLayout->addWidget(mmAutoComment);
    displayLayout->addWidget(formats);
    displayLayout->addWidget(comment, 1);
    tabs->addTab(display, Translate("Display"));

    auto* columns = new QWidget(tabs);
    auto* columnsLayout = new QVBoxLayout(columns);
    auto* note = new QLabel(
        Translate(
            "Enter the name of attributes that should appear as additional columns . In the playout "
            "window, you can rearrange the columns with the mouse. Right-click the header to select the "
            "visible columns and save or reset the column layout."),
        columns);
    note->setWordWrap(true);
    mmAttributeColumns = new QPlainTextEdit(columns);
    mmAttributeColumns->setObjectName(QStringLiteral("mmAttributeColumns"));
    columnsLayout->addWidget(note);
    columnsLayout->addWidget(mmAttributeColumns, 1);
    tabs->addTab(columns, Translate("Columns"));

    // One handler serves the playlist controls: whichever changes, the whole sheet is copied into
    // the record. This is cheap and leaves no control with a path of its own, apart from the
    // player count, which also alters the tree.
    const auto take = [this] { TakePlaylistControls(); };
    connect(edPlayerCount, &QSpinBox::valueChanged, this, [this] {
        if (fShowing || !fCurrentPlaylistConfig)
            return;
        // The record has to be updated first, because the two calls below read PlayerCount from it
        // and not from the spin box. The guard above keeps a mere change of the shown playlist
        // from rebuilding nodes and devices.
        TakePlaylistControls();
        UpdatePlayerNodes(fCurrentPlaylist);
        UpdatePlayerDevices();
    });
    connect(edMaxHistoryCount, &QSpinBox::valueChanged, this, take);
    for (QListWidget* list :
         {clbPlaylistOptions, clbPlaylistGUIOptions, clbControlBarOptions, clbPlaylistProgressBarOptions})
        connect(list, &QListWidget::itemChanged, this, take);
    for (QComboBox* box :
         {cbTimeFormatDuration, cbTimeFormatRamp, cbTimeFormatRampOverlay, cbTimeFormatEOFWarningOverlay})
        connect(box, &QComboBox::editTextChanged, this, take);
    for (QPlainTextEdit* memo : {mmAutoComment, mmAttributeColumns})
        connect(memo, &QPlainTextEdit::textChanged, this, take);
    return tabs;
}

QWidget* TConfigForm::CreatePlayerPage() {
    auto* tabs = new QTabWidget(pcConfig);
    tabs->setObjectName(QStringLiteral("tsPlayer"));

    auto* general = new QWidget(tabs);
    auto* generalLayout = new QVBoxLayout(general);
    auto* appearance = new QGroupBox(Translate("Appearance"), general);
    auto* appearanceForm = new QFormLayout(appearance);
    edCaption = new QLineEdit(appearance);
    edCaption->setObjectName(QStringLiteral("edCaption"));
    cbColor = new TColorBox(appearance);
    cbColor->setObjectName(QStringLiteral("cbColor"));
    cbColor->AddExtendedColors();
    auto* btnCustomColor = new QPushButton(QStringLiteral("..."), appearance);
    btnCustomColor->setObjectName(QStringLiteral("btnCustomColor"));
    btnCustomColor->setFixedWidth(30);
    connect(btnCustomColor, &QPushButton::clicked, this, [this] {
        const QColor chosen =
            QColorDialog::getColor(ColorOfTColor(cbColor->GetSelectedColor()), this, Translate("Color"));
        // A cancelled dialog returns an invalid colour, which leaves the selection as it was.
        if (chosen.isValid())
            cbColor->SetSelectedColor(TColorOfColor(chosen));
    });
    cbDisplayMode = new QComboBox(appearance);
    cbDisplayMode->setObjectName(QStringLiteral("cbDisplayMode"));
    cbDisplayMode->addItems(EnumCaptions<TPlayerDisplayMode>());
    edEOFWarning = NewSpinBox(appearance, "edEOFWarning", 0, 1000);
    cbClickCommand = new QComboBox(appearance);
    cbClickCommand->setObjectName(QStringLiteral("cbClickCommand"));
    // Each entry carries the command's ordinal as its data, and showing and taking the record use
    // that data instead of the index. The display mode box above has no such data, so its index
    // must equal the ordinal.
    for (int i = 0; i < EnumCount<TPlayerCommand>(); ++i)
        cbClickCommand->addItem(PlayerCommandToText(TPlayerCommand(i)), i);
    edFadeDuration = NewSpinBox(appearance, "edFadeDuration", 0, 20000, 100);
    appearanceForm->addRow(Translate("Caption:"), edCaption);
    auto* color = new QHBoxLayout();
    color->addWidget(cbColor, 1);
    color->addWidget(btnCustomColor);
    appearanceForm->addRow(Translate("Color:"), color);
    appearanceForm->addRow(Translate("Default time display mode:"), cbDisplayMode);
    auto* eof = new QHBoxLayout();
    eof->addWidget(edEOFWarning);
    eof->addWidget(new QLabel(Translate("seconds before reaching EOF"), appearance), 1);
    appearanceForm->addRow(Translate("EOF warning:"), eof);
    appearanceForm->addRow(Translate("Command when clicked:"), cbClickCommand);
    auto* fade = new QHBoxLayout();
    fade->addWidget(edFadeDuration);
    fade->addWidget(new QLabel(Translate("(0 = default)"), appearance), 1);
    appearanceForm->addRow(Translate("Fade duration (ms):"), fade);
    auto* formats = new QGroupBox(Translate("Time Formats"), general);
    auto* formatsForm = new QFormLayout(formats);
    cbTimeFormatRemain = NewTimeFormatBox(formats, "cbTimeFormatRemain");
    cbTimeFormatElapsed = NewTimeFormatBox(formats, "cbTimeFormatElapsed");
    cbPlayerTimeFormatRamp = NewTimeFormatBox(formats, "cbPlayerTimeFormatRamp");
    formatsForm->addRow(Translate("Remaining time:"), cbTimeFormatRemain);
    formatsForm->addRow(Translate("Elapsed time:"), cbTimeFormatElapsed);
    formatsForm->addRow(Translate("Ramp:"), cbPlayerTimeFormatRamp);
    generalLayout->addWidget(appearance);
    generalLayout->addWidget(formats);
    generalLayout->addStretch(1);
    tabs->addTab(general, Translate("General"));

    clbPlayerControlOptions =
        NewCheckList<TPlayerControlOption>(tabs, "clbPlayerControlOptions", PlayerControlOptionCaptions());
    NewTab(tabs, Translate("Options"), clbPlayerControlOptions);
    clbPlayerOptions = NewCheckList<TPlayerOption>(tabs, "clbPlayerOptions", EnumCaptions<TPlayerOption>(),
                                                   ShownPlayerOptions());
    NewTab(tabs, Translate("GUI Options"), clbPlayerOptions);
    clbButtons = NewCheckList<TPlayerButton>(tabs, "clbButtons", PlayerButtonCaptions());
    NewTab(tabs, Translate("Buttons"), clbButtons);
    clbPlayerProgressBarOptions = NewCheckList<TProgressBarOption>(
        tabs, "clbPlayerProgressBarOptions", ProgressBarCaptions(), ShownProgressBarOptions());
    NewTab(tabs, Translate("Progress Bar"), clbPlayerProgressBarOptions);
    clbWaveformOptions =
        NewCheckList<TWaveformOption>(tabs, "clbWaveformOptions", WaveformCaptions(), ShownWaveformOptions());
    NewTab(tabs, Translate("Waveform"), clbWaveformOptions);
    clbPeakmeterOptions = NewCheckList<TPeakmeterOption>(
        tabs, "clbPeakmeterOptions", TranslatedList({"Enable peakmeter", "Show overload indicator"}));
    NewTab(tabs, Translate("Peakmeter"), clbPeakmeterOptions);
    auto* types = new QWidget(tabs);
    auto* typesLayout = new QVBoxLayout(types);
    clbItemTypes = NewCheckList<TPlaylistItemType>(types, "clbItemTypes", EnumCaptions<TPlaylistItemType>());
    typesLayout->addWidget(new QLabel(Translate("Only auto-load items of the following types:"), types));
    typesLayout->addWidget(clbItemTypes, 1);
    tabs->addTab(types, Translate("Item Types"));

    // As on the playlist sheet, a change in one control copies the whole sheet into the current
    // player record; TakePlayerControls ignores the signals sent while a record is being shown.
    const auto take = [this] { TakePlayerControls(); };
    connect(edCaption, &QLineEdit::textChanged, this, take);
    connect(cbColor, &QComboBox::currentIndexChanged, this, take);
    for (QComboBox* box : {cbDisplayMode, cbClickCommand})
        connect(box, &QComboBox::currentIndexChanged, this, take);
    for (QSpinBox* box : {edEOFWarning, edFadeDuration})
        connect(box, &QSpinBox::valueChanged, this, take);
    for (QComboBox* box : {cbTimeFormatRemain, cbTimeFormatElapsed, cbPlayerTimeFormatRamp})
        connect(box, &QComboBox::editTextChanged, this, take);
    for (QListWidget* list :
         {clbPlayerControlOptions, clbPlayerOptions, clbButtons, clbPlayerProgressBarOptions,
          clbWaveformOptions, clbPeakmeterOptions, clbItemTypes})
        connect(list, &QListWidget::itemChanged, this, take);
    return tabs;
}

// The sheet of the "Upgrade" node: the import of an older installation. A finished import
// ends the run without saving: the utility's records would overwrite the imported files.
TUpgradeConfigPage* TConfigForm::CreateUpgradePage() {
    auto* page = new TUpgradeConfigPage(pcConfig, fInstance);
    page->setObjectName(QStringLiteral("tsUpgrade"));
    QObject::connect(page, &TUpgradeConfigPage::Imported, this, [this] { close(); });
    return page;
}

// Creates one page for each adapter the factory offers. fPages keeps plain pointers in creation
// order, which is the order Save follows; the sheets own the pages, and the destructor deletes
// them early by way of this list.
void TConfigForm::CreateSettingsPages() {
    for (const IFactoryClassPtr& entry : fInstance->GetFactory().GetClasses<IConfigPageAdapter>()) {
        const auto adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
        if (!adapter)
            continue;
        fPages.push_back(AddConfigPageSheet(*pcConfig, *tvMenu, *adapter, fInstance, false));
    }
}

void TConfigForm::AnnounceStartupErrors() {
    const int errors = fInstance->GetLogger()->GetEntries()->GetEntryCount(TLogCategory::lcError);
    if (errors <= 0)
        return;
    MessageDlgEx(Translate("%1 error(s) occured during initialization.").arg(errors), TMsgDlgType::mtError,
                 Translate("Error"), 0, 0, {Translate("OK")});
    // The operator reads what went wrong before changing the settings.
    const std::unique_ptr<TSystemLogViewerForm> viewer(
        CreateInstanceForm<TSystemLogViewerForm>(this, fInstance));
    viewer->exec();
}

// Throws the playlist nodes away and builds them anew. A node's position under the root is the
// only link to its record: "Playlist 3" is child 2 and stands for record 2, so nothing else may be
// inserted among these children.
void TConfigForm::UpdatePlaylistNodes() {
    // Deleting the current node moves the selection, and the resulting signal would make
    // NodeChanged switch sheets while the nodes are half built.
    const QSignalBlocker blocker(tvMenu);
    tvMenu->setUpdatesEnabled(false);
    // takeChildren detaches the nodes and hands over their ownership, so they must be deleted
    // here.
    for (QTreeWidgetItem* child : fPlaylistRootNode->takeChildren())
        delete child;
    for (int n = 1; n <= edPlaylistCount->value(); ++n) {
        AddConfigNode(*tvMenu, fPlaylistRootNode, Translate("Playlist %1").arg(n), cpPlaylist);
        UpdatePlayerNodes(n - 1);
    }
    tvMenu->setUpdatesEnabled(true);
    tvMenu->expandAll();
}

void TConfigForm::UpdatePlayerNodes(int iPlaylist) {
    // child returns null for an index outside the playlists now in the tree, in which case there
    // is nothing to rebuild. The number of player nodes comes from the record, so that has to be
    // current before the call.
    QTreeWidgetItem* playlist = fPlaylistRootNode->child(iPlaylist);
    if (!playlist)
        return;
    const QSignalBlocker blocker(tvMenu);
    for (QTreeWidgetItem* child : playlist->takeChildren())
        delete child;
    for (int m = 1; m <= fPlaylistConfig[std::size_t(iPlaylist)].PlayerCount; ++m)
        AddConfigNode(*tvMenu, playlist, Translate("Player %1").arg(m), cpPlayer);
    tvMenu->expandAll();
}

// Rebuilds the playback nodes whose names start with "Player" from the counts being edited, before
// they are saved. With two playlists of 3 and 2 players, nodes are added for (0,0), (0,1), (0,2),
// (1,0) and (1,1). One update lock spans the removal and the additions.
void TConfigForm::UpdatePlayerDevices() {
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    TUpdateObject::TUpdateLocker lock(*devices);
    devices->DeleteNodesByPrefix(TAudioDeviceType::adtPlayback, QStringLiteral("Player"));
    for (int i = 0; i < edPlaylistCount->value(); ++i)
        for (int j = 0; j < fPlaylistConfig[std::size_t(i)].PlayerCount; ++j)
            AddPlayerDeviceNodes(*devices, i, j);
}

// Reached through the engine information, for instance when the cartwall page changes its grid. An
// unchanged count returns early, which spares the device nodes a needless rebuild.
void TConfigForm::SetCartPlayerCount(int iValue) {
    if (iValue == fCartPlayerCount)
        return;
    fCartPlayerCount = iValue;
    UpdatePlayerDevices();
}

// Switches to the node's sheet and, for the shared playlist and player sheets, works out from the
// node's position which record to load. Group nodes leave the current sheet in place. The
// factory's pages need nothing further, as each has a sheet of its own.
void TConfigForm::NodeChanged(QTreeWidgetItem* iNode) {
    const int index = GetNodePageIndex(iNode);
    if (index == cNoPage)
        return;
    pcConfig->setCurrentIndex(index);
    if (index == cpUpgrade) {
        fUpgradePage->PageShown();
    } else if (index == cpPlaylist) {
        ShowPlaylistPage(fPlaylistRootNode->indexOfChild(iNode));
    } else if (index == cpPlayer) {
        // Nodes with this index are created under a playlist node by UpdatePlayerNodes, so the
        // parent exists and its position gives the playlist. The second player of the first
        // playlist loads record (0, 1).
        QTreeWidgetItem* playlist = iNode->parent();
        ShowPlayerPage(fPlaylistRootNode->indexOfChild(playlist), playlist->indexOfChild(iNode));
    }
}

void TConfigForm::ShowPlaylistPage(int iPlaylist) {
    if (iPlaylist < 0 || iPlaylist >= cMaxPlaylistCount)
        return;
    // Blocks TakePlaylistControls while the sheet is filled. Without it, setting the player count
    // would copy the remaining controls, still showing the former playlist, into the record
    // selected two lines below.
    fShowing = true;
    fCurrentPlaylist = iPlaylist;
    // Points into the array that Save writes from, so edits need no extra step to be kept when
    // another playlist is chosen.
    fCurrentPlaylistConfig = &fPlaylistConfig[std::size_t(iPlaylist)];
    const TPlaylistConfig& c = *fCurrentPlaylistConfig;
    edPlayerCount->setValue(c.PlayerCount);
    edMaxHistoryCount->setValue(c.MaxHistoryCount);
    ShowSet(clbPlaylistOptions, c.ControlOptions);
    ShowSet(clbPlaylistGUIOptions, c.GUIOptions);
    ShowSet(clbControlBarOptions, c.ControlBarOptions);
    ShowSet(clbPlaylistProgressBarOptions, c.ProgressBarOptions);
    ShowText(cbTimeFormatDuration, c.TimeFormatDuration);
    ShowText(cbTimeFormatRamp, c.TimeFormatRamp);
    ShowText(cbTimeFormatRampOverlay, c.TimeFormatRampOverlay);
    ShowText(cbTimeFormatEOFWarningOverlay, c.TimeFormatEOFWarningOverlay);
    mmAutoComment->setPlainText(c.AutoCommentFormat);
    // One attribute name per line; the way back splits at line breaks and drops empty lines, so
    // "A", a blank line and "B" come back as two columns.
    mmAttributeColumns->setPlainText(c.AttributeColumns.join(QLatin1Char('\n')));
    fShowing = false;
}

// Copies the playlist sheet into the current record. It does nothing while a record is being
// shown, or before the first playlist has been chosen, when there is no record to write to. The
// option sets are updated in place so that members without a row keep their state.
void TConfigForm::TakePlaylistControls() {
    if (fShowing || !fCurrentPlaylistConfig)
        return;
    TPlaylistConfig& c = *fCurrentPlaylistConfig;
    c.PlayerCount = edPlayerCount->value();
    c.MaxHistoryCount = edMaxHistoryCount->value();
    TakeSet(clbPlaylistOptions, c.ControlOptions);
    TakeSet(clbPlaylistGUIOptions, c.GUIOptions);
    TakeSet(clbControlBarOptions, c.ControlBarOptions);
    TakeSet(clbPlaylistProgressBarOptions, c.ProgressBarOptions);
    c.TimeFormatDuration = cbTimeFormatDuration->currentText();
    c.TimeFormatRamp = cbTimeFormatRamp->currentText();
    c.TimeFormatRampOverlay = cbTimeFormatRampOverlay->currentText();
    c.TimeFormatEOFWarningOverlay = cbTimeFormatEOFWarningOverlay->currentText();
    c.AutoCommentFormat = mmAutoComment->toPlainText();
    c.AttributeColumns = mmAttributeColumns->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Works like ShowPlaylistPage for one player's record. Indexes outside the record arrays, such as
// the -1 of a node that is not found, leave the sheet and the current record as they are.
void TConfigForm::ShowPlayerPage(int iPlaylist, int iPlayer) {
    if (iPlaylist < 0 || iPlaylist >= cMaxPlaylistCount || iPlayer < 0 || iPlayer >= cMaxPlayerCount)
        return;
    fShowing = true;
    fCurrentPlayerConfig = &fPlayerConfig[std::size_t(iPlaylist)][std::size_t(iPlayer)];
    const TPlayerConfig& p = *fCurrentPlayerConfig;
    edCaption->setText(p.Name);
    cbColor->SetSelectedColor(p.Color);
    cbDisplayMode->setCurrentIndex(int(p.DisplayMode));
    edEOFWarning->setValue(p.EOFWarning);
    // findData gives -1 for a command that is not in the list, which clears the selection;
    // TakePlayerControls then keeps the stored command instead of replacing it.
    cbClickCommand->setCurrentIndex(cbClickCommand->findData(int(p.ClickCommand)));
    edFadeDuration->setValue(p.FadeDuration);
    ShowText(cbTimeFormatRemain, p.TimeFormatRemain);
    ShowText(cbTimeFormatElapsed, p.TimeFormatElapsed);
    ShowText(cbPlayerTimeFormatRamp, p.TimeFormatRamp);
    ShowSet(clbPlayerControlOptions, p.ControlOptions);
    ShowSet(clbPlayerOptions, p.GUIOptions);
    ShowSet(clbButtons, p.Buttons);
    ShowSet(clbPlayerProgressBarOptions, p.ProgressBarOptions);
    ShowSet(clbWaveformOptions, p.WaveformOptions);
    ShowSet(clbPeakmeterOptions, p.PeakmeterOptions);
    ShowSet(clbItemTypes, p.AutoLoadItemTypes);
    fShowing = false;
}

// Copies the player sheet into the current record, under the same guards as the playlist sheet. A
// box without a selection has index -1, which is no valid member, so the record keeps its former
// value in that case.
void TConfigForm::TakePlayerControls() {
    if (fShowing || !fCurrentPlayerConfig)
        return;
    TPlayerConfig& p = *fCurrentPlayerConfig;
    p.Name = edCaption->text();
    p.Color = cbColor->GetSelectedColor();
    if (cbDisplayMode->currentIndex() >= 0)
        p.DisplayMode = TPlayerDisplayMode(cbDisplayMode->currentIndex());
    p.EOFWarning = edEOFWarning->value();
    if (cbClickCommand->currentIndex() >= 0)
        p.ClickCommand = TPlayerCommand(cbClickCommand->currentData().toInt());
    p.FadeDuration = edFadeDuration->value();
    p.TimeFormatRemain = cbTimeFormatRemain->currentText();
    p.TimeFormatElapsed = cbTimeFormatElapsed->currentText();
    p.TimeFormatRamp = cbPlayerTimeFormatRamp->currentText();
    TakeSet(clbPlayerControlOptions, p.ControlOptions);
    TakeSet(clbPlayerOptions, p.GUIOptions);
    TakeSet(clbButtons, p.Buttons);
    TakeSet(clbPlayerProgressBarOptions, p.ProgressBarOptions);
    TakeSet(clbWaveformOptions, p.WaveformOptions);
    TakeSet(clbPeakmeterOptions, p.PeakmeterOptions);
    TakeSet(clbItemTypes, p.AutoLoadItemTypes);
}

void TConfigForm::showEvent(QShowEvent* iEvent) {
    QWidget::showEvent(iEvent);
    // The flag is cleared in FirstShow and not here, so a window shown twice before the event loop
    // runs queues two calls; the check at the top of FirstShow stops the second. Passing this as
    // the context drops the call if the window is destroyed first.
    if (fFirstShow)
        // The gate's prompts are modal: they open once the window is on screen.
        QTimer::singleShot(0, this, [this] { FirstShow(); });
}

void TConfigForm::FirstShow() {
    if (!fFirstShow)
        return;
    // Cleared before the prompts open, since their event loops may run another queued call, which
    // must then return at once instead of asking again.
    fFirstShow = false;
    IConfiguration& config = *fInstance->GetConfig();
    // A failed check closes the window without saving and skips the question about importing.
    if (!TPasswordCheckForm::CheckPassword(ReadGuardPassword(config, cConfigPasswordKey))) {
        close();
        return;
    }
    if (!config.ConfigExists(cMainCategory)) {
        const int answer = MessageDlgEx(
            Translate("Do you want to import the configuration from an older program "
                      "version?"),
            TMsgDlgType::mtConfirmation, Translate("Upgrade"), 1, 1, {Translate("Yes"), Translate("No")});
        // The answer is the position in the list of buttons, so 0 is "Yes". Selecting the node
        // fires currentItemChanged, and NodeChanged then brings up the upgrade sheet.
        if (answer == 0) {
            tvMenu->scrollToItem(fUpgradeNode);
            tvMenu->setCurrentItem(fUpgradeNode);
        }
    }
}

// Writes the edited settings and closes the window. On failure it returns false and leaves the
// window open with the edits intact, so the operator can correct them and save again.
bool TConfigForm::Save() {
    try {
        IConfiguration& config = *fInstance->GetConfig();
        const int playlists = edPlaylistCount->value();
        WritePlaylistCount(config, playlists);
        // Writes the playlists within the current count, and for each the players within its own
        // count. With a count of 2, the records from index 2 on are not written, though they may
        // hold edits.
        for (int i = 0; i < playlists; ++i) {
            const TPlaylistConfig& playlist = fPlaylistConfig[std::size_t(i)];
            WritePlaylistConfig(config, i, playlist);
            for (int j = 0; j < playlist.PlayerCount; ++j)
                WritePlayerConfig(config, i, j, fPlayerConfig[std::size_t(i)][std::size_t(j)]);
        }
        // Each page first gets Save and then SavePermanently, in the order of creation. An
        // exception from one page ends the loop, so the pages behind it are not saved in this
        // attempt.
        for (TBaseConfigPageForm* page : fPages) {
            page->Save();
            page->SavePermanently();
        }
        // Reached once the records and the pages have been written without an exception; a failure
        // before this point skips the flush.
        config.Flush();
    } catch (const EAbort&) {
        // An abort ends the attempt without a message, unlike other exceptions, which are shown.
        // Its handler has to stand before the general one to be chosen.
        return false;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
    close();
    return true;
}

// Playlist and player edits live in this window's records until Save, so closing without it is
// enough to drop them.
void TConfigForm::Cancel() {
    if (ConfirmDlg(Translate("Discard all changes and close?"), false))
        close();
}
