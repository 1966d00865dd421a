/*
 * Runs the settings dialog of a live instance. The constructor builds the controls, FormCreate
 * makes the pages from the factory's classes, and the first show picks the page to start on. After
 * that the tree drives the window: a change of its current item reaches NodeChanged, which brings
 * the matching sheet forward. The buttons run their steps over the pages through ForEachPage. One
 * index means the same page in the tree nodes, in pcConfig and in fPages, so the three must be
 * filled in step.
 */
#include "GUI/Settings/Window/ControlPanelForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"
#include "GUI/Settings/Window/ConfigPageTree.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int cClientWidth = 794;
constexpr int cClientHeight = 540;
constexpr int cButtonPanelHeight = 41;
constexpr int cTreeWidth = 201;

const QString cPreferencesCategory = QStringLiteral("preferences");
const QString cControlPanelSection = QStringLiteral("ControlPanel");
const QString cActivePageKey = QStringLiteral("ActivePage");

QPushButton* NewButton(QWidget* iParent, const char* iName, const char* iCaption, int iWidth) {
    auto* button = new QPushButton(QString::fromUtf8(iCaption), iParent);
    button->setObjectName(QString::fromUtf8(iName));
    button->setFixedSize(iWidth, 25);
    // Push buttons in a dialog are auto-default, so a focused one would take the Enter key; this
    // keeps Enter with the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// iDefaultPage is kept as a reference and read at the first show, so the identifier must still
// exist then.
TControlPanelForm::TControlPanelForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                     const TInterfaceID& iDefaultPage)
    : TBaseInstanceForm(iOwner, iInstance), fDefaultPage(iDefaultPage) {
    setObjectName(QStringLiteral("ControlPanelForm"));
    resize(cClientWidth, cClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QHBoxLayout(body);
    tvMenu = new QTreeWidget(body);
    tvMenu->setObjectName(QStringLiteral("tvMenu"));
    tvMenu->setHeaderHidden(true);
    tvMenu->setFixedWidth(cTreeWidth);
    tvMenu->setIndentation(19);
    tvMenu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pcConfig = new QStackedWidget(body);
    pcConfig->setObjectName(QStringLiteral("pcConfig"));
    // At the left also while no page shows, so that it stays where it is when one is chosen.
    bodyLayout->addWidget(tvMenu, 0, Qt::AlignLeft);
    bodyLayout->addWidget(pcConfig, 1);
    layout->addWidget(body, 1);

    auto* buttons = new QWidget(this);
    buttons->setFixedHeight(cButtonPanelHeight);
    auto* buttonLayout = new QHBoxLayout(buttons);
    btnSaveConfig = NewButton(buttons, "btnSaveConfig", "Save Configuration", 145);
    btnOk = NewButton(buttons, "btnOk", "OK", 75);
    btnApply = NewButton(buttons, "btnApply", "Apply", 75);
    btnCancel = NewButton(buttons, "btnCancel", "Cancel", 75);
    btnOk->setDefault(true);
    buttonLayout->addWidget(btnSaveConfig);
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(btnOk);
    buttonLayout->addWidget(btnApply);
    buttonLayout->addWidget(btnCancel);
    layout->addWidget(buttons);
    SetCancelButton(btnCancel);

    connect(btnOk, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    connect(btnSaveConfig, &QPushButton::clicked, this, [this] { SaveConfigClicked(); });
    connect(tvMenu, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* iNode, QTreeWidgetItem*) { NodeChanged(iNode); });
}

TControlPanelForm::~TControlPanelForm() {
    // Needs the active page to ask for its class, so it has to run before the pages are deleted.
    StoreActivePage();
    // The pages are children of their sheets and go with them, before the base's handler.
    for (TBaseConfigPageForm* page : fPages)
        delete page;
    fPages.clear();
    FormDestroy();
}

void TControlPanelForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    const auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance);
    setWindowTitle((instance ? instance->GetProductName() + QLatin1Char(' ') : QString()) +
                   Translate("Control Panel"));
    fAutoSave = fInstance->GetOptions().Contains(TGlobalOption::goControlPanelAutoSave);
    // With automatic saving OK writes the configuration itself, and the separate button is not
    // needed.
    btnSaveConfig->setVisible(!fAutoSave);
    for (const IFactoryClassPtr& entry : fInstance->GetFactory().GetClasses<IRuntimeConfigPage>()) {
        const auto adapter = std::dynamic_pointer_cast<IConfigPageAdapter>(entry);
        if (!adapter)
            continue;
        // Each call appends one sheet, and a skipped entry adds neither sheet nor page, so a
        // page's position in fPages equals the index in its tree node.
        fPages.push_back(AddConfigPageSheet(*pcConfig, *tvMenu, *adapter, fInstance, true));
    }
    RemoveEmptyGroupNodes(*tvMenu);
    tvMenu->setCurrentItem(nullptr);
    // No page shows until one is chosen.
    pcConfig->hide();
}

// Before a page is chosen fActiveSheet is -1 and the result is null.
TBaseConfigPageForm* TControlPanelForm::GetActivePage() const {
    return fActiveSheet >= 0 ? fPages[std::size_t(fActiveSheet)] : nullptr;
}

void TControlPanelForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // A window can get several show events, for instance after being hidden; a later one must not
    // take the user away from the page chosen meanwhile.
    if (fFirstShow) {
        fFirstShow = false;
        ShowFirstPage();
    }
}

// Without a match no node becomes current and the page area stays hidden.
void TControlPanelForm::ShowFirstPage() {
    const bool lastActive = fDefaultPage == InterfaceID<ILastActivePage>();
    const QString stored =
        lastActive ? fInstance->GetConfig()->ReadString(cPreferencesCategory, cControlPanelSection,
                                                        cActivePageKey, QString())
                   : QString();
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it) {
        const int index = GetNodePageIndex(*it);
        if (index == cNoPage)
            continue;
        TBaseConfigPageForm* page = fPages[std::size_t(index)];
        // The stored value is the class ID written by StoreActivePage. An empty one means that no
        // page was active, or that nothing was stored yet, and must match no page.
        const bool match = lastActive ? !stored.isEmpty() && page->GetFormClass().GetClassID() == stored
                                      : fDefaultPage.IsImplementedBy(page);
        if (match) {
            tvMenu->scrollToItem(*it);
            // This fires currentItemChanged, and NodeChanged then shows the sheet.
            tvMenu->setCurrentItem(*it);
            tvMenu->setFocus();
            return;
        }
    }
}

void TControlPanelForm::NodeChanged(QTreeWidgetItem* iNode) {
    if (!iNode)
        return;
    const int index = GetNodePageIndex(iNode);
    if (index != cNoPage) {
        fActiveSheet = index;
        pcConfig->setCurrentIndex(index);
        pcConfig->show();
    } else {
        // A group node has no sheet: selecting it folds or unfolds it, while the sheet shown
        // before stays and remains the active one.
        iNode->setExpanded(!iNode->isExpanded());
    }
}

// Nothing is rolled back when a page raises: with three pages and a fault in the second, the first
// keeps what the step did and the third is not reached.
template <class F>
bool TControlPanelForm::ForEachPage(F&& iStep) {
    for (TBaseConfigPageForm* page : fPages) {
        // Handlers are tried from the top, so EAbort has to stand before any handler for a base of
        // it, or an abort would bring up a message box.
        try {
            iStep(*page);
        } catch (const EAbort&) {
            ShowPage(page);
            return false;
        } catch (const Exception& e) {
            // The page comes forward before the message box opens, so that the user sees which
            // page the text is about.
            ShowPage(page);
            MessageDlgEx(e.Message(), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
            return false;
        } catch (const std::exception& e) {
            ShowPage(page);
            MessageDlgEx(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                         {Translate("OK")});
            return false;
        }
    }
    return true;
}

// Selecting the node is enough, as NodeChanged brings up the sheet. A page with an empty path has
// no node, and then the selection stays as it is.
void TControlPanelForm::ShowPage(TBaseConfigPageForm* iPage) {
    for (QTreeWidgetItemIterator it(tvMenu); *it; ++it) {
        const int index = GetNodePageIndex(*it);
        if (index != cNoPage && fPages[std::size_t(index)] == iPage) {
            tvMenu->setCurrentItem(*it);
            return;
        }
    }
}

bool TControlPanelForm::Apply() {
    return ForEachPage([](TBaseConfigPageForm& iPage) { iPage.Save(); });
}

bool TControlPanelForm::SaveConfiguration() {
    if (!ForEachPage([](TBaseConfigPageForm& iPage) {
            iPage.Save();
            iPage.SavePermanently();
        }))
        return false;
    // One flush after the whole pass; it is not reached when a page raised.
    fInstance->GetConfig()->Flush();
    return true;
}

void TControlPanelForm::OkClicked() {
    const bool saved = ForEachPage([this](TBaseConfigPageForm& iPage) {
        iPage.Save();
        if (fAutoSave)
            iPage.SavePermanently();
    });
    if (!saved)
        return;
    // SavePermanently ran only with automatic saving, so only then does a flush follow.
    if (fAutoSave)
        fInstance->GetConfig()->Flush();
    done(QDialog::Accepted);
}

// Closing is all that happens here: values that an earlier Apply gave to the instance are not
// taken back.
void TControlPanelForm::CancelClicked() {
    if (ConfirmDlg(Translate("Discard all changes and close?"), false))
        done(QDialog::Rejected);
}

void TControlPanelForm::SaveConfigClicked() {
    const int answer =
        MessageDlgEx(Translate("Permanently save the current configuration?"), TMsgDlgType::mtConfirmation,
                     Translate("Confirmation"), 1, 1, {Translate("OK"), Translate("Cancel")});
    // 0 is taken as the first caption, OK; any other answer leaves the configuration as it is.
    if (answer == 0)
        SaveConfiguration();
}

// Takes effect once; further calls return at the flag. Without an active page it writes an empty
// ID, which also replaces the one stored by an earlier window.
void TControlPanelForm::StoreActivePage() {
    if (fActivePageStored)
        return;
    fActivePageStored = true;
    const TBaseConfigPageForm* page = GetActivePage();
    fInstance->GetConfig()->WriteString(cPreferencesCategory, cControlPanelSection, cActivePageKey,
                                        page ? page->GetFormClass().GetClassID() : QString());
}
