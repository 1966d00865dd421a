/*
 * Carries progress reports from whichever thread runs an operation to a window that lives on the
 * GUI thread. Most reports go through OnForm, which calls the window directly on the GUI thread
 * and then handles pending events, and elsewhere posts a closure to fCallReceiver. Steps whose
 * result is needed at once, such as making the window or asking a question, use RunOnGUIThread,
 * which waits. The cancel flag and the position are atomics, so they are read without a trip to
 * the GUI thread.
 */
#include "GUI/Forms/ProgressFormWrapper.h"

#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Routines/ThreadHandOff.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressForm.h"

#include <QApplication>
#include <QEvent>
#include <QThread>

namespace {

constexpr int cSubIndicatorDown = 8;
constexpr int cSubIndicatorRight = 64;

bool OnGUIThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs iWork on the GUI thread and returns when it is done. Our own queued call rather than
// Qt's blocking one: the thread sanitizer follows its hand-over of what the work reads.
void RunOnGUIThread(const std::function<void()>& iWork) {
    if (OnGUIThread()) {
        iWork();
        return;
    }
    // Made without a parent, because Qt refuses to move an object with a parent to another thread.
    // Once moved it belongs to the GUI thread, so it is released with deleteLater and not deleted
    // here.
    auto* receiver = new TQueuedCallReceiver(nullptr);
    receiver->moveToThread(QCoreApplication::instance()->thread());
    TQueuedCallEvent::PostAndWait(receiver, iWork);
    receiver->deleteLater();
}

// Keeps user input away from every window but the progress window and the dialogs it opens.
class TInputFilter final : public QObject {
public:
    explicit TInputFilter(QWidget* iWindow) : fWindow(iWindow) {}

