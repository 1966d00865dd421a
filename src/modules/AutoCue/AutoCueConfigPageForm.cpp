/*
 * Builds a settings page with a tick box and a dB field for each searched cue type and a limit for
 * the fade length, and moves the values between the widgets and the auto cue module. The
 * constructor fills the widgets from the module, Save checks the fields and gives them to the
 * module, and SavePermanently writes the module's values to the configuration. Edits therefore
 * reach the configuration only when Save has run before SavePermanently. In each number field the
 * line edit holds the text that counts, while the spin box beside it supplies the arrows and the
 * allowed range.
 */
#include "modules/AutoCue/AutoCueConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/Translation.h"
#include "modules/AutoCue/AutoCueModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

const QString cCategory = QStringLiteral("autocue");

// In the order of cTypes, since one index picks both the text and the type.
const char* const cEnabledTexts[] = {"Automatically determine Cue In for new items",
                                     "Automatically determine Fade Out for new items",
                                     "Automatically determine Cue Out for new items"};

} // namespace

QString TAutoCueConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Miscellaneous"), QStringLiteral("Auto Cue")});
}

TAutoCueConfigPageForm::TAutoCueConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime), fModule(FindModule<IAutoCueModule>(iInstance, true)) {
    auto* layout = new QVBoxLayout(pnlMain);
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    for (size_t i = 0; i < cTypes.size(); ++i) {
        TRow& row = fRows[i];
        // The key also forms the object names: "CueIn" gives cbCueIn, edCueInThreshold and
        // udCueInThreshold.
        const QString key = TEnum<TCuePositionType>::ToKey(cTypes[i]);
        row.Enabled = new QCheckBox(Translate(cEnabledTexts[i]), pnlMain);
        row.Enabled->setObjectName(QStringLiteral("cb") + key);
        grid->addWidget(row.Enabled, int(i), 0);
        auto* field = new QHBoxLayout();
        AddNumberField(pnlMain, field, key + QStringLiteral("Threshold"), cMinThreshold, cMaxThreshold,
                       Translate("dB"), row.Edit, row.UpDown);
        grid->addLayout(field, int(i), 1);
    }
    cbLimitFadeLength = new QCheckBox(Translate("Limit time between Fade Out and Cue Out"), pnlMain);
    cbLimitFadeLength->setObjectName(QStringLiteral("cbLimitFadeLength"));
    grid->addWidget(cbLimitFadeLength, int(cTypes.size()), 0);
    auto* limit = new QHBoxLayout();
    AddNumberField(pnlMain, limit, QStringLiteral("MaxFadeLength"), 0, cMaxFadeLength, Translate("sec"),
                   edMaxFadeLength, udMaxFadeLength);
    grid->addLayout(limit, int(cTypes.size()), 1);
    grid->setColumnStretch(2, 1);

    lblError = new QLabel(pnlMain);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setStyleSheet(QStringLiteral("color: #C00000"));
    lblError->setWordWrap(true);
    lblError->hide();
    layout->addWidget(lblError);
    layout->addStretch(1);

    for (size_t i = 0; i < cTypes.size(); ++i) {
        fRows[i].Enabled->setChecked(fModule->GetEnabled(cTypes[i]));
        // setValue limits the number to the spin box's range, so a module threshold of -300 shows
        // as -255, and the next Save passes on -255. The edit follows through valueChanged.
        fRows[i].UpDown->setValue(fModule->GetThreshold(cTypes[i]));
    }
    const double maxFade = fModule->GetMaxFadeLength();
    cbLimitFadeLength->setChecked(maxFade > 0);
    // The field takes whole seconds, so 7.5 shows as 8.
    udMaxFadeLength->setValue(int(std::lround(maxFade)));
}

