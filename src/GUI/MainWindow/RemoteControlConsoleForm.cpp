/*
 * Turns EXECUTE messages from the observed remote controller into time-stamped lines and sends
 * what the operator types to that same controller. Execute writes nothing to the log itself;
 * message lines arrive through DoProcessMessage, whoever gave the command. The window position is
 * restored at the first showing and saved in the destructor, since closing does not end the form.
 */
#include "GUI/MainWindow/RemoteControlConsoleForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FormPosition.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString cPositionName = QStringLiteral("RemoteControlConsole");
constexpr int cMaxLines = 50;

} // namespace

TRemoteControlConsoleForm::TRemoteControlConsoleForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance), memLog(new QPlainTextEdit(this)), cbCommand(new QComboBox(this)),
      btnExecute(new QPushButton(Translate("Execute"), this)) {
    // A window of its own with its own taskbar button, not a dialog of the main window.
    setWindowFlags(Qt::Window);
    setWindowTitle(Translate("Remote Control Console"));
    memLog->setReadOnly(true);
    cbCommand->setEditable(true);
    cbCommand->setMaxVisibleItems(24);
    // Typed text is not added to the list, which keeps to the commands loaded in FormCreate.
    cbCommand->setInsertPolicy(QComboBox::NoInsert);
    // Keys typed into an editable combo box go to its inner line edit, so the filter has to sit
    // there and not on the box.
    cbCommand->lineEdit()->installEventFilter(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbCommand, 1);
    bottom->addWidget(btnExecute);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memLog, 1);
    layout->addLayout(bottom);
    resize(520, 400);
    connect(btnExecute, &QPushButton::clicked, this, [this] { Execute(); });
}

TRemoteControlConsoleForm::~TRemoteControlConsoleForm() {
    FormDestroy();
    SaveFormPosition(fInstance, cPositionName, *this);
}

void TRemoteControlConsoleForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    fMessageQueue->BeginObserve(fInstance->GetRemoteController());
    const IStringsPtr commands = fInstance->GetCommandList();
    QStringList items;
    for (int i = 0; i < commands->GetCount(); ++i)
        items << commands->GetItem(i);
    cbCommand->addItems(items);
    // Filling an empty combo box makes its first item current; -1 clears that, so a stray Enter
    // does not send the first command.
    cbCommand->setCurrentIndex(-1);
}

void TRemoteControlConsoleForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE"))
        AddLogLine(iMessage->GetData(0).toString());
}

void TRemoteControlConsoleForm::AddLogLine(const QString& iText) {
    memLog->appendPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                            QStringLiteral(": ") + iText);
    QTextDocument* document = memLog->document();
    // A text with line breaks adds several blocks at once, hence a loop: 53 blocks take three
    // rounds to come down to 50.
    while (document->blockCount() > cMaxLines) {
        QTextCursor cursor(document->firstBlock());
        cursor.select(QTextCursor::BlockUnderCursor);
        // For the first block the selection holds its text but not the separator after it. Without
        // this extra character an empty block would remain, the count would not fall and the loop
        // would not end.
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
}

void TRemoteControlConsoleForm::Execute() {
    fInstance->GetRemoteController()->ExecuteCommand(cbCommand->currentText());
}

bool TRemoteControlConsoleForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == cbCommand->lineEdit() && iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Execute();
            // The key press is consumed, so the line edit and the combo box do not act on Enter as
            // well.
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

void TRemoteControlConsoleForm::showEvent(QShowEvent* iEvent) {
    TBaseInstanceForm::showEvent(iEvent);
    if (!fFirstShow)
        return;
    // Later showings follow a hide, when the window still has its place; restoring again would
    // bring back the older saved position and undo a move made since.
    fFirstShow = false;
    RestoreFormPosition(fInstance, cPositionName, *this, false);
}

void TRemoteControlConsoleForm::closeEvent(QCloseEvent* iEvent) {
    // An ignored close event cancels Qt's own closing, and close() returns false to its caller.
    iEvent->ignore();
    hide();
}
