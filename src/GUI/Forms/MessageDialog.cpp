/*
 * Builds a message box by hand from font measures, runs it modally and reports the index of the
 * chosen button. CreateMessageDialogEx measures the texts, fixes the window size and places icon,
 * label and buttons. A button ends the dialog through Press, any dismissal through reject, and
 * both set the result before the dialog closes. MessageDlgEx wraps creation and execution, and the
 * confirmation and error helpers build on it.
 */
#include "GUI/Forms/MessageDialog.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace {

// Multiplies, then divides, rounded half away from zero.
int MulDiv(int iNumber, int iNumerator, int iDenominator) {
    // The product is formed in double, so it cannot overflow int. MulDiv(10, 7, 4) is 17.5 and
    // gives 18.
    return int(std::lround(double(iNumber) * iNumerator / iDenominator));
}

QStyle::StandardPixmap IconOf(TMsgDlgType iType) {
    switch (iType) {
    case TMsgDlgType::mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError:
        return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    case TMsgDlgType::mtCustom:
        break;
    }
    // Stands for "no icon"; CreateMessageDialogEx compares against this value and then leaves out
    // the image and its space.
    return QStyle::SP_CustomBase;
}

constexpr int cIconSize = 32;

} // namespace

TMessageForm::TMessageForm(TMsgDlgType iDlgType, int iCancelIndex) : fCancelIndex(iCancelIndex) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The font must be set here, before CreateMessageDialogEx takes its metrics from the form; all
    // sizes derive from it.
    setFont(QApplication::font("QMessageBox"));
    setLayoutDirection(QApplication::layoutDirection());
    (void)iDlgType;
}

void TMessageForm::Press(int iIndex) {
    fResultButton = iIndex;
    done(QDialog::Accepted);
}

// QDialog routes Escape and the window's close button here, so dismissing the dialog counts as
// pressing the button at fCancelIndex.
void TMessageForm::reject() {
    fResultButton = fCancelIndex;
    QDialog::done(QDialog::Rejected);
}

// Ctrl+C copies the whole dialog as text. Other keys go on to QDialog, which handles Enter and
// Escape.
void TMessageForm::keyPressEvent(QKeyEvent* iEvent) {
    if (iEvent->key() == Qt::Key_C && iEvent->modifiers() == Qt::ControlModifier) {
        QApplication::beep();
        QApplication::clipboard()->setText(GetFormText());
        iEvent->accept();
        return;
    }
    QDialog::keyPressEvent(iEvent);
}

// Title, message and button captions are separated by lines of 27 dashes, with CR LF line ends.
// Needs Message to be set, which CreateMessageDialogEx does.
QString TMessageForm::GetFormText() const {
    const QString lineBreak = QStringLiteral("\r\n");
    const QString dashes = QString(27, QLatin1Char('-')) + lineBreak;
    QString buttons;
    for (const QPushButton* button : fButtons)
        buttons += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
    return dashes + windowTitle() + lineBreak + dashes + Message->text() + lineBreak + dashes + buttons +
           lineBreak + dashes;
}

