// The least a Qt Widgets program does to come up as the playout does: the application object
// on the platform it is given, a main window shown, the events processed until the platform
// has exposed it, and one line appended to the log file named by the first argument, closed
// at once so that whoever watches the file sees it. Then it ends. The playout's start-up
// benchmark starts it beside the program, in the same way and to the same kind of end.

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <utility>

namespace {

// Waits for the first expose of the window it watches: then the window is on the screen.
class TExposeWatcher : public QObject {
public:
    TExposeWatcher(QString iLogFile) : fLogFile(std::move(iLogFile)) {}

    bool Failed() const { return fFailed; }

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override {
        if (!fDone && iEvent->type() == QEvent::Expose) {
            const auto* window = qobject_cast<QWindow*>(iObject);
            if (window && window->isExposed()) {
                fDone = true;
                QFile log(fLogFile);
                fFailed = !log.open(QIODevice::WriteOnly | QIODevice::Append) ||
                          log.write("Startup complete\n") < 0 || !log.flush();
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return QObject::eventFilter(iObject, iEvent);
    }

private:
    QString fLogFile;
    bool fDone = false;
    bool fFailed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <log file>\n", argv[0]);
        return 2;
    }
    // The program's own style, so that the floor loads what its window needs too.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication app(argc, argv);
    TExposeWatcher watcher(QString::fromLocal8Bit(argv[1]));
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Floor"), &window));
    window.resize(800, 600);
    // The native window exists before it is shown, so that its first expose is not missed.
    window.winId();
    window.windowHandle()->installEventFilter(&watcher);
    window.show();
    const int result = app.exec();
    return watcher.Failed() ? 1 : result;
}
