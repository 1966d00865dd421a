// The item properties of a song, on its general, playback and attributes tabs, the mass edit
// of three songs with an attribute chosen, and the file tagger with an item picked.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Browsers/BrowserClasses.h"
#include "GUI/Editors/AttributesEditPlaylistItemPageForm.h"
#include "GUI/Editors/ContainerEditPlaylistItemPageForm.h"
#include "GUI/Editors/CueEditorEditPlaylistItemPageForm.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Editors/FileEditPlaylistItemPageForm.h"
#include "GUI/Editors/GeneralEditPlaylistItemPageForm.h"
#include "GUI/Editors/MassEditItemForm.h"
#include "GUI/Editors/PlaybackEditPlaylistItemPageForm.h"
#include "GUI/Editors/StreamEditPlaylistItemPageForm.h"
#include "GUI/Editors/TextCueEditorForm.h"
#include "GUI/MainWindow/TagFilesForm.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QComboBox>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <vector>

// Prepares three nearly equal songs in an instance of its own, then shows them in the editor for a
// single item and in the mass editor, and last shows the file tagger with a command item. Page,
// cue editor and browser classes are registered with that instance's factory before the forms that
// use them are made. Each form is confined to a block, so it is gone before the instance is
// finalised. The results of iSave are added up and returned.
int ItemPropertiesScene(const IInstanceDataPtr& iInstance,
                        const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    const auto instance = CreateInstanceData<TInstanceData>(iInstance->GetConfig(), QString());
    IFactory& factory = instance->GetFactory();
    for (const TInstanceFormClass* pageClass :
         {&TGeneralEditPlaylistItemPageForm::FormClass(), &TAttributesEditPlaylistItemPageForm::FormClass(),
          &TFileEditPlaylistItemPageForm::FormClass(), &TPlaybackEditPlaylistItemPageForm::FormClass(),
          &TCueEditorEditPlaylistItemPageForm::FormClass(), &TContainerEditPlaylistItemPageForm::FormClass(),
          &TStreamEditPlaylistItemPageForm::FormClass()})
        factory.RegisterClass<IEditPlaylistItemPageAdapter>(pageClass->CreateAdapter(), 0);
    // The cue editor is registered under an interface of its own and not as one of the pages.
    factory.RegisterClass<ICueEditor>(TTextCueEditorForm::FormClass().CreateAdapter(), 0);
    const auto playlist = CreateObject<TPlaylist>(instance);
    std::vector<IPlaylistItemPtr> items;
    // The songs differ only in title and file name, so the mass editor finds the same artist,
    // duration and comment in all three.
    for (const char* title : {"Summer Rain", "Northern Lights (Radio Edit)", "Slow Train"}) {
        const auto item = CreateObject<TFilePlaylistItem>(instance);
        item->SetFilename(QStringLiteral("/srv/music/") + QString::fromUtf8(title) + QStringLiteral(".mp3"));
        item->SetTitle(QString::fromUtf8(title));
        item->SetArtist(QStringLiteral("The Lanterns"));
        item->SetItemType(TPlaylistItemType::pitMusic);
        // 214.35 seconds are 3 min 34.35 s, so the value has a fraction to show.
        item->SetDuration(214.35);
        item->SetComment(QStringLiteral("Summer rotation, played after the news."));
        item->SetEndType(QStringLiteral("Fade"));
        item->SetColor(0x40C0FF);
        item->SetAmplification(-1.5);
        item->SetExternalID(QStringLiteral("LNT-0042"));
        item->GetAttributes()->AddValue(QStringLiteral("Mood"), QStringLiteral("calm"));
        item->GetAttributes()->AddValue(QStringLiteral("Year"), QStringLiteral("2019"));
        playlist->Add(item);
        // The vector keeps the items in order for the editors below, which take one item or the
        // whole vector.
        items.push_back(item);
    }
    // The third song loses "Mood" and "Year", so the mass editor works on a selection in which
    // only two of three songs have the chosen attribute.
    items[2]->GetAttributes()->Clear();
    int failures = 0;
    {
        const std::unique_ptr<TEditPlaylistItemForm> form(CreateInstanceForm<TEditPlaylistItemForm>(
            nullptr, instance, items[0], nullptr, TEditPlaylistItemOpenMode::omFirst, false, false, true));
        form->show();
        failures += iSave({form.get()});
        // These are positions in the dialog's tab control, for the playback and attributes tabs.
        // Registering another page class above, or dropping one, may shift them.
        for (const int page : {4, 5}) {
            form->GetPageControl()->setCurrentIndex(page);
            failures += iSave({form.get()});
        }
    }
    {
        TMassEditItemForm form(nullptr, instance, items, playlist, true);
        // Chosen before the form is shown. "Mood" is one of the two names that the first two songs
        // still carry.
        form.cbAttributeName->setCurrentText(QStringLiteral("Mood"));
        form.show();
        failures += iSave({&form});
    }
    {
        // The file tagger beside them, on an item that does not pre-listen (the scene has no
        // output to pre-listen on).
        RegisterBrowserClasses(factory);
        // Created after the browser classes are registered, and given a fixed size so that the
        // picture does not depend on a default one.
        TTagFilesForm tagger(instance);
        tagger.resize(1400, 640);
        tagger.show();
        const auto picked = CreateObject<TPlaylist>(instance);
        const auto command = CreateObject<TCommandPlaylistItem>(instance);
        command->SetTitle(QStringLiteral("Station ID command"));
        picked->Add(command);
        // The editor is handed a playlist, so the single picked item is wrapped in one.
        tagger.OpenItemEditor(picked);
        failures += iSave({&tagger});
    }
    instance->Finalize();
    return failures;
}
