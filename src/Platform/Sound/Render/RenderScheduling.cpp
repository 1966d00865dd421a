#include "Platform/Sound/Render/RenderScheduling.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace {
// A moderate real-time priority, below a JACK server's default (10) and far below the kernel's
// own threads: the output is served before every ordinary thread, and nothing of the system's
// waits behind it.
constexpr int cRenderPriority = TRenderScheduling::cPriority;
} // namespace

TRenderScheduling TRenderScheduling::PromoteCurrentThread() noexcept {
    TRenderScheduling result;
    result.Thread = gettid();
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) == 0 &&
        (policy == SCHED_FIFO || policy == SCHED_RR)) {
        result.RealTime = true;
        result.Priority = param.sched_priority;
        return result;
    }
    param.sched_priority = cRenderPriority;
    int error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    rlimit limit{};
    if (error == EPERM && getrlimit(RLIMIT_RTPRIO, &limit) == 0 && limit.rlim_cur > 0) {
        // Without the privilege, as high as the process's limit lets it.
        param.sched_priority = int(std::min<rlim_t>(limit.rlim_cur, rlim_t(cRenderPriority)));
        error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    }
    if (error == 0) {
        result.RealTime = true;
        result.Priority = param.sched_priority;
        return result;
    }
    result.Error = error;
    // Nice values of one thread: setpriority takes a thread id for PRIO_PROCESS on Linux.
    const pid_t thread = gettid();
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, id_t(thread));
    result.Nice = errno == 0 ? current : 0;
    int strongest = -20;
    if (getrlimit(RLIMIT_NICE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        strongest = std::max(-20, 20 - int(std::min<rlim_t>(limit.rlim_cur, 40)));
    for (int nice = strongest; nice < result.Nice; ++nice)
        if (setpriority(PRIO_PROCESS, id_t(thread), nice) == 0) {
            result.Nice = nice;
            break;
        }
    return result;
}

QString TRenderScheduling::Describe() const {
    if (RealTime)
        return QStringLiteral("real-time scheduling at priority %1").arg(Priority);
    QString why = QString::fromLocal8Bit(std::generic_category().message(Error).c_str());
    if (!Broker.isEmpty())
        why += QStringLiteral("; ") + Broker;
    return QStringLiteral("no real-time scheduling (%1), nice %2").arg(why).arg(Nice);
}
