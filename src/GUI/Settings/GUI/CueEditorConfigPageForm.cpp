/*
 * Edits three sets of cue editor settings, each as a check list on its own tab. The constructor
 * reads the sets from the configuration and ticks the matching rows, and SavePermanently builds
 * new sets from the ticks and writes them. The favorites and options lists are filled with the
 * captions of their whole enumeration. The waveform list shows only a chosen part, so its rows
 * carry their option's number with them.
 */
#include "GUI/Settings/GUI/CueEditorConfigPageForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/CueEditorSettings.h"
#include "GUI/Settings/Window/OptionCheckList.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tab must already have a layout, which NewTab provides; without one, layout() would be null
// here.
QListWidget* NewCheckList(QWidget* iTab, const char* iName) {
    auto* list = new QListWidget(iTab);
    list->setObjectName(QString::fromUtf8(iName));
    iTab->layout()->addWidget(list);
    return list;
}

QWidget* NewTab(QTabWidget* iPages, const QString& iCaption) {
    auto* tab = new QWidget(iPages);
    // A layout constructed with a widget as its parent installs itself on that widget, so no
    // pointer needs to be kept.
    new QVBoxLayout(tab);
    iPages->addTab(tab, iCaption);
    return tab;
}

// The captions of the waveform options the page shows, in member order; the captions of the
// options the page leaves to the cue editor's host are never shown.
QString WaveformCaption(TWaveformOption iOption) {
    using W = TWaveformOption;
    // An option added to the configurable ones needs a case here as well, or its row appears with
    // an empty caption.
    switch (iOption) {
    case W::woLiveUpdate:
        return Translate("Live update");
    case W::woCurrentPositionLine:
        return Translate("Show current position as line");
    case W::woCurrentPositionColor:
        return Translate("Show segment before current position using a different color");
    case W::woCueData:
        return Translate("Show cue markers");
    case W::woCueDataLabel:
        return Translate("Show cue marker labels");
    case W::woCueDataPosition:
        return Translate("Show cue marker position");
    case W::woCueDataTest:
        return Translate("Immediately test cue markers after modification");
    case W::woFadeEnvelope:
        return Translate("Show fade envelope");
    case W::woVolumeEnvelope:
        return Translate("Show volume envelope");
    case W::woTimeline:
        return Translate("Show timeline");
    case W::woScrollbar:
        return Translate("Show scrollbar");
    case W::woMouseNavigation:
        return Translate("Mouse navigation");
    default:
        return QString();
    }
}

// Item data role under which a waveform row keeps the number of its option. The constructor writes
// it and SavePermanently reads it, so both must use the same role.
constexpr int cOptionRole = Qt::UserRole + 1;

} // namespace

QString TCueEditorConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("GUI"), QStringLiteral("Cue Editor")});
}

TCueEditorConfigPageForm::TCueEditorConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                   bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    auto* layout = new QVBoxLayout(pnlMain);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    QWidget* favorites = NewTab(pcMain, Translate("Favorites"));
    auto* hint = new QLabel(Translate("Favorite cue marker types are displayed on a separate page in the Cue "
                                      "Editor for easier access. Deselect all to disable this feature."),
                            favorites);
    hint->setWordWrap(true);
    favorites->layout()->addWidget(hint);
    clbFavoriteMarkers = NewCheckList(favorites, "clbFavoriteMarkers");
    // NewTab runs first and adds the page, so the tabs appear in the order of these statements,
    // after Favorites.
    clbOptions = NewCheckList(NewTab(pcMain, Translate("Options")), "clbOptions");
    clbWaveformOptions = NewCheckList(NewTab(pcMain, Translate("Waveform")), "clbWaveformOptions");

    IConfiguration& config = *fInstance->GetConfig();
    FillCheckList(clbFavoriteMarkers, Captions<TCuePositionType>(), ReadCueEditorFavoriteMarkers(config));
    FillCheckList(clbOptions, Captions<TCueEditorOption>(), ReadCueEditorOptions(config));
    // Two sets with different jobs: waveform says which options are switched on, and shown says
    // which ones get a row at all.
    const TWaveformOptions waveform = ReadCueEditorWaveformOptions(config);
    const TWaveformOptions shown = CueEditorConfigurableWaveformOptions();
    for (int i = 0; i < EnumCount<TWaveformOption>(); ++i) {
        const auto option = TWaveformOption(i);
        // From the first option left out, row numbers and option numbers drift apart. If option 1
        // had no row, row 1 would hold option 2.
        if (!shown.Contains(option))
            continue;
        // Passing the list to the constructor appends the item and hands it over to the list.
        auto* item = new QListWidgetItem(WaveformCaption(option), clbWaveformOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(waveform.Contains(option) ? Qt::Checked : Qt::Unchecked);
        item->setData(cOptionRole, i);
    }
}

void TCueEditorConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // The two full lists go through CheckedSet, without the stored numbers that the waveform rows
    // need.
    WriteCueEditorFavoriteMarkers(config, CheckedSet<TCuePositionType>(clbFavoriteMarkers));
    WriteCueEditorOptions(config, CheckedSet<TCueEditorOption>(clbOptions));
    // Starts empty and takes in ticked rows only, so an option without a row on the page is not in
    // the set passed on.
    TWaveformOptions waveform;
    for (int i = 0; i < clbWaveformOptions->count(); ++i) {
        const QListWidgetItem* item = clbWaveformOptions->item(i);
        // The option comes from the number stored in the item and not from i, because the list
        // leaves some options out.
        if (item->checkState() == Qt::Checked)
            waveform.Include(TWaveformOption(item->data(cOptionRole).toInt()));
    }
    WriteCueEditorWaveformOptions(config, waveform);
}
