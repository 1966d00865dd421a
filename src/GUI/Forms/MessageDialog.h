#pragma once

#include <QDialog>
#include <QStringList>

#include <exception>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;

// The kinds of message, each with its system icon (none for the custom kind).
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The program's own message window: an icon, the word-wrapped text and the caller's buttons.
// A button's index is its position in the caller's list; Esc and closing the window count
// as the cancel button; Ctrl+C puts the window's text on the clipboard.
class TMessageForm final : public QDialog {
public:
    TMessageForm(TMsgDlgType iDlgType, int iCancelIndex);

    // The window as text: its caption, message and buttons between dashed lines.
    QString GetFormText() const;
    // The index of the button pressed; the cancel index after Esc or closing.
    int GetResultButton() const { return fResultButton; }
    const std::vector<QPushButton*>& GetButtons() const { return fButtons; }

    QLabel* Message = nullptr;

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
    void reject() override;

private:
    friend std::unique_ptr<TMessageForm> CreateMessageDialogEx(const QString&, TMsgDlgType, const QString&,
                                                               int, int, const QStringList&);
    void Press(int iIndex);

    int fResultButton = -1;
    int fCancelIndex;
    std::vector<QPushButton*> fButtons;
};

// Builds the message window, sized to its text and buttons and centred on the screen.
std::unique_ptr<TMessageForm> CreateMessageDialogEx(const QString& iMessage, TMsgDlgType iDlgType,
                                                    const QString& iTitle, int iCancelIndex,
                                                    int iDefaultIndex, const QStringList& iButtons);
// Shows the message modally; returns the index of the button pressed (0 for the first).
int MessageDlgEx(const QString& iMessage, TMsgDlgType iDlgType, const QString& iTitle, int iCancelIndex,
                 int iDefaultIndex, const QStringList& iButtons);
// A question with the buttons "Yes" and "No" titled "Confirmation"; true exactly for Yes.
bool ConfirmDlg(const QString& iMessage, bool iDefaultYes);
// The error as a message window titled "Error" with the button "OK".
void ShowErrorMessage(const std::exception& iError);

// What the operator asked for from a menu, a button or a drop ends here: an error is shown,
// not carried into the event loop, which would end the program.
template <class F>
void ReportingErrors(F&& iAction) {
    try {
        iAction();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
