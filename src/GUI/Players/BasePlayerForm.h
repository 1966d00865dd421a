#pragma once

#include "Classes/Config/FontSettings.h"
#include "Classes/Interfaces/Playout/PlayerCommand.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Players/PlayerButton.h"
#include "GUI/Players/PlayerDisplayMode.h"
#include "GUI/Players/PlayerFontCategory.h"
#include "GUI/Players/PlayerOption.h"

#include <QPointer>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QSlider;
class QTimer;
class TBaseCueEditorForm;
class TPlaylistDropTarget;
class TSkinnedButton;
class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// The panel of one player: the loaded item's title and artist, the player's name, state and
// a running time, a progress bar, a level meter, a volume slider and the command buttons, in
// the colour of the player's state. It never plays anything itself: buttons, clicks and drops
// become calls on the player, and the player's messages make it repaint. It reads the player
// under short read locks, on the player's messages and on a timer of 100 ms.
class TBasePlayerForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBasePlayerForm, TBaseInstanceForm)
public:
    static constexpr int cStateCount = EnumCount<TPlayerState>();
    static constexpr int cFontCategoryCount = EnumCount<TPlayerFontCategory>();
    static constexpr int cButtonCount = EnumCount<TPlayerButton>();

    TBasePlayerForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IPlayerControlPtr iPlayerControl);
    ~TBasePlayerForm() override;

    const IPlayerControlPtr& GetPlayerControl() const { return fPlayerControl; }
    // The height the panel needs; its owner lays the panels out with it.
    int OptimalHeight() const;
    // Fired whenever a part that changes the panel's size changes; the owner re-lays out.
    void SetOnAppearanceChanged(std::function<void()> iHandler) {
        fOnAppearanceChanged = std::move(iHandler);
    }

    // Reads colours, fonts, sizes and button skins over the sections, later ones winning.
    virtual void LoadSkin(const QStringList& iSections);
    virtual void LoadDefaultSkin() = 0;

    TPlayerOptions GetOptions() const { return fOptions; }
    void SetOptions(TPlayerOptions iValue);
    TProgressBarOptions GetProgressBarOptions() const { return fProgressBarOptions; }
    void SetProgressBarOptions(TProgressBarOptions iValue);
    TPeakmeterOptions GetPeakmeterOptions() const;
    void SetPeakmeterOptions(TPeakmeterOptions iValue);
    TPlayerDisplayMode GetDisplayMode() const { return fDisplayMode; }
    void SetDisplayMode(TPlayerDisplayMode iValue);
    TPlayerCommand GetClickCommand() const { return fClickCommand; }

    // Reads the player again and shows it: texts, fonts, colour, buttons, slider.
    void UpdateDisplay();
    // What the timer does: the running time, the flashing colour and a stream's own title.
    void TimerStep();

    // What the panel shows now.
    QString GetTitleText() const;
    QString GetArtistText() const;
    const QString& GetNameText() const { return fName; }
    const QString& GetStateText() const { return fStateText; }
    const QString& GetTimeText() const { return fTimeText; }
    TColor GetBackgroundColor() const { return fBackground; }
    TPlayerState GetDisplayState() const { return fDisplayState; }
    TPlayerButtons GetUsedButtons() const { return fUsedButtons; }
    TPlayerButtons GetEnabledButtons() const { return fEnabledButtons; }
    TPlayerButtons GetActiveButtons() const { return fActiveButtons; }
    TSkinnedButton* GetButton(TPlayerButton iButton) const { return fButtons[std::size_t(iButton)]; }
    TColor GetStateSkinColor(TPlayerState iState) const { return fColors[std::size_t(iState)]; }
    const TFontSettings& GetFont(TPlayerFontCategory iCategory, TPlayerState iState) const {
        return fFonts[std::size_t(iCategory)][std::size_t(iState)];
    }
    bool HasCustomLayout() const { return fCustomLayout; }
    // Where the time text was last painted; (-1,-1,-1,-1) while none is.
    const QRect& GetTimeRect() const { return fTimeRect; }
    // Where the state text was painted last, as far as it was; empty when none was.
    const QRect& GetStateRect() const { return fStateRect; }
    QWidget* GetStatusBox() const { return pbStatus; }
    QWidget* GetProgressBar() const { return pbProgressBar; }
    QWidget* GetPart(const QString& iName) const;
    QSlider* GetVolumeSlider() const { return tbVolume; }
    QMenu* GetPopupMenu() const { return mnuPopup; }
    // The cue editor open over the pre-listened item, or none.
    TBaseCueEditorForm* GetCueEditor() const;

    // What a drop of other programs' items hands over; empty in the base.
    virtual void LoadDroppedPlaylist(const IPlaylistPtr& iPlaylist) {}

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

    virtual TColor GetStateColor();
    virtual QString GetStateTextOf();
    virtual void UpdateActiveButtons();
    virtual void UpdateEnabledButtons();
    virtual void ButtonPaint(TSkinnedButton& iButton);
    // The configuration of the panel, read before the parts are made; descendants set the
    // defaults and fConfigSection first.
    virtual void ReadConfiguration();
    void StoreOption(const QString& iKey, bool iValue);
    void FireAppearanceChanged() {
        if (fOnAppearanceChanged)
            fOnAppearanceChanged();
    }
    // Starts or stops observing the player and the remote controller; a descendant stops
    // before it gives up its message queue.
    void Observe(bool iOn);
    // Hands a button's command to the player inside its update.
    void ButtonPressed(TPlayerButton iButton);
    // Pre-listen of a cueable item opens a cue editor over it; the end of pre-listen closes it.
    void OpenCueEditor();
    void CloseCueEditor();

    QPointer<QWidget> fCueEditor;
    QString fConfigSection;
    IPlayerControlPtr fPlayerControl;
    TPlayerOptions fOptions;
    TProgressBarOptions fProgressBarOptions;
    TPeakmeterOptions fPeakmeterOptions;
    TPlayerButtons fUsedButtons = TPlayerButtons::All();
    TPlayerDisplayMode fDisplayMode = TPlayerDisplayMode::dmRemain;
    QString fRampPrefix = QStringLiteral("R ");
    QString fRampSeparator = QStringLiteral("/");
    QString fTimeFormatRemain = QStringLiteral("nn:ss");
    QString fTimeFormatElapsed = QStringLiteral("nn:ss");
    QString fTimeFormatRamp = QStringLiteral("ss");
    TPlayerCommand fClickCommand = TPlayerCommand::pcNone;
    TProgressBarColors fProgressBarColors;
    std::array<TColor, cStateCount> fColors{};
    std::array<std::array<TFontSettings, cStateCount>, cFontCategoryCount> fFonts;
    std::array<TALButtonSkin, cButtonCount> fButtonSkin;
    std::array<TSkinnedButton*, cButtonCount> fButtons{};
    TPlayerButtons fActiveButtons;
    TPlayerButtons fEnabledButtons;