    bool eventFilter(QObject* iObject, QEvent* iEvent) override {
        // Events of our queued calls are read here before their receiver takes them over.
        HandOffAcquired(iEvent);
        // Only the input and close events listed here are judged by window; paint, timer and
        // queued call events pass, so the windows keep drawing and reports keep arriving.
        switch (iEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        // Input also passes through objects that are no widgets, such as the QWindow below a
        // widget. Those let it through, and it is judged when it reaches the widget.
        const auto* widget = qobject_cast<QWidget*>(iObject);
        if (!widget)
            return false;
        const QWidget* window = widget->window();
        return window != fWindow && window != QApplication::activeModalWidget();
    }

private:
    QPointer<QWidget> fWindow;
};

} // namespace

void ProcessPendingEvents(QWidget* iWindow) {
    if (!OnGUIThread())
        return;
    // The counter is shared by all progress windows. A handler run by processEvents may report
    // progress itself; it then finds a depth of 1 and returns here instead of nesting another
    // round of events.
    int& depth = TGUIContext::Get().PendingEventsDepth();
    if (depth > 0)
        return;
    ++depth;
    TInputFilter filter(iWindow);
    QCoreApplication::instance()->installEventFilter(&filter);
    // Restores the state even when the code below is left by an exception. It is declared after
    // the filter and so destroyed before it: the filter is removed while it still exists.
    struct TLeave {
        int& fDepth;
        TInputFilter& fFilter;
        ~TLeave() {
            QCoreApplication::instance()->removeEventFilter(&fFilter);
            --fDepth;
        }
    } leave{depth, filter};
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TProgressFormWrapper::TProgressFormWrapper(const IInstanceDataPtr& iInstance, bool iAutoClose)
    : fInstance(iInstance), fAutoClose(iAutoClose) {
    // Waits, so fForm, fCanceled and fCallReceiver are set before any report can be made. The flag
    // is held by shared pointer and outlives the window.
    RunOnGUIThread([this] {
        fCallReceiver = new TQueuedCallReceiver(nullptr);
        fForm = CreateInstanceForm<TProgressForm>(nullptr, fInstance);
        fCanceled = fForm->CanceledFlag();
        fForm->show();
    });
}

TProgressFormWrapper::TProgressFormWrapper(const IInstanceDataPtr& iInstance, const QString& iTitle,
                                           std::int64_t iMax, bool iAutoClose)
    : TProgressFormWrapper(iInstance, iAutoClose) {
    SetTitle(iTitle);
    SetMax(iMax);
}

TProgressFormWrapper::~TProgressFormWrapper() {
    const bool close = fAutoClose || fCanceled->load();
    // Captures copies and not this, since the wrapper is already gone when a posted call runs. The
    // QPointer is null if the window was destroyed earlier.
    auto finish = [form = fForm, close] {
        if (!form)
            return;
        if (close) {
            form->hide();
            form->deleteLater();
        } else {
            form->Abandon();
        }
    };
    if (OnGUIThread()) {
        finish();
        delete fCallReceiver;
    } else {
        // The final call is posted before the receiver's deletion is requested, so it still finds
        // its receiver.
        TQueuedCallEvent::Post(fCallReceiver, finish);
        fCallReceiver->deleteLater();
    }
}

void TProgressFormWrapper::OnForm(std::function<void(TProgressForm&)> iWork) {
    if (OnGUIThread()) {
        if (fForm) {
            iWork(*fForm);
            ProcessPendingEvents(fForm);
        }
        return;
    }
    // The window is tested when the call runs, not when it is posted, because it may go in
    // between.
    TQueuedCallEvent::Post(fCallReceiver, [form = fForm, work = std::move(iWork)] {
        if (form)
            work(*form);
    });
}

// Only empties the item line; closing or releasing the window is left to the destructor.
void TProgressFormWrapper::StopProgress() {
    SetCurrentItem(QString());
}

void TProgressFormWrapper::SetRateMode(TProgressRateMode iValue) {
    OnForm([iValue](TProgressForm& iForm) { iForm.SetRateMode(iValue); });
}

void TProgressFormWrapper::SetMax(std::int64_t iValue) {
    OnForm([iValue](TProgressForm& iForm) { iForm.SetMax(iValue); });
}

void TProgressFormWrapper::SetPosition(std::int64_t iValue) {
    // Stored before the window hears of it: after SetPosition(5), two calls of StepIt report 6 and
    // 7 even if the window still shows 5.
    fPosition.store(iValue);
    OnForm([iValue](TProgressForm& iForm) { iForm.SetPosition(iValue); });
}

void TProgressFormWrapper::StepIt() {
    SetPosition(fPosition.load() + 1);
}

void TProgressFormWrapper::SetTitle(const QString& iValue) {
    OnForm([iValue](TProgressForm& iForm) { iForm.setWindowTitle(iValue); });
}

void TProgressFormWrapper::SetCurrentItem(const QString& iValue) {
    OnForm([iValue](TProgressForm& iForm) { iForm.SetCurrentItem(iValue); });
}

void TProgressFormWrapper::AddMessage(const QString& iValue) {
    OnForm([iValue](TProgressForm& iForm) { iForm.AddMessage(iValue); });
}

TSkipRetryAbort TProgressFormWrapper::SkipRetryAbort(const QString& iMessage) {
    // Starts as Abort, and every answer other than 0 and 1 also counts as Abort. The lambda may
    // write to this local because RunOnGUIThread returns only after the dialog was answered.
    int answer = 2;
    RunOnGUIThread([&] {
        answer = MessageDlgEx(iMessage, TMsgDlgType::mtConfirmation, Translate("Error"), 2, 1,
                              {Translate("Skip"), Translate("Retry"), Translate("Abort")});
    });
    return answer == 0   ? TSkipRetryAbort::srtSkip
           : answer == 1 ? TSkipRetryAbort::srtRetry
                         : TSkipRetryAbort::srtAbort;
}

void TProgressFormWrapper::Cancel() {
    // Stops nothing by itself: the operation has to ask WasCanceled. It also makes the destructor
    // close the window when fAutoClose is false.
    fCanceled->store(true);
}

bool TProgressFormWrapper::WasCanceled() {
    return fCanceled->load();
}

IProgressIndicatorPtr TProgressFormWrapper::CreateSubIndicator() {
    auto sub = std::make_shared<TProgressFormWrapper>(fInstance, true);
    RunOnGUIThread([&] {
        if (fForm && sub->fForm) {
            const QRect parent = fForm->frameGeometry();
            // QRect::bottom() is the last row inside the frame, hence the + 1. A parent frame at
            // left 50, top 100 and 200 high has its bottom at 299, so the new window goes to 114,
            // 308.
            sub->fForm->move(parent.left() + cSubIndicatorRight, parent.bottom() + 1 + cSubIndicatorDown);
        }
    });
    return sub;
}

TProgressForm* TProgressFormWrapper::GetForm() const {
    return fForm.data();
}
