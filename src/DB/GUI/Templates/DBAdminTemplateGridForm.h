#pragma once

#include "DB/Access/DBTools.h"
#include "DB/GUI/BaseDBForm.h"

#include <array>
#include <vector>

class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;

enum class TAssignmentKind { akHour, akMusic };

// "Template Assignments": per sub-playlist the week grid of which hour template and which
// music template generate each hour. Everything is read when the dialog opens; "OK" writes
// both kinds of every sub-playlist, touched or not.
class TDBAdminTemplateGridForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminTemplateGridForm, TBaseDBForm)
public:
    TDBAdminTemplateGridForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    // The cells of the current sub-playlist and kind in the selected rectangle get the
    // template of the kind's list at iTemplateIndex; -1 empties them.
    void AssignSelection(int iTemplateIndex);
    void ExportToFile(const QString& iFilename);
    // Shows "Invalid input file." for another root element and the message on templates
    // that no longer exist.
    void ImportFromFile(const QString& iFilename);
    // Sends every sub-playlist's two weeks; false when the user cancelled the progress.
    bool SaveAssignments();

    void SetSubPlaylist(int iIndex);
    void SetKind(TAssignmentKind iKind);
    int GetSubPlaylist() const { return fSubPlaylist; }
    TAssignmentKind GetKind() const { return fKind; }
    // The week shown for a sub-playlist and kind.
    const TTemplateAssignmentGrid& GetAssignments(int iSubPlaylist, TAssignmentKind iKind) const;
    // The name of the template in a cell of the current week, empty when none is listed.
    QString CellText(int iDay, int iHour) const;
    TColor CellColor(int iDay, int iHour) const;
    QMenu* KindMenu(TAssignmentKind iKind) const;

    QTabBar* tcSubPlaylists;
    QTabBar* tcKind;
    QTableWidget* sgAssignments;
    QPushButton* btnImport;
    QPushButton* btnExport;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    struct TTemplateLine {
        QString ID;
        QString Name;
        TColor Color;
    };
    using TKindTemplates = std::vector<TTemplateLine>;

    void LoadTemplates(TAssignmentKind iKind);
    void LoadAssignments();
    void ShowGrid();
    void ShowPopup(const QPoint& iPosition);
    const TTemplateLine* FindTemplate(TAssignmentKind iKind, const QString& iID) const;
    bool CanEdit() const;
    TTemplateAssignmentGrid& Current();

    IStringsPtr fSubPlaylists;
    int fSubPlaylist = 0;
    TAssignmentKind fKind = TAssignmentKind::akHour;
    std::vector<std::array<TTemplateAssignmentGrid, 2>> fAssignment;
    std::array<TKindTemplates, 2> fTemplates;
    std::array<QMenu*, 2> fMenus{};
};