void TAutoCueConfigPageForm::AddNumberField(QWidget* iParent, QHBoxLayout* iLayout, const QString& iName,
                                            int iMin, int iMax, const QString& iUnit, QLineEdit*& oEdit,
                                            QSpinBox*& oUpDown) {
    QLineEdit* edit = new QLineEdit(iParent);
    edit->setObjectName(QStringLiteral("ed") + iName);
    edit->setFixedWidth(56);
    QSpinBox* upDown = new QSpinBox(iParent);
    upDown->setObjectName(QStringLiteral("ud") + iName);
    upDown->setRange(iMin, iMax);
    // Only its arrows show: the edit beside it holds the number.
    upDown->setFixedWidth(18);
    iLayout->addWidget(edit);
    iLayout->addWidget(upDown);
    iLayout->addWidget(new QLabel(iUnit, iParent));
    iLayout->addStretch(1);
    // This direction uses setText, which does not emit textEdited; that signal comes only from the
    // user's typing, so the two connections cannot call each other in a loop.
    connect(upDown, &QSpinBox::valueChanged, edit,
            [edit](int iValue) { edit->setText(QString::number(iValue)); });
    // The arrows follow a number typed; other text leaves them where they were.
    connect(edit, &QLineEdit::textEdited, upDown, [upDown](const QString& iText) {
        if (const auto value = WholeNumber(iText)) {
            // Without the blocker valueChanged would write the number back into the edit while the
            // user types: "007" would turn into "7", and an out-of-range "-300" into "-255", which
            // would hide the mistake from CheckedNumber.
            const QSignalBlocker block(upDown);
            upDown->setValue(*value);
        }
    });
    // The edit shows the starting value even where it is the up-down's minimum.
    edit->setText(QString::number(upDown->value()));
    oEdit = edit;
    oUpDown = upDown;
}

QString TAutoCueConfigPageForm::GetErrorText() const {
    // isHidden tells whether the label itself was hidden; isVisible would also be false while the
    // page around it is not on screen.
    return lblError->isHidden() ? QString() : lblError->text();
}

int TAutoCueConfigPageForm::CheckedNumber(QLineEdit* iEdit, QSpinBox* iUpDown) {
    const QString text = iEdit->text();
    const auto value = WholeNumber(text);
    // The typed text is tested, not the spin box's value, which stays within its range and keeps
    // the last number when the text is none. An empty field is refused as well.
    if (!value || *value < iUpDown->minimum() || *value > iUpDown->maximum()) {
        lblError->setText(
            Translate("\"%1\" is not a whole number from %2 to %3: nothing on this page was saved.")
                .arg(text)
                .arg(iUpDown->minimum())
                .arg(iUpDown->maximum()));
        lblError->show();
        iEdit->setFocus();
        // Leaves Save before its first setter, with the message showing and the focus in the
        // refused field.
        throw EAbort();
    }
    return *value;
}

void TAutoCueConfigPageForm::Save() {
    std::array<int, 3> thresholds{};
    // All fields are checked before the module is touched, so a bad third threshold does not leave
    // the first two applied. The threshold of an unticked row is checked too, because it is stored
    // along with the tick.
    for (size_t i = 0; i < cTypes.size(); ++i)
        thresholds[i] = CheckedNumber(fRows[i].Edit, fRows[i].UpDown);
    // An unticked limit is no limit, whatever its field holds.
    const int maxFade = cbLimitFadeLength->isChecked() ? CheckedNumber(edMaxFadeLength, udMaxFadeLength) : 0;
    // Reached only when the checks passed, so an earlier refusal stays on the page until a Save
    // succeeds.
    lblError->hide();
    lblError->clear();
    for (size_t i = 0; i < cTypes.size(); ++i) {
        fModule->SetEnabled(cTypes[i], fRows[i].Enabled->isChecked());
        fModule->SetThreshold(cTypes[i], thresholds[i]);
    }
    fModule->SetMaxFadeLength(maxFade);
}

void TAutoCueConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // The values come from the module and not from the widgets, so text that was typed but not
    // saved is not written. The sections and keys are those that TAutoCueModule::Initialize reads.
    for (const TCuePositionType type : cTypes) {
        const QString key = TEnum<TCuePositionType>::ToKey(type);
        config.WriteOnOff(cCategory, QStringLiteral("Enabled"), key, fModule->GetEnabled(type));
        config.WriteInteger(cCategory, QStringLiteral("Threshold"), key, fModule->GetThreshold(type));
    }
    config.WriteInteger(cCategory, QStringLiteral("Options"), QStringLiteral("MaxFadeLength"),
                        int(std::lround(fModule->GetMaxFadeLength())));
}