private:
    struct TSnapshot;
    void ReadPlayer(TSnapshot& oSnapshot, bool iFull);
    QString ComputeTimeText(const TSnapshot& iSnapshot);
    TColor ComputeColor(const TSnapshot& iSnapshot);
    void ApplyFonts();
    void ApplyOptions();
    void Arrange();
    void CreateButtons();
    void ArrangeButtons();
    void LoadCustomLayout();
    void ShowVolume(float iVolume);
    void VolumeMoved(int iPosition);
    void PaintStatus(QPainter& iPainter);
    void PaintProgressBar(QPainter& iPainter);
    void PanelPress(QMouseEvent& iEvent);
    bool TimeHit(QWidget* iWidget, const QPoint& iPosition) const;
    int MaxStatusFontHeight() const;

    std::function<void()> fOnAppearanceChanged;
    bool fFirstShow = true;
    bool fObserving = false;
    QString fCustomLayoutFile;
    bool fCustomLayout = false;
    int fCustomHeight = 0;
    int fButtonSize = 38;
    int fProgressBarHeight = 26;
    int fProgressBarMargin = 1;
    int fSliderWidth = 35;
    int fSliderThumbWidth = 20;
    TColor fBorderColor = 0;
    bool fTimeClicked = false;
    QRect fTimeRect{QPoint(-1, -1), QPoint(-1, -1)};
    QRect fStateRect;
    QString fLastDynamicTitle;
    bool fShowingVolume = false;

    // What the last refresh read of the player.
    QString fName;
    QString fTitle;
    QString fArtist;
    QString fStateText;
    QString fTimeText;
    TColor fBackground = 0;
    TPlayerState fDisplayState = TPlayerState::psEmpty;

    QWidget* pnlMain;
    QWidget* pnlInner;
    QLabel* lblTitle;
    QLabel* lblArtist;
    QWidget* pbStatus;
    QWidget* pnlWaveform;
    QWidget* pbProgressBar;
    QWidget* pnlButtons;
    QLabel* lblName;
    QLabel* lblState;
    QLabel* lblTime;
    QWidget* pnlPeakmeter;
    TPeakmeter* fPeakmeter;
    QSlider* tbVolume;
    QTimer* timUpdate;
    QMenu* mnuPopup;
    std::unique_ptr<TPlaylistDropTarget> fDropTarget;
    std::vector<QWidget*> fLayoutContainers;

protected:
    QAction* miPFL = nullptr;
    QAction* miProperties = nullptr;
};
