#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// Shows the commands that the remote controller executes, the newest 50, and lets the
// operator type one from the command vocabulary and execute it. Closing only hides it: the
// main window owns it and keeps its log.
class TRemoteControlConsoleForm final : public TBaseInstanceForm {
    ONDALIS_FORM(TRemoteControlConsoleForm, TBaseInstanceForm)
public:
    TRemoteControlConsoleForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TRemoteControlConsoleForm() override;

    // The local time "hh:mm:ss.zzz", ": " and the text; the oldest line goes beyond 50.
    void AddLogLine(const QString& iText);
    void Execute();

    QPlainTextEdit* Log() const { return memLog; }
    QComboBox* Command() const { return cbCommand; }
    QPushButton* ExecuteButton() const { return btnExecute; }

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    QPlainTextEdit* memLog;
    QComboBox* cbCommand;
    QPushButton* btnExecute;
    bool fFirstShow = true;
};
