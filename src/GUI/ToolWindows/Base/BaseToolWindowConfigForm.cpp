#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Enter in the spin box's text reaches the dialog instead of pressing OK.
class TBorderWidthBox final : public QSpinBox {
public:
    TBorderWidthBox(QWidget* iParent, TBaseToolWindowConfigForm& iForm) : QSpinBox(iParent), fForm(iForm) {}

protected:
    void keyPressEvent(QKeyEvent* iEvent) override {
        if (iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter) {
            fForm.BorderWidthEntered();
            iEvent->accept();
            return;
        }
        QSpinBox::keyPressEvent(iEvent);
    }

private:
    TBaseToolWindowConfigForm& fForm;
};

} // namespace

TBaseToolWindowConfigForm::TBaseToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                     TBaseToolWindowForm* iForm)
    : TBaseInstanceForm(iOwner, iInstance), fForm(iForm) {
    setWindowTitle(Translate("Configure Screen Object"));
    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    layout->addWidget(pcPages);
    auto* advanced = new QWidget(pcPages);
    pcPages->addTab(advanced, Translate("Advanced"));
    auto* advancedLayout = new QVBoxLayout(advanced);

    auto* gbPosition = new QGroupBox(Translate("Position"), advanced);
    auto* positionLayout = new QFormLayout(gbPosition);
    cbPosition = new QComboBox(gbPosition);
    cbPosition->addItems({Translate("Top"), Translate("Bottom")});
    positionLayout->addRow(Translate("Position:"), cbPosition);
    cbAutoHide = new QCheckBox(Translate("Automatically hide or minimize"), gbPosition);
    positionLayout->addRow(cbAutoHide);
    advancedLayout->addWidget(gbPosition);

    auto* gbBorder = new QGroupBox(Translate("Border"), advanced);
    auto* borderLayout = new QFormLayout(gbBorder);
    udBorderWidth = new TBorderWidthBox(gbBorder, *this);
    udBorderWidth->setRange(0, 100);
    borderLayout->addRow(Translate("Border width:"), udBorderWidth);
    auto* colorRow = new QWidget(gbBorder);
    auto* colorLayout = new QHBoxLayout(colorRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    shBorderColor = new QLabel(colorRow);
    shBorderColor->setFixedSize(40, 20);
    shBorderColor->setAutoFillBackground(true);
    btnSelectColor = new QPushButton(Translate("Select..."), colorRow);
    colorLayout->addWidget(shBorderColor);
    colorLayout->addWidget(btnSelectColor);
    colorLayout->addStretch();
    borderLayout->addRow(Translate("Border color:"), colorRow);
    advancedLayout->addWidget(gbBorder);

    gbRemote = new QGroupBox(Translate("Remote Control"), advanced);
    auto* remoteLayout = new QFormLayout(gbRemote);
    edRemoteID = new QLineEdit(gbRemote);
    remoteLayout->addRow(Translate("Remote ID:"), edRemoteID);
    advancedLayout->addWidget(gbRemote);
    advancedLayout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    SetCancelButton(btnCancel);
    QObject::connect(btnOk, &QPushButton::clicked, this, [this] {
        SaveValues();
        accept();
    });
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(btnSelectColor, &QPushButton::clicked, this,
                     [this] { SetSwatchColor(SelectColor(this, fSwatchColor)); });
}

TBaseToolWindowConfigForm::~TBaseToolWindowConfigForm() = default;

void TBaseToolWindowConfigForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    LoadValues();
    if (fForm)
        setWindowTitle(fForm->GetFormClass().GetClassDescription());
}

void TBaseToolWindowConfigForm::SetSwatchColor(TColor iColor) {
    fSwatchColor = iColor;
    PaintSwatch(*shBorderColor, iColor);
}

