#pragma once

#include "DB/GUI/DBGUIFixtures.h"

#include "Classes/Object/Factory.h"
#include "DB/Templates/DBMusicBlockConfig.h"
#include "DB/Templates/DBMusicTemplate.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/DBTransitionRule.h"
#include "DB/Templates/TemplateItemClasses.h"
#include "Playlist/Files/PlaylistStorages.h"

// The SQLite database of the GUI fixture, a manager's connection, and an instance that knows
// the kinds of template positions and entries and the playlist importers.
class TemplateEditorFixture : public DBGUIFixture {
protected:
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        RegisterDBTemplateItemClasses(factory);
        factory.RegisterClass<IDBMusicBlockConfigItem>(TDBMusicBlockConfigItem::ClassType().CreateAdapter(),
                                                       0);
        factory.RegisterClass<IDBTransitionRule>(TDBTransitionRule::ClassType().CreateAdapter(), 0);
        RegisterPlaylistStorages(factory);
        DBGUIFixture::SetUp();
        fLevelConnection->SetGrantedLevel(TDBUserLevel::ulManager);
    }
    void TearDown() override {
        // Progress windows go when the event loop next deletes what was left for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DBGUIFixture::TearDown();
    }

    // Stores the template and returns its ID.
    QString AddHourTemplate(const IDBTemplatePtr& iTemplate) {
        return AddTemplate(QStringLiteral("/hourtemplates/"), iTemplate, iTemplate->GetName());
    }
    QString AddMusicTemplate(const QString& iName) {
        const auto musicTemplate = CreateObject<TDBMusicTemplate>(fInstance);
        musicTemplate->SetField(QStringLiteral("Name"), iName);
        return AddTemplate(QStringLiteral("/musictemplates/"), musicTemplate, iName);
    }
    IDBTemplatePtr NewHourTemplate(const QString& iName) {
        const auto hourTemplate = CreateObject<TDBTemplate>(fInstance);
        hourTemplate->SetName(iName);
        return hourTemplate;
    }
    // The item of the kind, made through the factory as the editor makes it.
    template <class I>
    std::shared_ptr<I> NewItem(const QString& iClassID) {
        return std::dynamic_pointer_cast<I>(
            fInstance->GetFactory().CreateObjectByClassID<IDBTemplateItem>(iClassID));
    }

private:
    QString AddTemplate(const QString& iURL, const ISerializablePtr& iTemplate, const QString& iName) {
        fConnection->ProcessRequest("POST", iURL, iTemplate->Save(0), nullptr, nullptr);
        const IPersistentArrayPtr list =
            fConnection->ProcessRequest("GET", iURL, nullptr, nullptr, nullptr)->AsArray();
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItem(i)->AsObject()->FindString("Name", QString()) == iName)
                return list->GetItem(i)->AsObject()->FindString("_id", QString());
        ADD_FAILURE() << "no template " << iName.toStdString();
        return {};
    }
};
