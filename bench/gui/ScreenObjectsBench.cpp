// Twenty screen objects of a studio screen ticking together on the GUI thread (clocks, hour
// and player countdowns, running talk timers, LED clocks and on-air lamps, shown and
// painting): the processor time they take over a stretch of wall time, as a share of what
// one core gives in the same stretch, measured in the same run by a thread that keeps one
// core busy. The floor, in the same iterations: twenty plain QLabels on a plain screen of the
// same size, a QTimer at the screen objects' 100 ms setting each to the time with its tenth,
// the least any twenty ticking texts cost; its share measured the same way. Three iterations:
// "share_of_one_core_percent" and "floor_share_of_one_core_percent" (means, with their min,
// median and max: "..._min", ...), "ratio" the one divided by the other.
#include "../BenchInstance.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowForm.h"
#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"
#include "GUI/ToolWindows/Time/HourCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/LEDClockToolWindowForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "../BenchSpread.h"

#include <ctime>
#include <vector>

namespace {

constexpr int cSpanMs = 3000;

double CpuSeconds(clockid_t iClock) {
    timespec time{};
    clock_gettime(iClock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

template <class T>
T* Add(QWidget& iScreen, const std::shared_ptr<TInstanceData>& iInstance) {
    T* form = CreateInstanceForm<T>(&iScreen, iInstance);
    form->setWindowFlags(Qt::Widget);
    form->setFixedHeight(form->GetPreferredHeight());
    iScreen.layout()->addWidget(form);
    form->SetActive(true);
    form->show();
    return form;
}

void RunEventLoopFor(int iMilliseconds) {
    QEventLoop loop;
    QTimer::singleShot(iMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The processor seconds the process takes while its event loop runs for iMilliseconds after a
// settling fifth of a second; the wall seconds in oSpan.
double CpuWhileRunning(int iMilliseconds, double& oSpan) {
    RunEventLoopFor(200);
    QElapsedTimer wall;
    wall.start();
    const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    RunEventLoopFor(iMilliseconds);
    const double used = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before;
    oSpan = double(wall.nsecsElapsed()) / 1e9;
    return used;
}

// The floor's screen ticking for iMilliseconds: the processor seconds the process took, and the
// wall seconds in oSpan.
double PlainScreen(int iMilliseconds, double& oSpan) {
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    layout->setSpacing(0);
    std::vector<QLabel*> labels;
    for (int i = 0; i < 20; ++i) {
        labels.push_back(new QLabel(&screen));
        layout->addWidget(labels.back());
    }
    QTimer tick;
    tick.setInterval(TBaseTimeToolWindowForm::cUpdateInterval);
    QObject::connect(&tick, &QTimer::timeout, [&labels] {
        const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.z")).left(10);
        for (QLabel* label : labels)
            label->setText(now);
    });
    screen.resize(400, 1900);
    screen.show();
    tick.start();
    return CpuWhileRunning(iMilliseconds, oSpan);
}

void BM_TwentyScreenObjectsTicking(benchmark::State& ioState) {
    const std::shared_ptr<TInstanceData> instance = BenchInstance();
    double share = 0;
    std::vector<double> shares, floors;
    for (auto _ : ioState) {
        {
            QWidget screen;
            auto* layout = new QVBoxLayout(&screen);
            layout->setSpacing(0);
            std::vector<TTalkTimerToolWindowForm*> timers;
            for (int i = 0; i < 4; ++i) {
                Add<TTimeToolWindowForm>(screen, instance)->SetTimeFormat(QStringLiteral("hh:nn:ss.u"));
                Add<THourCountdownToolWindowForm>(screen, instance);
                Add<TPlayerCountdownToolWindowForm>(screen, instance);
                timers.push_back(Add<TTalkTimerToolWindowForm>(screen, instance));
            }
            for (int i = 0; i < 2; ++i) {
                Add<TLEDClockToolWindowForm>(screen, instance);
                Add<TOnAirStatusToolWindowForm>(screen, instance);
            }
            screen.resize(400, 1900);
            screen.show();
            // The talk timers count: each tick shows a new tenth on the clocks and timers.
            for (TTalkTimerToolWindowForm* timer : timers) {
                QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(timer->GetPanel(), &click);
            }
            double span = 0;
            const double used = CpuWhileRunning(cSpanMs, span);

            // The reference: one core kept busy for the same wall time, on the same clock.
            const double referenceStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            QElapsedTimer busy;
            busy.start();
            volatile std::uint64_t spin = 0;
            while (double(busy.nsecsElapsed()) / 1e9 < span)
                spin = spin + 1;
            const double reference = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - referenceStart;
            shares.push_back(used / reference);
            ioState.SetIterationTime(span);
            double floorSpan = 0;
            const double floorUsed = PlainScreen(cSpanMs, floorSpan);
            floors.push_back(floorUsed / (reference * floorSpan / span));
        }
        QCoreApplication::processEvents();
    }
    share = ReportMeanAndSpread(ioState, "share_of_one_core_percent", shares, 100) / double(shares.size());
    ioState.counters["ratio"] = share * double(floors.size()) /
                                ReportMeanAndSpread(ioState, "floor_share_of_one_core_percent", floors, 100);
    ioState.SetLabel(share < 0.05 ? "under 5 % of one core" : "OVER 5 % of one core");
}
BENCHMARK(BM_TwentyScreenObjectsTicking)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
