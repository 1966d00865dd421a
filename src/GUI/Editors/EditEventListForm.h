#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

class IEventList;
using IEventListPtr = std::shared_ptr<IEventList>;
class IEventListItem;
using IEventListItemPtr = std::shared_ptr<IEventListItem>;
class QAction;
class QFileDialog;
class QToolBar;
class TEditEventForm;
class TEventListView;

// The event scheduler: the events of an event list, added and edited in the event editor,
// deleted, run at once for a test, and the whole list cleared, loaded from and saved to an
// event list file. Every change goes into the list at once; the list's owner runs its
// events while the window is open.
class TEditEventListForm : public TBaseInstanceForm {
    ONDALIS_FORM(TEditEventListForm, TBaseInstanceForm)
public:
    // iDefaultPlaylist: the playlist that the events' actions address unless they name one.
    TEditEventListForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IEventListPtr iEventList,
                       int iDefaultPlaylist);

    TEventListView* GetListView() const { return lvEvents; }
    int GetDefaultPlaylist() const { return fDefaultPlaylist; }
    QAction* GetNewAction() const { return acNew; }
    QAction* GetOpenAction() const { return acOpen; }
    QAction* GetSaveAction() const { return acSave; }
    QAction* GetAddAction() const { return acAdd; }
    QAction* GetEditAction() const { return acEdit; }
    QAction* GetDeleteAction() const { return acDelete; }
    QAction* GetRunAction() const { return acRun; }
    QFileDialog* GetOpenDialog() const { return odLoadEventList; }
    QFileDialog* GetSaveDialog() const { return sdSaveEventList; }

    void UpdateActions();
    void NewClicked();
    void OpenClicked();
    void SaveClicked();
    void AddClicked();
    void EditClicked();
    void DeleteClicked();
    void RunClicked();
    // What Open and Save do with the chosen file; failures are shown, not raised. A file
    // that fails to load leaves the list as it was.
    void LoadFile(const QString& iFilename);
    void SaveFile(const QString& iFilename);

    // Makes the event editor of Add and Edit; tests reach the editor through it.
    std::function<TEditEventForm*(QWidget*, const IInstanceDataPtr&)> CreateEventEditor;

protected:
    void FormCreate() override;

private:
    void UpdateCaption();
    // Shows the editor for the event modally; true after OK.
    bool EditEvent(const IEventListItemPtr& iEvent);

    IEventListPtr fEventList;
    int fDefaultPlaylist;
    QToolBar* tbEvents;
    QWidget* pnlList;
    TEventListView* lvEvents = nullptr;
    QAction* acNew;
    QAction* acOpen;
    QAction* acSave;
    QAction* acAdd;
    QAction* acEdit;
    QAction* acDelete;
    QAction* acRun;
    QFileDialog* odLoadEventList;
    QFileDialog* sdSaveEventList;
};

// The scheduler on iEventList, shown modally over iOwner and freed after; nothing happens
// without a list.
void ShowEventScheduler(QWidget* iOwner, const IInstanceDataPtr& iInstance, const IEventListPtr& iEventList,
                        int iDefaultPlaylist);
