#pragma once

#include "Classes/Object/InterfaceID.h"
#include "Classes/Storage/ConfigValues.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/ToolWindows/Base/ToolWindowCapability.h"

#include <functional>

class TBaseToolWindowConfigForm;

// The base of the small borderless windows that the main window places beside the
// playlists (screen objects): a content panel inside a border of the form's colour, the
// edge it keeps to, hiding when empty, and a remote ID by which text commands reach it.
// The kinds put their controls on MainPanel and add settings, capabilities and commands.
class TBaseToolWindowForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseToolWindowForm, TBaseInstanceForm)
public:
    using TRunControlPanelEvent =
        std::function<void(TBaseToolWindowForm& iSender, const TInterfaceID& iDefaultPage)>;

    static constexpr int cDefaultWidth = 305;
    static constexpr int cDefaultHeight = 151;

    TBaseToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TBaseToolWindowForm() override;

    static IFactoryClassPtr ClassCreateAdapter(const TInstanceFormClass& iClass);

    QWidget* MainPanel() const { return pnlMain; }

    bool GetActive() const { return fActive; }
    void SetActive(bool iValue) { fActive = iValue; }
    bool GetAutoHide() const { return fAutoHide; }
    void SetAutoHide(bool iValue) { fAutoHide = iValue; }
    const QString& GetRemoteID() const { return fRemoteID; }
    void SetRemoteID(const QString& iValue) { fRemoteID = iValue; }
    // The edge of the main window's tool window area the window keeps to.
    bool GetBottomAligned() const { return fBottomAligned; }
    void SetBottomAligned(bool iValue) { fBottomAligned = iValue; }
    int GetBorderWidth() const { return fBorderWidth; }
    // The form's colour, which the border shows.
    TColor GetBorderColor() const { return fBorderColor; }
    void SetBorderColor(TColor iValue);
    // The place of the window in the list of screen objects.
    int GetTag() const { return fTag; }
    void SetTag(int iValue) { fTag = iValue; }
    void SetOnRunControlPanel(TRunControlPanelEvent iHandler) { fOnRunControlPanel = std::move(iHandler); }

    // Stores the value, then rejects a negative one: the margins stay as they were.
    virtual void SetBorderWidth(int iValue);
    // The class's description.
    virtual QString GetCaption() const;
    virtual TToolWindowCapabilities GetCapabilities() const { return {}; }
    // The height the automatic layout gives the window, besides its margins.
    virtual int GetPreferredHeight() const { return height(); }
    virtual TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner);
    // The common settings; kinds call the inherited one first and append their keys.
    virtual IConfigValuesPtr GetConfig();
    // Kinds call the inherited one first and read their keys.
    virtual void SetConfig(const IConfigValuesPtr& iConfig);

    // Asks the main window for the settings window at that page, when it listens.
    void RunControlPanel(const TInterfaceID& iDefaultPage);

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    // The words after the remote ID of a command addressed to the window.
    virtual void DoExecuteCommand(const QString& iCommand) {}

private:
    void Observe(bool iOn);

    bool fActive = false;
    bool fAutoHide = false;
    QString fRemoteID;
    bool fBottomAligned = false;
    int fBorderWidth = 2;
    TColor fBorderColor = 0;
    int fTag = 0;
    bool fObserving = false;
    TRunControlPanelEvent fOnRunControlPanel;

    QWidget* pnlMain;
};
