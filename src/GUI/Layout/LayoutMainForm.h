#pragma once

#include "GUI/MainWindow/MainForm.h"

#include <memory>

class QLabel;
class TLayoutDesignerForm;
class TLayoutPositioner;

// The on-air window of the free layout: every part sits where the layout file puts it,
// over a background picture of the skin. In the designer mode the layout designer opens
// beside it and the parts can be moved and sized.
class TLayoutMainForm : public TMainForm {
    ONDALIS_FORM(TLayoutMainForm, TMainForm)
public:
    TLayoutMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iShowLayoutDesigner,
                    TEngineMaker iEngineMaker = {});
    ~TLayoutMainForm() override;

    bool GetShowLayoutDesigner() const { return fShowLayoutDesigner; }
    // The designer of the designer mode; none in the mode "layout".
    TLayoutDesignerForm* GetDesigner() const { return fDesigner; }
    const TLayoutPositioner& GetPositioner() const { return *fPositioner; }
    // The skin's background picture, or none.
    QLabel* GetBackground() const { return fBackground; }

protected:
    void FormCreate() override;
    void FirstShow() override;
    void closeEvent(QCloseEvent* iEvent) override;

    void PlacePlaybackForm(int iIndex) override;
    void PlacePlayerForm(int iPlaylist, int iPlayer) override;
    void PlaceCartwallForm() override;
    void PlaceProgressPanel() override;
    void PlaceBrowserForm() override;
    void PlaceToolWindow(TBaseToolWindowForm* iForm) override;

private:
    void LoadBackground();

    bool fShowLayoutDesigner;
    TLayoutDesignerForm* fDesigner = nullptr;
    std::unique_ptr<TLayoutPositioner> fPositioner;
    QLabel* fBackground = nullptr;
};