std::unique_ptr<TMessageForm> CreateMessageDialogEx(const QString& iMessage, TMsgDlgType iDlgType,
                                                    const QString& iTitle, int iCancelIndex,
                                                    int iDefaultIndex, const QStringList& iButtons) {
    auto form = std::make_unique<TMessageForm>(iDlgType, iCancelIndex);
    const QFontMetrics metrics(form->font());

    // Dialog units of the window's font.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width over the 52 letters. Horizontal units are quarters of cx and vertical ones
    // eighths of cy: with cx 6 and cy 16, the margins are MulDiv(8, 6, 4) = 12 and MulDiv(8, 16,
    // 8) = 16.
    const int cx = metrics.horizontalAdvance(letters) / 52;
    const int cy = metrics.height();
    const int horzMargin = MulDiv(8, cx, 4);
    const int vertMargin = MulDiv(8, cy, 8);
    const int horzSpacing = MulDiv(10, cx, 4);
    const int vertSpacing = MulDiv(10, cy, 8);
    int buttonWidth = MulDiv(50, cx, 4);
    // The size hint of a temporary button keeps the height from falling below what the current
    // style needs.
    const int buttonHeight = std::max(MulDiv(14, cy, 8), QPushButton().sizeHint().height());
    const int buttonSpacing = MulDiv(4, cx, 4);

    QStringList captions;
    for (const QString& caption : iButtons) {
        // Shown as written: an "&" is no accelerator.
        captions.append(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const int width = metrics.horizontalAdvance(caption);
        // All buttons share one width, which can only grow. Starting from 75, a caption 70 wide
        // needs 78 and raises it to 98; a later one 80 wide needs 88 and changes nothing.
        if (width + 8 > buttonWidth)
            buttonWidth = width + 28;
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    form->Message = new QLabel(form.get());
    form->Message->setObjectName(QStringLiteral("Message"));
    form->Message->setTextFormat(Qt::PlainText);
    form->Message->setWordWrap(true);
    form->Message->setText(iMessage);
    // The message wraps at half the screen's width. The zero height does not limit the result,
    // which extends down as far as the lines need.
    const QRect textRect = metrics.boundingRect(QRect(0, 0, screenRect.width() / 2, 0),
                                                Qt::TextWordWrap | Qt::TextExpandTabs, iMessage);
    const int textWidth = textRect.width();
    // The label wraps by its own layout, which may take a line more than the measure.
    const int textHeight = std::max(textRect.height(), form->Message->heightForWidth(textWidth));

    const QStyle::StandardPixmap icon = IconOf(iDlgType);
    const bool hasIcon = icon != QStyle::SP_CustomBase;
    int blockWidth = textWidth;
    int blockHeight = textHeight;
    if (hasIcon) {
        blockWidth += cIconSize + horzSpacing;
        blockHeight = std::max(blockHeight, cIconSize);
    }
    const int count = int(captions.size());
    // There is one gap fewer than there are buttons; without buttons the row is 0 rather than a
    // negative gap.
    const int buttonRowWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;
    const int clientWidth = std::max(blockWidth, buttonRowWidth) + 2 * horzMargin;
    // From top to bottom: margin, icon or text block, spacing, buttons, margin. The y of the
    // buttons below follows the same sum, so change both together.
    const int clientHeight = blockHeight + vertSpacing + buttonHeight + 2 * vertMargin;
    form->setFixedSize(clientWidth, clientHeight);
    // For mtCustom the title passed in is ignored in favour of the application's title.
    form->setWindowTitle(iDlgType == TMsgDlgType::mtCustom ? TGUIContext::Get().ApplicationTitle() : iTitle);
    form->move(screenRect.left() + screenRect.width() / 2 - clientWidth / 2,
               screenRect.top() + screenRect.height() / 2 - clientHeight / 2);

    if (hasIcon) {
        auto* image = new QLabel(form.get());
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(form->style()->standardIcon(icon, nullptr, form.get()).pixmap(cIconSize, cIconSize));
        image->setGeometry(horzMargin, vertMargin, cIconSize, cIconSize);
    }
    // The difference is the icon and its spacing, or 0 without an icon, so the text then starts at
    // the margin.
    int labelLeft = blockWidth - textWidth + horzMargin;
    if (form->layoutDirection() == Qt::RightToLeft)
        labelLeft = clientWidth - labelLeft - textWidth;
    form->Message->setGeometry(labelLeft, vertMargin, textWidth, textHeight);

    // Centres the row: two buttons of 75 with a gap of 6 take 156, so in a client width of 300
    // they start at 72 and 153.
    int x = (clientWidth - buttonRowWidth) / 2;
    const int y = blockHeight + vertMargin + vertSpacing;
    for (int i = 0; i < count; ++i) {
        auto* button = new QPushButton(captions[i], form.get());
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        // The index is captured by value, as i changes with the loop. It is the caption's position
        // in iButtons and becomes the dialog's result.
        QObject::connect(button, &QPushButton::clicked, form.get(),
                         [form = form.get(), i] { form->Press(i); });
        // An index outside the list matches no button, so none is made the default or focused
        // here.
        if (i == iDefaultIndex) {
            button->setDefault(true);
            button->setFocus();
        }
        // Kept in display order for GetFormText; the form, as their parent, owns the buttons.
        form->fButtons.push_back(button);
        x += buttonWidth + buttonSpacing;
    }
    return form;
}

int MessageDlgEx(const QString& iMessage, TMsgDlgType iDlgType, const QString& iTitle, int iCancelIndex,
                 int iDefaultIndex, const QStringList& iButtons) {
    const auto form =
        CreateMessageDialogEx(iMessage, iDlgType, iTitle, iCancelIndex, iDefaultIndex, iButtons);
    // Blocks in a nested event loop until Press or reject has set the result.
    form->exec();
    return form->GetResultButton();
}

// Yes is button 0 and No is button 1. The cancel index is 1, so Escape or closing the window
// returns false even when Yes is the default.
bool ConfirmDlg(const QString& iMessage, bool iDefaultYes) {
    return MessageDlgEx(iMessage, TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1,
                        iDefaultYes ? 0 : 1, {Translate("Yes"), Translate("No")}) == 0;
}

void ShowErrorMessage(const std::exception& iError) {
    // The single button is both default and cancel, so Enter and Escape alike close the message.
    MessageDlgEx(ExceptionMessage(iError), TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
}
