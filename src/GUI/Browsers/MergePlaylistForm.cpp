/*
 * Compares two playlists and shows the result in a tree. The constructor only builds the empty
 * panels; FormCreate runs the comparison and then hands the finished list to the view.
 */
#include "GUI/Browsers/MergePlaylistForm.h"

#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Browsers/PlaylistComparer.h"
#include "GUI/Browsers/PlaylistComparerTreeView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TMergePlaylistForm::TMergePlaylistForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       IPlaylistPtr iOldPlaylist, IPlaylistPtr iNewPlaylist)
    : TBaseInstanceForm(iOwner, iInstance), fOldPlaylist(std::move(iOldPlaylist)),
      fNewPlaylist(std::move(iNewPlaylist)) {
    setWindowTitle(Translate("Merge Playlist"));
    resize(659, 435);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlMain = new QWidget(this);
    (new QVBoxLayout(pnlMain))->setContentsMargins(0, 0, 0, 0);
    pnlBottom = new QWidget(this);
    pnlBottom->setFixedHeight(73);
    layout->addWidget(pnlMain, 1);
    layout->addWidget(pnlBottom);
    // Centres the form in the area left free by panels: on a free area of 1920 by 1080 at the
    // origin it moves to 959 - 329 = 630 and 539 - 217 = 322.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMergePlaylistForm::~TMergePlaylistForm() {
    // Left to the QWidget base, the view would be freed only after the fComparer member had been
    // released.
    FormDestroy();
    // The view goes before the comparison it shows.
    delete fTreeView;
    fTreeView = nullptr;
}

void TMergePlaylistForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fComparer = CreateObject<TPlaylistComparer>(GetInstance());
    fComparer->Compare(fOldPlaylist, fNewPlaylist);
    fTreeView = new TPlaylistComparerTreeView(pnlMain, QStringLiteral("MergePlaylist"), GetInstance());
    pnlMain->layout()->addWidget(fTreeView);
    fTreeView->SetList(fComparer);
}
