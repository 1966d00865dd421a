/*
 * Builds an "Appearance" page from groups that each hold a preview panel with alignment, font and
 * colour controls. The preview is itself the working copy: the controls change it, LoadPanel fills
 * it from a window's panel and SavePanel writes it back, so the window is untouched until
 * SaveValues. LoadValues and SaveValues here handle fText alone; a further group made with
 * AddPanelGroup needs its own LoadPanel and SavePanel calls.
 */
#include "GUI/ToolWindows/Display/BaseTextToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Display/BaseTextToolWindowForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The radio buttons in the order "Left", "Center", "Right".
constexpr Qt::Alignment cAlignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

} // namespace

TBaseTextToolWindowConfigForm::TBaseTextToolWindowConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm), fAppearance(new QWidget(GetPages())) {
    GetPages()->insertTab(0, fAppearance, Translate("Appearance"));
    GetPages()->setCurrentIndex(0);
    // The layout must exist before the first AddPanelGroup, which adds its group to it.
    fAppearanceLayout = new QVBoxLayout(fAppearance);
    fText = AddPanelGroup(Translate("Text Properties"));
    // The preview and the radio buttons are the same widgets as in fText, kept as plain pointers
    // and not as second copies.
    pnlPreview = fText.Preview;
    for (int i = 0; i < 3; ++i)
        rbAlignment[i] = fText.Alignment[i];
}

TBaseTextToolWindowForm* TBaseTextToolWindowConfigForm::TextWindow() const {
    return dynamic_cast<TBaseTextToolWindowForm*>(GetToolWindow());
}

// Groups appear on the page in the order of the calls. The returned struct holds just pointers;
// the widgets belong to their Qt parents, so it can be copied freely.
TBaseTextToolWindowConfigForm::TPanelGroup
TBaseTextToolWindowConfigForm::AddPanelGroup(const QString& iTitle) {
    TPanelGroup group;
    group.Group = new QGroupBox(iTitle, fAppearance);
    auto* layout = new QVBoxLayout(group.Group);
    group.Preview = new TToolWindowPanel(group.Group);
    group.Preview->setMinimumHeight(60);
    group.Preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(group.Preview);
    auto* row = new QHBoxLayout;
    const QString captions[3] = {Translate("Left"), Translate("Center"), Translate("Right")};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude one another, so making the group box the
        // parent keeps each group's choice independent.
        group.Alignment[i] = new QRadioButton(captions[i], group.Group);
        row->addWidget(group.Alignment[i]);
        // The lambdas take this pointer by value because group is a local that is gone when they
        // run.
        TToolWindowPanel* preview = group.Preview;
        // A change sends toggled twice, once for the button going off and once for the one going
        // on; only the latter sets the alignment. Going from "Left" to "Right", the call with i =
        // 2 and iOn true sets AlignRight.
        QObject::connect(group.Alignment[i], &QRadioButton::toggled, preview, [preview, i](bool iOn) {
            if (iOn)
                preview->setAlignment(cAlignments[i] | Qt::AlignVCenter);
        });
    }
    row->addStretch();
    auto* font = new QPushButton(Translate("Change Font..."), group.Group);
    auto* background = new QPushButton(Translate("Change Background Color..."), group.Group);
    row->addWidget(font);
    row->addWidget(background);
    layout->addLayout(row);
    TToolWindowPanel* preview = group.Preview;
    QObject::connect(font, &QPushButton::clicked, this, [this, preview] {
        TFontSettings settings = preview->GetFontSettings();
        if (SelectFont(this, settings))
            preview->SetFontSettings(settings);
    });
    // There is no separate yes or no as with the font: whatever SelectColor returns becomes the
    // background.
    QObject::connect(background, &QPushButton::clicked, this, [this, preview] {
        preview->SetBackgroundColor(SelectColor(this, preview->GetBackgroundColor()));
    });
    fAppearanceLayout->addWidget(group.Group);
    return group;
}

void TBaseTextToolWindowConfigForm::LoadPanel(const TPanelGroup& iGroup, const TToolWindowPanel& iPanel) {
    iGroup.Preview->SetFontSettings(iPanel.GetFontSettings());
    iGroup.Preview->SetBackgroundColor(iPanel.GetBackgroundColor());
    iGroup.Preview->setText(iPanel.text().isEmpty() ? Translate("Text Properties") : iPanel.text());
    // The mask drops the vertical part so the comparison can match: AlignHCenter | AlignVCenter
    // becomes AlignHCenter, which checks the button with i = 1.
    const Qt::Alignment horizontal = iPanel.alignment() & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < 3; ++i)
        if (horizontal == cAlignments[i])
            iGroup.Alignment[i]->setChecked(true);
    // Set directly as well, since checking a button that is already checked sends no toggled, and
    // an alignment such as AlignJustify matches no button.
    iGroup.Preview->setAlignment(horizontal | Qt::AlignVCenter);
}

void TBaseTextToolWindowConfigForm::SavePanel(const TPanelGroup& iGroup, TToolWindowPanel& iPanel) {
    iPanel.SetFontSettings(iGroup.Preview->GetFontSettings());
    iPanel.SetBackgroundColor(iGroup.Preview->GetBackgroundColor());
    // Centre stands both for the middle button and for none being checked, so a justified panel
    // loaded into a fresh group is saved as centred.
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (iGroup.Alignment[0]->isChecked())
        horizontal = Qt::AlignLeft;
    else if (iGroup.Alignment[2]->isChecked())
        horizontal = Qt::AlignRight;
    // The vertical part is always centred, whatever the panel had before.
    iPanel.setAlignment(horizontal | Qt::AlignVCenter);
}

void TBaseTextToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (TBaseTextToolWindowForm* window = TextWindow())
        LoadPanel(fText, *window->GetPanel());
}

void TBaseTextToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    if (TBaseTextToolWindowForm* window = TextWindow())
        SavePanel(fText, *window->GetPanel());
}
