/*
 * Lets the user choose the input and the file format of an aircheck recorder window. LoadValues
 * copies both from the window into the controls and a private settings object, and SaveValues
 * copies them back. In between, ChangeClicked edits the private object only, so the window is
 * untouched until the values are saved.
 */
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Recording/AircheckRecorderToolWindowForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TAircheckRecorderToolWindowConfigForm::TAircheckRecorderToolWindowConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm),
      fEncoderSettings(CreateObject<TBassFileEncoderSettings>(iInstance)) {
    auto* page = new QWidget(GetPages());
    page->setObjectName(QStringLiteral("tsGeneral"));
    GetPages()->insertTab(0, page, Translate("General"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(page);

    auto* audio = new QGroupBox(Translate("Audio Settings"), page);
    auto* audioLayout = new QFormLayout(audio);
    cbInput = new QComboBox(audio);
    cbInput->setObjectName(QStringLiteral("cbInput"));
    // Row 0 stands for input 1, hence the shift by one in LoadValues and SaveValues. The upper
    // limit equals the highest number the window accepts in SetInputNumber.
    for (int n = 1; n <= 8; ++n)
        cbInput->addItem(Translate("Aircheck Input %1").arg(n));
    audioLayout->addRow(Translate("Audio input:"), cbInput);
    layout->addWidget(audio);

    auto* format = new QGroupBox(Translate("File Format"), page);
    auto* formatLayout = new QHBoxLayout(format);
    lblFormat = new QLabel(format);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    formatLayout->addWidget(lblFormat, 1);
    auto* change = new QPushButton(Translate("Change..."), format);
    change->setObjectName(QStringLiteral("btnChange"));
    connect(change, &QPushButton::clicked, this, [this] { ChangeClicked(); });
    formatLayout->addWidget(change);
    layout->addWidget(format);
    layout->addStretch(1);
}

int TAircheckRecorderToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TAircheckRecorderToolWindowForm::FormClass(), 2);
}

void TAircheckRecorderToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (auto* window = dynamic_cast<TAircheckRecorderToolWindowForm*>(GetToolWindow())) {
        // Input 3 selects row 2. The clamp keeps the row inside the list whatever number the
        // window returns.
        cbInput->setCurrentIndex(std::clamp(window->GetInputNumber() - 1, 0, cbInput->count() - 1));
        fEncoderSettings->Assign(window->GetEncoderSettings());
    }
    // Outside the condition, so the label is filled even when the tool window is of another class;
    // it then describes the settings the dialog created itself.
    lblFormat->setText(fEncoderSettings->GetSummary());
}

void TAircheckRecorderToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    if (auto* window = dynamic_cast<TAircheckRecorderToolWindowForm*>(GetToolWindow())) {
        window->SetInputNumber(cbInput->currentIndex() + 1);
        // Copies into the settings object the window already holds; the two never share one
        // object.
        window->GetEncoderSettings()->Assign(fEncoderSettings);
    }
}

void TAircheckRecorderToolWindowConfigForm::ChangeClicked() {
    ShowObjectConfigForm(fInstance, fEncoderSettings, nullptr);
    // The summary is read again whatever the outcome of the dialog, as no result is checked.
    lblFormat->setText(fEncoderSettings->GetSummary());
}
