/*
 * Builds the main window so that its parts are free children placed by the positioner instead of
 * by Qt layouts. FormCreate sets up the designer, if wanted, and the positioner before the base
 * class creates the rest; the Place methods then make the parts children of this window. FirstShow
 * positions them one by one and stacks them once all are known. On closing, unsaved designer
 * changes can still keep the window open.
 */
#include "GUI/Layout/LayoutMainForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Layout/LayoutDesignerForm.h"
#include "GUI/Layout/LayoutFile.h"
#include "GUI/Layout/LayoutPositioner.h"
#include "GUI/Players/OrdinaryPlayerForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/Players/ProgressPanel.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QToolBar>
#include <QVBoxLayout>

TLayoutMainForm::TLayoutMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iShowLayoutDesigner,
                                 TEngineMaker iEngineMaker)
    : TMainForm(iOwner, iInstance, std::move(iEngineMaker)), fShowLayoutDesigner(iShowLayoutDesigner) {}

TLayoutMainForm::~TLayoutMainForm() = default;

void TLayoutMainForm::FormCreate() {
    // The toolbar is a part like the others, placed by the layout file.
    QToolBar* toolbar = GetToolbar();
    // A layout that still managed the toolbar would overwrite the geometry the positioner gives
    // it.
    if (QLayout* layout = toolbar->parentWidget()->layout())
        layout->removeWidget(toolbar);
    if (fShowLayoutDesigner) {
        fDesigner = new TLayoutDesignerForm(this, fInstance);
        fDesigner->show();
    }
    // Comes after the designer, whose pointer it takes on construction, and before
    // PlaceProgressPanel can run, which uses fPositioner at once.
    fPositioner = std::make_unique<TLayoutPositioner>(this, fInstance, fDesigner);
    TMainForm::FormCreate();
    LoadBackground();
}

void TLayoutMainForm::LoadBackground() {
    const QString file = fInstance->GetConfig()->ReadString(cSkinCategory, QStringLiteral("MainWindow"),
                                                            QStringLiteral("Background"), QString());
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    const QImage image = reader.read();
    // A null image is how QImageReader reports failure. After the message the window goes on
    // without a background, and fBackground stays null.
    if (image.isNull()) {
        MessageDlgEx(Translate("Error loading skin: %1").arg(reader.errorString()), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
        return;
    }
    fBackground = new QLabel(GetClientArea());
    fBackground->setObjectName(QStringLiteral("imgBackground"));
    fBackground->setPixmap(QPixmap::fromImage(image));
    // The picture stretches to the label, and the layout without margins stretches the label to
    // the client area. It therefore follows the window's size without keeping its proportions.
    fBackground->setScaledContents(true);
    auto* layout = new QVBoxLayout(GetClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBackground);
    // A new child widget starts above its siblings, so the picture has to be sent to the back of
    // the client area.
    fBackground->lower();
}

// Each positioning call takes the next cascade step, so reordering these calls moves parts that
// have no saved keys.
void TLayoutMainForm::FirstShow() {
    fPositioner->PositionScreenObject(cLayoutToolbarSection, GetToolbar());
    for (int i = 0; i < fToolWindows->GetCount(); ++i) {
        const IToolWindowPtr window = fToolWindows->GetToolWindow(i);
        // The section name comes from the form's tag and not from i, so skipping a disabled window
        // does not shift the names of those after it.
        if (window->GetEnabled())
            fPositioner->PositionScreenObject(
                LayoutScreenObjectSection(window->GetToolWindowForm()->GetTag()),
                window->GetToolWindowForm());
    }
    for (int i = 0; i < PlaybackFormCount(); ++i) {
        // Changing a widget's parent hides it in Qt, so parts that went through a Place method
        // need an explicit show.
        GetPlaybackForm(i)->show();
        fPositioner->PositionScreenObject(LayoutPlaylistSection(i), GetPlaybackForm(i));
        for (std::size_t p = 0; p < fPlayer[std::size_t(i)].size(); ++p) {
            fPlayer[std::size_t(i)][p]->show();
            fPositioner->PositionScreenObject(LayoutPlayerSection(i, int(p)), fPlayer[std::size_t(i)][p]);
        }
    }
    if (fCartWallForm && !fCartWallWindow) {
        fCartWallForm->show();
        // When the cartwall is detached, the returned widget is its container, so the startup
        // option shows or hides that whole window and not just its contents.
        QWidget* placed = fPositioner->PositionScreenObject(cLayoutCartwallSection, fCartWallForm);
        placed->setVisible(fCartwallWindowOptions.Contains(TCartwallWindowOption::cwwoOpenAtStartup));
    }
    TMainForm::FirstShow();
    // A cartwall with a window of its own is positioned after the base class has run, and false
    // keeps it off the designer's list.
    if (fCartWallForm && fCartWallWindow)
        fPositioner->PositionScreenObject(cLayoutCartwallSection, fCartWallForm, false);
    // Has to follow the last positioning call, as it stacks the parts collected so far in one go.
    fPositioner->ApplyStacking();
}

void TLayoutMainForm::closeEvent(QCloseEvent* iEvent) {
    TMainForm::closeEvent(iEvent);
    // The designer is asked after the base class has accepted the close, so a close refused there
    // raises no question about the layout.
    if (!iEvent->isAccepted() || !fDesigner || !fDesigner->isVisible())
        return;
    if (!fDesigner->SaveConfirmation()) {
        iEvent->ignore();
        return;
    }
    // A designer left open would keep the program running without its main window.
    fDesigner->hide();
}

// The Qt::Widget flags make the form a child inside this window. Having this window as its parent
// is also what lets the positioner read its detached flag.
void TLayoutMainForm::PlacePlaybackForm(int iIndex) {
    GetPlaybackForm(iIndex)->setParent(this, Qt::Widget);
}

void TLayoutMainForm::PlacePlayerForm(int iPlaylist, int iPlayer) {
    GetPlayerForm(iPlaylist, iPlayer)->setParent(this, Qt::Widget);
}

void TLayoutMainForm::PlaceCartwallForm() {
    fCartWallForm->setParent(this, Qt::Widget);
}

void TLayoutMainForm::PlaceProgressPanel() {
    fProgressPanel->setParent(this);
    // The layout file sizes it, not its own height.
    fProgressPanel->setMinimumHeight(0);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit. A limit left in place would clamp the
    // height set by the positioner.
    fProgressPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    fPositioner->PositionScreenObject(cLayoutProgressBarSection, fProgressPanel);
}

void TLayoutMainForm::PlaceBrowserForm() {
    // The browser host is not built yet: the layout has no browser to place or to hide.
    fBrowserShowHideControl = nullptr;
}

void TLayoutMainForm::PlaceToolWindow(TBaseToolWindowForm* iForm) {
    iForm->setParent(this, Qt::Widget);
    iForm->show();
}
