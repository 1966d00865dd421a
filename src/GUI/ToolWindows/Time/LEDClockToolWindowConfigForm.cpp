/*
 * Edits the two colours of an LED clock on a preview clock of its own. LoadValues copies the
 * window's colours into the preview, the colour buttons change only the preview, and SaveValues
 * copies them back to the window's clock. The preview is thus the one place where the dialog keeps
 * the chosen colours.
 */
#include "GUI/ToolWindows/Time/LEDClockToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Controls/LEDClock.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TLEDClockToolWindowConfigForm::TLEDClockToolWindowConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    auto* page = new QWidget(GetPages());
    GetPages()->insertTab(0, page, Translate("Appearance"));
    // The new first page is also made current, so the dialog opens on it.
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(Translate("LED Clock"), page);
    auto* groupLayout = new QVBoxLayout(group);
    fPreview = new TLEDClock(group, iInstance);
    fPreview->setMinimumSize(160, 160);
    groupLayout->addWidget(fPreview, 1);
    auto* colors = new QFormLayout;
    // Builds one row of swatch and button and stores the swatch in the member passed as oSwatch.
    // It captures locals by reference and so may run only within this constructor; the click
    // handlers outlive it and therefore capture just this.
    auto swatchRow = [&](const QString& iCaption, QLabel*& oSwatch, std::function<void()> iSelect) {
        auto* row = new QWidget(group);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        oSwatch = new QLabel(row);
        oSwatch->setFixedSize(40, 20);
        // Without this the label would not fill its background from its own palette.
        oSwatch->setAutoFillBackground(true);
        auto* select = new QPushButton(Translate("Select..."), row);
        QObject::connect(select, &QPushButton::clicked, this, std::move(iSelect));
        rowLayout->addWidget(oSwatch);
        rowLayout->addWidget(select);
        rowLayout->addStretch();
        colors->addRow(iCaption, row);
    };
    swatchRow(Translate("Dot color:"), shDotColor,
              [this] { SetDotColor(SelectColor(this, fPreview->GetDotColor())); });
    swatchRow(Translate("Background color:"), shBackgroundColor,
              [this] { SetBackgroundColor(SelectColor(this, fPreview->GetBackgroundColor())); });
    groupLayout->addLayout(colors);
    layout->addWidget(group);
}

int TLEDClockToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TLEDClockToolWindowForm::FormClass(), 2);
}

// Loading and choosing both come through here, which keeps the clock and the swatch on the same
// colour.
void TLEDClockToolWindowConfigForm::SetDotColor(TColor iColor) {
    fPreview->SetDotColor(iColor);
    PaintSwatch(*shDotColor, iColor);
}

void TLEDClockToolWindowConfigForm::SetBackgroundColor(TColor iColor) {
    fPreview->SetBackgroundColor(iColor);
    PaintSwatch(*shBackgroundColor, iColor);
}

void TLEDClockToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    // For a window of another class the cast gives null, and the preview keeps its colours.
    if (const auto* window = dynamic_cast<TLEDClockToolWindowForm*>(GetToolWindow())) {
        SetDotColor(window->GetLEDClock()->GetDotColor());
        SetBackgroundColor(window->GetLEDClock()->GetBackgroundColor());
    }
}

void TLEDClockToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    if (auto* window = dynamic_cast<TLEDClockToolWindowForm*>(GetToolWindow())) {
        // The window's clock gets the colours only now; until then a choice shows in the dialog
        // alone.
        window->GetLEDClock()->SetDotColor(fPreview->GetDotColor());
        window->GetLEDClock()->SetBackgroundColor(fPreview->GetBackgroundColor());
    }
}
