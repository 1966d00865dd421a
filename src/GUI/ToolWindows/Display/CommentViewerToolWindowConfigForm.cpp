/*
 * Edits the look of a comment viewer on a working copy: fFont and fBackgroundColor hold the font
 * and colour, while the alignment lives in the radio buttons. LoadValues fills these from the
 * window, each change goes through ShowLook to the demo text, and SaveValues hands all three to
 * the window in one call. Until then this class changes nothing in the window.
 */
#include "GUI/ToolWindows/Display/CommentViewerToolWindowConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "GUI/Controls/ButtonSkin.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/ToolWindows/Display/CommentViewerToolWindowForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The radio buttons in the order "Left", "Center", "Right".
constexpr Qt::Alignment cAlignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};

} // namespace

TCommentViewerToolWindowConfigForm::TCommentViewerToolWindowConfigForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       TBaseToolWindowForm* iForm)
    : TBaseToolWindowConfigForm(iOwner, iInstance, iForm) {
    auto* appearance = new QWidget(GetPages());
    // Index 0 puts the page before those already there; inserting it does not make it the current
    // page, hence the next call.
    GetPages()->insertTab(0, appearance, Translate("Appearance"));
    GetPages()->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(appearance);
    auto* group = new QGroupBox(Translate("Text Properties"), appearance);
    auto* groupLayout = new QVBoxLayout(group);
    memPreview = new QPlainTextEdit(Translate("This is a demo comment."), group);
    memPreview->setObjectName(QStringLiteral("memPreview"));
    groupLayout->addWidget(memPreview);
    auto* row = new QHBoxLayout;
    const QString captions[3] = {Translate("Left"), Translate("Center"), Translate("Right")};
    for (int i = 0; i < 3; ++i) {
        rbAlignment[i] = new QRadioButton(captions[i], group);
        row->addWidget(rbAlignment[i]);
        // A change of choice toggles two buttons, one off and one on. Acting on the one that goes
        // on redraws the preview once, when the new choice is already readable.
        QObject::connect(rbAlignment[i], &QRadioButton::toggled, this, [this](bool iOn) {
            if (iOn)
                ShowLook();
        });
    }
    row->addStretch();
    auto* font = new QPushButton(Translate("Change Font..."), group);
    auto* background = new QPushButton(Translate("Change Background Color..."), group);
    row->addWidget(font);
    row->addWidget(background);
    groupLayout->addLayout(row);
    layout->addWidget(group);
    QObject::connect(font, &QPushButton::clicked, this, [this] {
        if (SelectFont(this, fFont))
            ShowLook();
    });
    QObject::connect(background, &QPushButton::clicked, this, [this] {
        // The present colour goes in and the result replaces it. Unlike SelectFont there is no
        // success flag, so the preview is redrawn either way.
        fBackgroundColor = SelectColor(this, fBackgroundColor);
        ShowLook();
    });
}

int TCommentViewerToolWindowConfigForm::SupportsObject(const IInterfacePtr& iObject) {
    return SupportsToolWindowClass(iObject, TCommentViewerToolWindowForm::FormClass(), 2);
}

// The buttons and cAlignments share their index: button 1 checked gives cAlignments[1], the
// centre. With no button checked the answer is left.
Qt::Alignment TCommentViewerToolWindowConfigForm::ChosenAlignment() const {
    for (int i = 0; i < 3; ++i)
        if (rbAlignment[i]->isChecked())
            return cAlignments[i];
    return Qt::AlignLeft;
}

void TCommentViewerToolWindowConfigForm::ShowLook() {
    memPreview->setFont(FontOfSettings(fFont));
    QPalette palette = memPreview->palette();
    palette.setColor(QPalette::Base, ColorOfTColor(fBackgroundColor));
    // A QFont carries no colour, so the colour of the font settings reaches the text through the
    // palette.
    palette.setColor(QPalette::Text, ColorOfTColor(fFont.Color));
    memPreview->setPalette(palette);
    SetTextBoxAlignment(*memPreview, ChosenAlignment());
}

void TCommentViewerToolWindowConfigForm::LoadValues() {
    TBaseToolWindowConfigForm::LoadValues();
    if (const auto* window = dynamic_cast<TCommentViewerToolWindowForm*>(GetToolWindow())) {
        // Font and colour are set before the buttons, because checking a button can run ShowLook
        // at once through its toggled signal.
        fFont = window->GetTextFont();
        fBackgroundColor = window->GetBackgroundColor();
        for (int i = 0; i < 3; ++i)
            if (window->GetTextAlignment() == cAlignments[i])
                rbAlignment[i]->setChecked(true);
    }
    // Needed even after the loop: a button that was already checked sends no signal, and without a
    // matching window no button is touched.
    ShowLook();
}

void TCommentViewerToolWindowConfigForm::SaveValues() {
    TBaseToolWindowConfigForm::SaveValues();
    if (auto* window = dynamic_cast<TCommentViewerToolWindowForm*>(GetToolWindow()))
        window->SetTextLook(fFont, fBackgroundColor, ChosenAlignment());
}
