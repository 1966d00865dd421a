#pragma once

#include "DB/GUI/BaseDBForm.h"
#include "DB/GUI/Templates/TemplateList.h"

#include <array>

class QAction;
class QListWidget;
class QTabWidget;

enum class TTemplateListKind { tlkHour, tlkMusic };

// "Manage Templates": the hour and the music templates of the database, with new, copy,
// delete and edit. A template is loaded whole, edited in its editor and stored back whole.
class TDBAdminTemplatesForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminTemplatesForm, TBaseDBForm)
public:
    TDBAdminTemplatesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    void NewTemplate(TTemplateListKind iKind);
    void CopyTemplate(TTemplateListKind iKind);
    void EditTemplate(TTemplateListKind iKind);
    void DeleteTemplate(TTemplateListKind iKind);
    void RefreshList(TTemplateListKind iKind);
    void UpdateButtons();

    QListWidget* List(TTemplateListKind iKind) const { return fLists[std::size_t(iKind)]; }
    QAction* NewAction(TTemplateListKind iKind) const { return fNew[std::size_t(iKind)]; }
    QAction* CopyAction(TTemplateListKind iKind) const { return fCopy[std::size_t(iKind)]; }
    QAction* DeleteAction(TTemplateListKind iKind) const { return fDelete[std::size_t(iKind)]; }
    QAction* EditAction(TTemplateListKind iKind) const { return fEdit[std::size_t(iKind)]; }

    QTabWidget* pcPages;

private:
    // The editor on the template; true when it ended with OK.
    bool RunEditor(TTemplateListKind iKind, const ISerializablePtr& iTemplate, bool iIsNew);
    // Edits the new or copied template and, on OK, adds it to the database.
    void AddThroughEditor(TTemplateListKind iKind, const ISerializablePtr& iTemplate);
    ISerializablePtr LoadSelected(TTemplateListKind iKind);
    const TTemplateListEntry* Selected(TTemplateListKind iKind) const;

    std::array<std::vector<TTemplateListEntry>, 2> fTemplates;
    std::array<QListWidget*, 2> fLists{};
    std::array<QAction*, 2> fNew{};
    std::array<QAction*, 2> fCopy{};
    std::array<QAction*, 2> fDelete{};
    std::array<QAction*, 2> fEdit{};
};
