/*
 * Shows the cartwall control's pages as tabs and keeps tabs, page forms and the control's active
 * page in step. Messages from the control, its pages and the remote controller arrive in
 * DoProcessMessage and lead to a new sync, new captions or a command. SyncPages changes the tabs
 * to match the control's page list; fPages runs parallel to them, so a tab index is also used as
 * an index into fPages. The current tab decides the active page, which UpdateActivePage writes to
 * the control. While fSyncing is set, tab changes raised by the code itself are ignored.
 */
#include "GUI/CartwallForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/LongestCommonSubsequence.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "GUI/CartwallPageForm.h"
#include "GUI/CartwallSkin.h"
#include "GUI/PlaylistDropTarget.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int cDesignWidth = 690;
constexpr int cDesignHeight = 408;
constexpr int cToolbarHeight = 40;

bool PageIsPlaying(const ICartwallPageControlPtr& iPage) {
    return iPage->GetActiveItemCount() > 0;
}

} // namespace

TCartwallForm::TCartwallForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iStandalone,
                             ICartwallControlPtr iControl)
    : TBaseInstanceForm(iOwner, iInstance), fStandalone(iStandalone), fCartwallControl(std::move(iControl)),
      pnlToolbar(new QWidget(this)), pcPages(new QTabWidget(this)) {
    setWindowTitle(Translate("Cartwall"));
    // A form gets window flags by default; plain widget flags let it sit inside its owner instead
    // of opening as a window.
    if (!fStandalone)
        setWindowFlags(Qt::Widget);
    resize(cDesignWidth, cDesignHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlToolbar->setFixedHeight(cToolbarHeight);
    pnlToolbar->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(pnlToolbar);
    layout->addWidget(pcPages, 1);
    pcPages->setMovable(true);
    QFont font = pcPages->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    pcPages->tabBar()->setFont(font);
    connect(pcPages, &QTabWidget::currentChanged, this, [this] {
        if (!fSyncing)
            TabChanged();
    });
}

TCartwallForm::~TCartwallForm() {
    fInstance->GetRemoteController()->RemoveObserver(GetMessageHandle());
    fCartwallControl->RemoveObserver(GetMessageHandle());
    FormDestroy();
    // The page forms were built with *fSkin. As a member, fSkin is destroyed before the base class
    // deletes child widgets, so the forms have to go here, while the skin still exists.
    for (TCartwallPageForm* form : fPages)
        delete form;
    fPages.clear();
}

void TCartwallForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // The skin must exist before SyncPages, which passes it to each page form it creates.
    fSkin = std::make_unique<TCartwallSkin>(fInstance);
    fInstance->GetRemoteController()->AddObserver(GetMessageHandle());
    fCartwallControl->AddObserver(GetMessageHandle());
    SyncPages();
}

void TCartwallForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    // The target is made on the first show; later shows keep it.
    if (fDropTarget)
        return;
    // Drops on a page go to the page's own target; what lands elsewhere makes a page.
    fDropTarget = new TPlaylistDropTarget(fInstance, this);
    fDropTarget->OnCanDrop = [](TPlaylistDropTarget&, const IPlaylistPtr&, bool& ioAccept) {
        ioAccept = true;
    };
    fDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr& iItems) {
        NewPageWithItems(iItems, iSender.GetDragPoint());
    };
}

void TCartwallForm::NewPageWithItems(const IPlaylistPtr& iItems, QPoint iScreenPoint) {
    const ICartwallPageControlPtr page = fCartwallControl->CreatePage();
    fCartwallControl->GetPages()->Add(page);
    // Called directly so that the page's form exists for the loop below. A later page list message
    // finds the lists equal and rebuilds nothing.
    SyncPages();
    for (std::size_t i = 0; i < fPages.size(); ++i)
        if (fPages[i]->GetPageControl() == page) {
            ActivateTab(int(i));
            fPages[i]->AudioItemsDroppedAt(iScreenPoint, iItems);
        }
}

void TCartwallForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALLPAGE_CHANGE")) {
        UpdateTabs();
    } else if (type == QLatin1String("CARTWALLCONTROL_PAGELISTCHANGE")) {
        SyncPages();
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        UpdateActivePage();
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

// Commands must match exactly; others are ignored. Paging wraps round: with 3 tabs, next from tab
// 2 gives (2 + 1) % 3 = 0 and previous from tab 0 gives (0 + 3 - 1) % 3 = 2. Adding count first
// keeps the left side from being negative, and with fewer than two tabs paging does nothing.
void TCartwallForm::ExecuteCommand(const QString& iCommand) {
    const int count = pcPages->count();
    if (iCommand == QLatin1String("CARTWALL SHOW")) {
        show();
    } else if (iCommand == QLatin1String("CARTWALL HIDE")) {
        hide();
    } else if (iCommand == QLatin1String("CARTWALL SHOW/HIDE")) {
        setVisible(!isVisible());
    } else if (iCommand == QLatin1String("CARTWALL NEXT PAGE")) {
        if (count > 1)
            ActivateTab((pcPages->currentIndex() + 1) % count);
    } else if (iCommand == QLatin1String("CARTWALL PREVIOUS PAGE")) {
        if (count > 1)
            ActivateTab((pcPages->currentIndex() + count - 1) % count);
    }
}

// Qt sends no signal when the index is already current, so the signal is muted and TabChanged
// called by hand: it runs exactly once either way.
void TCartwallForm::ActivateTab(int iIndex) {
    fSyncing = true;
    pcPages->setCurrentIndex(iIndex);
    fSyncing = false;
    TabChanged();
}

void TCartwallForm::TabChanged() {
    UpdateActivePage();
}

// Without tabs the current index is -1 and the active page becomes null. The control is only
// written to when it differs, so a change message that finds both equal sets nothing again.
void TCartwallForm::UpdateActivePage() {
    const int index = pcPages->currentIndex();
    fActivePageControl =
        index >= 0 && index < int(fPages.size()) ? fPages[std::size_t(index)]->GetPageControl() : nullptr;
    if (fCartwallControl->GetActivePage() != fActivePageControl)
        fCartwallControl->SetActivePage(fActivePageControl);
}

void TCartwallForm::OpenPage(const QString& iFilename) {
    for (std::size_t i = 0; i < fPages.size(); ++i)
        if (fPages[i]->GetPageControl()->GetFilename() == iFilename) {
            ActivateTab(int(i));
            return;
        }
    const ICartwallPageControlPtr page = fCartwallControl->CreatePage();
    // Loading comes before Add, so an exception leaves the page list untouched.
    page->LoadFromFile(iFilename);
    fCartwallControl->GetPages()->Add(page);
    SyncPages();
    // Takes the last tab for the new page, which relies on Add putting it at the end of the list.
    ActivateTab(pcPages->count() - 1);
}

void TCartwallForm::ResizeVertically() {
    // Four rows give 96 * 4 + 73 = 457 pixels; a grid height of 0 counts as one row and gives 169.
    resize(width(), 96 * std::max(1, fCartwallControl->GetGridHeight()) + 73);
}

void TCartwallForm::SetDesignMode(bool iValue) {
    // Kept as well as passed on, because SyncPages gives it to pages created later.
    fDesignMode = iValue;
    for (TCartwallPageForm* form : fPages)
        form->SetDesignMode(iValue);
}

// Keeps the forms of pages common to both lists in the same order and changes only the rest. Shown
// A B C and wanted A C D have A C in common: the first pass removes B, the second inserts D at 2.
// A page that changed places may be removed and built anew.
void TCartwallForm::SyncPages() {
    const ICartwallPageControlListPtr list = fCartwallControl->GetPages();
    // Removing and inserting tabs changes the current index while fPages and the tabs are briefly
    // out of step, so the signal handler must stay quiet.
    fSyncing = true;
    {
        TUpdateObject::TReadLocker lock(*list);
        const ICartwallPageControlPtr active = fActivePageControl;
        QList<ICartwallPageControlPtr> shown, wanted, common;
        for (TCartwallPageForm* form : fPages)
            shown.append(form->GetPageControl());
        for (int i = 0; i < list->GetCount(); ++i)
            wanted.append(list->GetItem(i));
        LongestCommonSubsequence(shown, wanted, common);
        qsizetype k = 0;
        // The index only advances past kept pages; after an erase the next page already stands at
        // i.
        for (std::size_t i = 0; i < fPages.size();) {
            if (k < common.size() && fPages[i]->GetPageControl() == common[k]) {
                ++i;
                ++k;
                continue;
            }
            fPages[i]->GetPageControl()->RemoveObserver(GetMessageHandle());
            QWidget* tab = pcPages->widget(int(i));
            pcPages->removeTab(int(i));
            // removeTab does not delete the widget. The form is a child of the tab, so it goes
            // first; deleting the tab first would destroy the form too and leave its pointer
            // dangling.
            delete fPages[i];
            delete tab;
            fPages.erase(fPages.begin() + qsizetype(i));
        }
        k = 0;
        // fPages now holds just the common pages. At step n its first n entries already match the
        // wanted ones, so n is a valid place to insert.
        for (int n = 0; n < wanted.size(); ++n) {
            if (k < common.size() && wanted[n] == common[k]) {
                ++k;
                continue;
            }
            auto* tab = new QWidget();
            auto* layout = new QVBoxLayout(tab);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* form = CreateInstanceForm<TCartwallPageForm>(nullptr, fInstance, *fSkin, wanted[n],
                                                               fCartwallControl);
            // Changing the parent hides the widget, hence the show() once the tab is in place.
            form->setParent(tab, Qt::Widget);
            layout->addWidget(form);
            form->SetDesignMode(fDesignMode);
            form->OnToggleDesignMode = [this] { SetDesignMode(!fDesignMode); };
            pcPages->insertTab(n, tab, QString());
            form->show();
            fPages.insert(fPages.begin() + n, form);
            wanted[n]->AddObserver(GetMessageHandle());
        }
        for (std::size_t i = 0; i < fPages.size(); ++i)
            if (active && fPages[i]->GetPageControl() == active)
                pcPages->setCurrentIndex(int(i));
    }
    fSyncing = false;
    // Runs after the read lock has ended, since it may write the active page to the control.
    // UpdateTabs then names the new tabs, which were inserted without text.
    UpdateActivePage();
    UpdateTabs();
}

// The placeholder is set before the star, so a changed page without a name reads "*(Untitled)";
// the playing mark comes last.
void TCartwallForm::UpdateTabs() {
    for (std::size_t i = 0; i < fPages.size(); ++i) {
        const ICartwallPageControlPtr page = fPages[i]->GetPageControl();
        QString caption = page->GetCaption();
        if (caption.isEmpty())
            caption = Translate("(Untitled)");
        if (page->GetModified())
            caption.prepend(QLatin1Char('*'));
        // A page with a playing cart is marked on its tab, and its tab cannot close it.
        if (PageIsPlaying(page))
            caption += QStringLiteral(" \u25B6");
        pcPages->setTabText(int(i), caption);
    }
}
