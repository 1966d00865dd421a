#pragma once

#include "DB/GUI/BaseDBForm.h"

#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Routines/DateTime.h"

#include <QColor>
#include <QDateTime>

#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;
class QToolButton;

// "Select Playlist": one week of one sub-playlist as a grid of 24 hours by 7 days, each cell
// the hour playlist of a slot, coloured by whether it exists and labelled by its duration, by
// the result of an error check or by a playlist attribute. The user picks a slot and
// sub-playlist, checks playlists for errors, refreshes their advertising and deletes the
// playlists of an hour, a day or a week.
class TDBSelectPlaylistForm : public TBaseDBForm {
    ONDALIS_FORM(TDBSelectPlaylistForm, TBaseDBForm, PNGImageSizeAttribute(16),
                 PNGImageAttribute("nuvola__16x16__actions__ok"),
                 PNGImageAttribute("nuvola__16x16__actions__messagebox_warning"),
                 PNGImageAttribute("other__empty"), PNGImageAttribute("nuvola__16x16__actions__help"))
public:
    // The cell images, in the order of the class's image list.
    enum TCellImage { ciOK = 0, ciWarning = 1, ciEmpty = 2, ciUnchecked = 3, ciNone = -1 };
    // The fixed view-mode tabs; one tab per playlist standard attribute follows them.
    enum TViewMode { vmDuration = 0, vmErrorCheck = 1, vmFirstAttribute = 2 };
    // What an entry of the grid menu works on.
    enum class TScope { sSlot, sDay, sWeek };

    struct TCell {
        int ItemCount = 0;
        double Duration = 0;
        IStringsPtr Attributes;
        // None until the slot went through the error check.
        IStringsPtr Errors;
    };
    // How a cell is painted.
    struct TCellLook {
        QColor Color;
        QString Text;
        int Image = ciNone;
    };

    // The dialog for the slot and sub-playlist the caller shows; after exec() the caller
    // reads the chosen ones.
    static std::unique_ptr<TDBSelectPlaylistForm> Create(QWidget* iOwner, const QDateTime& iSlot,
                                                         int iSubPlaylist, IDBConnectionPtr iDatabase,
                                                         const IInstanceDataPtr& iInstance);
    TDBSelectPlaylistForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, const QDateTime& iSlot,
                          int iSubPlaylist, IDBConnectionPtr iDatabase);
    ~TDBSelectPlaylistForm() override;

    QDateTime GetSelectedSlot() const;
    int GetSubPlaylist() const { return fSubPlaylist; }
    // Monday 00:00 of the week shown.
    TDateTime GetWeek() const { return fWeek; }

    // Shows the week that starts at iWeekStart, read afresh; the error results are dropped.
    void LoadWeek(TDateTime iWeekStart);
    void PreviousWeek();
    void NextWeek();
    int GetViewMode() const;
    void SetViewMode(int iIndex);
    // iDay 1 (Monday) to 7, iHour 0 to 23.
    const TCell& GetCell(int iDay, int iHour) const;
    // The grid's column (0: the hours) and row (the hour).
    TCellLook CellLook(int iColumn, int iRow) const;

    // Days 1 to 7 and hours 0 to 23, each range inclusive.
    void CheckPlaylistErrors(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour);
    void UpdateCalendarAdvertising(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour);
    void CheckForErrors(TScope iScope);
    void UpdateAdvertising(TScope iScope);
    // Asks first; the week is read again afterwards.
    void DeletePlaylists(TScope iScope);
    void GridDoubleClick(int iRow, int iColumn);
    // Sets the widths of the grid's columns for its present width.
    void UpdateColumnWidths();

    QToolButton* btnPrevious;
    QToolButton* btnNext;
    QLabel* lblWeek;
    QTabBar* tsSubPlaylists;
    QTableWidget* vstGrid;
    QTabBar* tsViewMode;
    QMenu* pmGrid;
    // Indexed by TScope.
    std::array<QAction*, 3> miCheckForErrors{};
    std::array<QAction*, 3> miUpdateAdvertising{};
    std::array<QAction*, 3> miDelete{};
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    // The days and hours of a menu entry's scope; false when the focus does not allow it.
    bool ScopeRange(TScope iScope, int& oFirstDay, int& oLastDay, int& oFirstHour, int& oLastHour) const;
    TDateTime SlotOf(int iDay, int iHour) const;
    TCell& Cell(int iDay, int iHour) { return fData[std::size_t(iDay - 1)][std::size_t(iHour)]; }
    void FocusChanged(int iRow, int iColumn, int iPreviousColumn);
    void ShowErrors(int iDay, int iHour);
    void Repaint();
    QString PreferencesSection() const;

    IStringsPtr fSubPlaylists;
    int fSubPlaylist;
    TDateTime fSelectedSlot;
    TDateTime fWeek = 0;
    std::array<std::array<TCell, 24>, 7> fData;
    IStandardAttributeListPtr fStandardAttributes;
    bool fUpdatingFocus = false;
};
