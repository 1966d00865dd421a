/*
 * Adds a time format and a text format to the text settings dialog and shows their result live.
 * The time format turns the window's time value into text, which then takes the place of %s in the
 * text format: "hh:nn:ss" and "Now %s" give "Now 14:05:09". Edits and a timer both lead to
 * UpdatePreview, which works from the editors, so changes can be seen before SaveValues hands them
 * to the window.
 */
#include "GUI/ToolWindows/Time/BaseTimeToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Base/ToolWindowTextFormat.h"
#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

TBaseTimeToolWindowConfigForm::TBaseTimeToolWindowConfigForm(QWidget* iOwner,
                                                             const IInstanceDataPtr& iInstance,
                                                             TBaseToolWindowForm* iForm)
    : TBaseTextToolWindowConfigForm(iOwner, iInstance, iForm), cbTimeFormat(new QComboBox(fAppearance)),
      edTextFormat(new QLineEdit(fAppearance)), fPreviewTimer(new QTimer(this)) {
    // The list only offers suggestions; as the box is editable, other formats can be typed in.
    cbTimeFormat->setEditable(true);
    SetTimeFormats({QStringLiteral("hh:nn:ss"), QStringLiteral("t"), QStringLiteral("tt"),
                    QStringLiteral("dd.mm.yyyy"), QStringLiteral("ddd, dd.mm.yyyy"),
                    QStringLiteral("dddd, dd.mm.yyyy"), QStringLiteral("ddddd"), QStringLiteral("dddddd"),
                    QStringLiteral("ddddd, tt")});
    edTextFormat->setText(QStringLiteral("%s"));
    auto* formats = new QFormLayout;
    formats->addRow(Translate("Time format:"), cbTimeFormat);
    formats->addRow(Translate("Text format:"), edTextFormat);
    formats->addRow(QString(), new QLabel(Translate("(%s represents the formatted time/date)"), fAppearance));
    fAppearanceLayout->addLayout(formats);
    fAppearanceLayout->addStretch();
    QObject::connect(edTextFormat, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
    QObject::connect(cbTimeFormat, &QComboBox::currentTextChanged, this, [this] { UpdatePreview(); });
    // The preview uses the time window's own interval constant, so a running clock keeps moving in
    // the dialog.
    fPreviewTimer->setInterval(TBaseTimeToolWindowForm::cUpdateInterval);
    QObject::connect(fPreviewTimer, &QTimer::timeout, this, [this] { UpdatePreview(); });
    fPreviewTimer->start();
}

int TBaseTimeToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TBaseTimeToolWindowForm::FormClass(), 3);
}

TBaseTimeToolWindowForm* TBaseTimeToolWindowConfigForm::TimeWindow() const {
    // The result is null if the tool window is of another class, so callers test it before use.
    return dynamic_cast<TBaseTimeToolWindowForm*>(GetToolWindow());
}

void TBaseTimeToolWindowConfigForm::SetTimeFormats(const QStringList& iFormats) {
    // Clearing and refilling the list changes the text in the box, so it is saved first and put
    // back last. It survives even if the new list does not contain it. On the first call it is
    // empty, and the box stays empty until a format is loaded or entered.
    const QString current = cbTimeFormat->currentText();
    cbTimeFormat->clear();
    cbTimeFormat->addItems(iFormats);
    cbTimeFormat->setCurrentText(current);
}

void TBaseTimeToolWindowConfigForm::UpdatePreview() {
    TBaseTimeToolWindowForm* window = TimeWindow();
    if (!window)
        return;
    QString text;
    try {
        text = ApplyTextFormat(edTextFormat->text(),
                               FormatDateTime(cbTimeFormat->currentText(), window->GetTimeValue()));
    } catch (const std::exception& e) {
        // A format that cannot be applied, perhaps because it is half typed, shows its error
        // message in the preview instead of letting the exception leave the timer or edit handler.
        text = QString::fromUtf8(e.what());
    }
    // The timer calls this again and again, so the label is touched only when its text differs.
    if (GetPreview()->text() != text)
        GetPreview()->setText(text);
}

void TBaseTimeToolWindowConfigForm::LoadValues() {
    TBaseTextToolWindowConfigForm::LoadValues();
    if (TBaseTimeToolWindowForm* window = TimeWindow()) {
        cbTimeFormat->setCurrentText(window->GetTimeFormat());
        edTextFormat->setText(window->GetTextFormat());
    }
    // The editors signal only real changes of text, so the preview is also brought up to date
    // directly.
    UpdatePreview();
}

void TBaseTimeToolWindowConfigForm::SaveValues() {
    TBaseTextToolWindowConfigForm::SaveValues();
    if (TBaseTimeToolWindowForm* window = TimeWindow()) {
        // The formats are handed over as typed; the preview's result plays no part here.
        window->SetTimeFormat(cbTimeFormat->currentText());
        window->SetTextFormat(edTextFormat->text());
    }
}
