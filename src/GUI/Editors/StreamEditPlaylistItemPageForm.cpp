/*
 * Lays out the page for stream items, an address field above a timeout field. It has no load or
 * save code of its own: the links declared with the class carry both values, so the two members
 * must exist once the constructor ends.
 */
#include "GUI/Editors/StreamEditPlaylistItemPageForm.h"

#include "Classes/Interfaces/Playlist/StreamPlaylistItemInterface.h"
#include "Classes/Routines/Translation.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

TStreamEditPlaylistItemPageForm::TStreamEditPlaylistItemPageForm(QWidget* iOwner,
                                                                 const IInstanceDataPtr& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance) {
    auto* layout = new QVBoxLayout(this);
    auto* url = new QGroupBox(Translate("Stream URL"), this);
    edURL = new QLineEdit(url);
    edURL->setObjectName(QStringLiteral("edURL"));
    (new QVBoxLayout(url))->addWidget(edURL);
    auto* settings = new QGroupBox(Translate("Settings"), this);
    auto* row = new QHBoxLayout(settings);
    row->addWidget(new QLabel(Translate("Reconnect timeout after lost connection:"), settings));
    udTimeout = new QSpinBox(settings);
    udTimeout->setObjectName(QStringLiteral("udTimeout"));
    // A spin box stops at 99 by default and would clamp longer timeouts. The lower bound keeps 0
    // available for endless retrying.
    udTimeout->setRange(0, std::numeric_limits<int>::max());
    udTimeout->setValue(0);
    row->addWidget(udTimeout);
    row->addWidget(new QLabel(Translate("(0 = retry forever)"), settings));
    row->addStretch(1);
    layout->addWidget(url);
    layout->addWidget(settings);
    layout->addStretch(1);
}

// Asks for the interface, not a concrete class; a null item gives false.
bool TStreamEditPlaylistItemPageForm::SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr&) {
    return std::dynamic_pointer_cast<IStreamPlaylistItem>(iItem) != nullptr;
}