void TBaseToolWindowConfigForm::LoadValues() {
    if (!fForm)
        return;
    const TToolWindowCapabilities capabilities = fForm->GetCapabilities();
    cbPosition->setCurrentIndex(fForm->GetBottomAligned() ? 1 : 0);
    const bool autoHide = capabilities.Contains(TToolWindowCapability::twcAutoHide);
    cbAutoHide->setChecked(autoHide && fForm->GetAutoHide());
    cbAutoHide->setEnabled(autoHide);
    edRemoteID->setText(fForm->GetRemoteID());
    gbRemote->setVisible(capabilities.Contains(TToolWindowCapability::twcExecuteCommand));
    udBorderWidth->setValue(fForm->GetBorderWidth());
    SetSwatchColor(fForm->GetBorderColor());
}

void TBaseToolWindowConfigForm::SaveValues() {
    if (!fForm)
        return;
    fForm->SetBottomAligned(cbPosition->currentIndex() == 1);
    if (fForm->GetCapabilities().Contains(TToolWindowCapability::twcAutoHide))
        fForm->SetAutoHide(cbAutoHide->isChecked());
    fForm->SetBorderWidth(udBorderWidth->value());
    fForm->SetBorderColor(fSwatchColor);
    fForm->SetRemoteID(edRemoteID->text());
}

void TBaseToolWindowConfigForm::BorderWidthEntered() {
    bool ok = false;
    const int value = udBorderWidth->text().trimmed().toInt(&ok);
    if (ok)
        udBorderWidth->setValue(value);
}

int TBaseToolWindowConfigForm::SupportsToolWindowClass(const IInterfacePtr& iObject,
                                                       const TInstanceFormClass& iClass, int iPriority) {
    const auto toolWindow = std::dynamic_pointer_cast<IToolWindow>(iObject);
    if (!toolWindow || !toolWindow->GetToolWindowForm())
        return 0;
    for (const TInstanceFormClass* c = &toolWindow->GetToolWindowForm()->GetFormClass(); c;
         c = c->FormParent())
        if (c == &iClass)
            return iPriority;
    return 0;
}

int TBaseToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TBaseToolWindowForm::FormClass(), 1);
}

bool TBaseToolWindowConfigForm::ConfigureExistingObject(const IInstanceDataPtr&,
                                                        const IInterfacePtr& iObject) {
    const auto toolWindow = std::dynamic_pointer_cast<IToolWindow>(iObject);
    if (!toolWindow)
        throw EIntfCastError();
    std::unique_ptr<TBaseToolWindowConfigForm> dialog(
        toolWindow->GetToolWindowForm()->GetConfigForm(nullptr));
    return dialog->exec() == QDialog::Accepted;
}

void TBaseToolWindowConfigForm::PaintSwatch(QWidget& ioSwatch, TColor iColor) {
    QPalette palette = ioSwatch.palette();
    palette.setColor(QPalette::Window, ColorOfTColor(iColor));
    ioSwatch.setPalette(palette);
}

TColor TBaseToolWindowConfigForm::SelectColor(QWidget* iParent, TColor iColor) {
    QColorDialog dialog(ColorOfTColor(iColor), iParent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return iColor;
    return TColorOfColor(dialog.selectedColor());
}

bool TBaseToolWindowConfigForm::SelectFont(QWidget* iParent, TFontSettings& ioFont) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, FontOfSettings(ioFont), iParent, QString(),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return false;
    ioFont.Name = chosen.family();
    ioFont.Size = chosen.pointSize();
    ioFont.Style = {};
    if (chosen.bold())
        ioFont.Style.Include(TFontStyle::fsBold);
    if (chosen.italic())
        ioFont.Style.Include(TFontStyle::fsItalic);
    if (chosen.underline())
        ioFont.Style.Include(TFontStyle::fsUnderline);
    if (chosen.strikeOut())
        ioFont.Style.Include(TFontStyle::fsStrikeOut);
    ioFont.Color = SelectColor(iParent, ioFont.Color);
    return true;
}
