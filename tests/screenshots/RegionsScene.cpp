// Regional programming: the configuration utility's page of the region names, the region
// container's page in the item properties and the dialog of a region container position.

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "DB/GUI/Templates/EditDBTemplateData.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "GUI/Settings/ConfigUtility/ConfigForm.h"
#include "modules/Regions/RegionContainerDBTemplateItemConfigForm.h"
#include "modules/Regions/RegionContainerEditPlaylistItemPageForm.h"
#include "modules/Regions/RegionsModule.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <memory>
#include <vector>

// Sets up an instance with two regions, North and South, and saves the windows that deal with
// them. The names are written to the shared configuration, read by the new instance and erased
// again. Then come the configuration utility, the item properties of a filled region container and
// the dialog of a container position, each in a block that closes its window before the next.
// Results are added up, so a failure doesn't stop later pictures. The module is finalized before
// its instance.
int RegionsScene(const IInstanceDataPtr& iInstance,
                 const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // An instance of its own, which reads the regions at its start; the other scenes keep none.
    const IConfigurationPtr config = iInstance->GetConfig();
    config->WriteString(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item1"),
                        QStringLiteral("North"));
    config->WriteString(cMainCategory, QStringLiteral("Regions"), QStringLiteral("Item2"),
                        QStringLiteral("South"));
    config->WriteInteger(cMainCategory, QStringLiteral("General"), QStringLiteral("PlaylistCount"), 1);
    const auto instance = CreateInstanceData<TInstanceData>(config, QString());
    // This must come after the instance is created, or it would find no regions. Leaving the names
    // in place would pass them on to later users of the configuration. PlaylistCount is in another
    // section and is not erased.
    config->EraseSection(cMainCategory, QStringLiteral("Regions"));
    config->Flush();
    // The general page beside the region container's, and the file items of its regions.
    IFactory& factory = instance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        TGeneralEditPlaylistItemPageForm::FormClass().CreateAdapter(), 0);
    const auto module = CreateObject<TRegionsModule>(instance);
    instance->GetModules()->Add(module);
    // The module has to be initialized before "RegionContainer" is asked for by class ID below, as
    // this function registers no class under that ID itself.
    module->Initialize();
    int failures = 0;
    {
        auto form = std::make_unique<TConfigForm>(instance);
        form->show();
        // The iterator walks the whole tree, nested entries included, and yields null at the end.
        // The page is found by its visible text; if none matched, the page already open would be
        // saved.
        for (QTreeWidgetItemIterator it(form->GetTree()); *it; ++it)
            if ((*it)->text(0) == QStringLiteral("Regionalization"))
                form->GetTree()->setCurrentItem(*it);
        failures += iSave({form.get()});
    }
    // Makes a file item whose path follows from its title: "North news" becomes "/srv/audio/North
    // news.mp3".
    const auto item = [&](const QString& iTitle, const QString& iArtist, double iDuration) {
        auto file = CreateObject<TFilePlaylistItem>(instance);
        file->SetTitle(iTitle);
        file->SetArtist(iArtist);
        file->SetFilename(QStringLiteral("/srv/audio/") + iTitle + QStringLiteral(".mp3"));
        file->SetDuration(iDuration);
        return file;
    };
    // The factory returns the general item interface; the cast reaches the region contents and the
    // filler.
    const auto container = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(
        instance->GetFactory().CreateObjectByClassID<IPlaylistItem>(QStringLiteral("RegionContainer")));
    container->SetTitle(QStringLiteral("Regional news"));
    // Regions count from 1, like Item1 and Item2 above. North lasts 95 + 40 = 135 and South 120,
    // so South is 15 short, and the filler of 30 is long enough for that gap.
    container->GetContent(1)->Add(item(QStringLiteral("North news"), QStringLiteral("Newsroom North"), 95));
    container->GetContent(1)->Add(
        item(QStringLiteral("North weather"), QStringLiteral("Newsroom North"), 40));
    container->GetContent(2)->Add(item(QStringLiteral("South news"), QStringLiteral("Newsroom South"), 120));
    container->SetFiller(item(QStringLiteral("News bed"), QStringLiteral("Jingles"), 30));
    container->SetAutoFillMethod(TAutoFillMethod::afmFillerFadeOut);
    {
        const std::unique_ptr<TEditPlaylistItemForm> dialog(
            CreateInstanceForm<TEditPlaylistItemForm>(nullptr, instance, container, nullptr));
        dialog->show();
        const auto& pages = dialog->GetPages();
        // The region page is recognised by its type, not by a fixed position. Its place in the
        // page list is then used as the tab index, so the two orders must be the same. Without
        // such a page this block would save nothing.
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (auto* regions = dynamic_cast<TRegionContainerEditPlaylistItemPageForm*>(pages[i])) {
                dialog->GetPageControl()->setCurrentIndex(int(i));
                failures += iSave({dialog.get()});
                // Moves from the first region's tab to the second for another picture.
                regions->tcRegionContainer->setCurrentIndex(1);
                failures += iSave({dialog.get()});
            }
    }
    {
        // The ID is the same as the container item's, but the interface asked for differs, so this
        // yields a template item and not a playlist item.
        const auto position = std::dynamic_pointer_cast<IRegionContainerDBTemplateItem>(
            instance->GetFactory().CreateObjectByClassID<IDBTemplateItem>(QStringLiteral("RegionContainer")));
        position->SetTitle(QStringLiteral("Regional news"));
        // Each region is paired with the sub-playlist of its own number. In the list below
        // "Master" is at index 0, which puts "News North" at 1 and "News South" at 2.
        position->SetSubPlaylist(1, 1);
        position->SetSubPlaylist(2, 2);
        // The form receives a pointer to this object. It is declared before the form and so
        // destroyed after it, and that order must stay.
        TEditDBTemplateData data;
        data.SubPlaylists = std::make_shared<TStringsAdapter>();
        for (const char* name : {"Master", "News North", "News South"})
            data.SubPlaylists->Add(QString::fromUtf8(name));
        const std::unique_ptr<TRegionContainerDBTemplateItemConfigForm> form(
            CreateInstanceForm<TRegionContainerDBTemplateItemConfigForm>(nullptr, instance, &data, position));
        form->show();
        failures += iSave({form.get()});
        form->pcPages->setCurrentWidget(form->tsContent);
        // The second region is selected once the content page is in front, so the picture shows
        // its settings.
        form->tcRegion->setCurrentIndex(1);
        failures += iSave({form.get()});
    }
    module->Finalize();
    instance->Finalize();
    return failures;
}
