/*
 * Declares a playlist view that hands requests for the mix editor to one callback, so the view
 * need not know who opens the editor; FireMixEditor takes the same playlist and zoom flag as that
 * callback. Marker and attribute columns are addressed through two start indexes instead of fixed
 * numbers.
 */
#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Instance/StandardAttribute.h"
#include "DB/GUI/TreeViews/DBTextPlaylistTreeView.h"

#include <functional>

class QAction;

// The playlist of the database window's playlist tab: the database playlist view with the
// cue-marker and attribute columns, rows in playlist order, and the mix editor's entries.
class TDBMainTextPlaylistTreeView : public TDBTextPlaylistTreeView {
public:
    using TMixEditorEvent = std::function<void(TDBMainTextPlaylistTreeView* iSender,
                                               const IPlaylistPtr& iItems, bool iZoomToFirstMixpoint)>;

    TDBMainTextPlaylistTreeView(QWidget* iOwner, IDBConnectionPtr iDatabase, const QString& iColumnSection,
                                IInstanceDataPtr iInstance);

    std::vector<TColumn> GetDefaultColumns() const override;
    void UpdatePopupMenu() override;
    int FirstMarkerColumn() const { return fFirstMarkerColumn; }
    int FirstAttributeColumn() const { return fFirstAttributeColumn; }

    QAction* fMIMixEditorThisAndPrevious = nullptr;
    QAction* fMIMixEditorSelection = nullptr;
    QAction* fMIMixEditorThisAndNext = nullptr;
    // Empty until a handler is assigned. Calling an empty std::function throws, so test it first.
    TMixEditorEvent fOnMixEditor;

protected:
    QString GetNodeText(const TListTreeNode& iNode, int iColumn) override;

private:
    void FireMixEditor(const IPlaylistPtr& iItems, bool iZoomToFirstMixpoint);

    IStandardAttributeListPtr fAttributes;
    // 0 is also a valid column index, so it does not mean "no such column".
    int fFirstMarkerColumn = 0;
    int fFirstAttributeColumn = 0;
    IModulePtr fMixEditorModule;
};
