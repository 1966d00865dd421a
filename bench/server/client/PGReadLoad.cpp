// A load of reads straight on PostgreSQL over libpq, in a process of its own: the peer that
// the database server's speed is measured beside. Each of --connections connections runs
// requests one after the other for --seconds, the requests taking turns; a request is one
// or more statements (given as --request, statements split by ";\n"), prepared once on each
// connection, where $1 is an item ID drawn at random from --first..--last. --threads
// threads share the connections, each waiting on all of its own at once, so the client's
// own cost stays small beside the server's.
// Prints one line: "requests N failures N seconds S p50_ms X p99_ms Y max_ms Z", Z the
// slowest request.

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Filled by main before the threads start and only read afterwards, so the threads share it
// without a lock.
struct TOptions {
    std::string Connection;
    int Connections = 200;
    int Threads = 4;
    int Seconds = 10;
    long First = 1;
    long Last = 1;
    // The statements of each request, in turn.
    std::vector<std::vector<std::string>> Requests;
};

// One connection and the request it is on. Request and Statement index TOptions::Requests. A null
// Connection marks a link as closed, and the loop in RunThread skips it.
struct TLink {
    PGconn* Connection = nullptr;
    std::size_t Request = 0;
    std::size_t Statement = 0;
    // The item ID as text, drawn once per request, so that all statements of a request ask for the
    // same item.
    std::string Parameter;
    bool Failed = false;
    TClock::time_point Start;
};

// Written by one thread alone and read by main after the join. Latencies holds milliseconds of
// successful requests only; Error keeps just the latest message, while Failures counts on.
struct TThreadFigures {
    std::vector<double> Latencies;
    long Failures = 0;
    std::string Error;
};

// The name under which Connect prepares a statement and Send runs it; the second statement of the
// first request is "r0s1". Two 20-digit numbers, the two letters and the terminator take 43 bytes,
// so the buffer suffices.
std::string StatementName(std::size_t iRequest, std::size_t iStatement) {
    char name[48];
    std::snprintf(name, sizeof name, "r%zus%zu", iRequest, iStatement);
    return name;
}

// Queues the link's current statement without waiting for its answer. The server rejects a wrong
// number of parameters, so the ID is passed only to a statement that mentions $1.
bool Send(const TOptions& iOptions, TLink& ioLink) {
    const std::string& text = iOptions.Requests[ioLink.Request][ioLink.Statement];
    const bool withParameter = text.find("$1") != std::string::npos;
    const char* values[] = {ioLink.Parameter.c_str()};
    return PQsendQueryPrepared(ioLink.Connection, StatementName(ioLink.Request, ioLink.Statement).c_str(),
                               withParameter ? 1 : 0, withParameter ? values : nullptr, nullptr, nullptr,
                               0) == 1;
}

// Sends a request's first statement; false when the connection takes none.
bool Begin(const TOptions& iOptions, TLink& ioLink, std::mt19937& ioRandom, TThreadFigures& ioFigures) {
    ioLink.Statement = 0;
    ioLink.Failed = false;
    ioLink.Parameter =
        std::to_string(std::uniform_int_distribution<long>(iOptions.First, iOptions.Last)(ioRandom));
    // Taken before the first statement is sent and left alone until the last has answered, so the
    // latency spans the whole request.
    ioLink.Start = TClock::now();
    if (Send(iOptions, ioLink))
        return true;
    ioFigures.Error = PQerrorMessage(ioLink.Connection);
    ++ioFigures.Failures;
    return false;
}

// The connections of a thread, each with its statements prepared; false (and the reason in
// oFigures) when one fails.
bool Connect(const TOptions& iOptions, std::vector<TLink>& ioLinks, TThreadFigures& oFigures) {
    for (std::size_t c = 0; c < ioLinks.size(); ++c) {
        TLink& link = ioLinks[c];
        // PQconnectdb returns an object even when connecting fails. It carries the error message
        // and still needs PQfinish, which RunThread sees to.
        link.Connection = PQconnectdb(iOptions.Connection.c_str());
        if (PQstatus(link.Connection) != CONNECTION_OK) {
            oFigures.Error = PQerrorMessage(link.Connection);
            return false;
        }
        for (std::size_t r = 0; r < iOptions.Requests.size(); ++r)
            for (std::size_t s = 0; s < iOptions.Requests[r].size(); ++s) {
                // With no parameter types given, the server infers the type of $1 from the
                // statement, and the ID can go as text.
                PGresult* prepared = PQprepare(link.Connection, StatementName(r, s).c_str(),
                                               iOptions.Requests[r][s].c_str(), 0, nullptr);
                const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
                PQclear(prepared);
                if (!ok) {
                    oFigures.Error = PQerrorMessage(link.Connection);
                    return false;
                }
            }
        // Switched only after the blocking prepares. From here on a send does not wait for the
        // socket; what did not fit stays in libpq's buffer until PQflush in the poll loop.
        PQsetnonblocking(link.Connection, 1);
        // The connections start on different requests, as the server's clients do.
        link.Request = c % iOptions.Requests.size();
    }
    return true;
}

// The time the load ends, set once every thread is connected: connecting is not counted.
struct TStart {
    // One more than the threads, because main arrives at the latch too: 4 threads make a count of
    // 5.
    explicit TStart(std::ptrdiff_t iThreads) : Connected(iThreads + 1) {}
    std::latch Connected;
    std::latch Go{1};
    // A plain field, written by main before Go is counted down and read by the threads after
    // waiting on Go; that order is what makes it visible to them without a lock.
    TClock::time_point End;
};

// The life of one thread: connect, wait for the common start, then drive all its connections from
// a single poll loop. A connection has one request in flight at a time and begins the next as soon
// as the last has finished, until the end time has passed.
void RunThread(const TOptions& iOptions, int iConnections, unsigned iSeed, TStart& ioStart,
               TThreadFigures& oFigures) {
    // The seed is the thread's number plus one, so a thread draws the same sequence of IDs in each
    // run with the same options.
    std::mt19937 random(iSeed);
    std::vector<TLink> links(static_cast<std::size_t>(iConnections));
    const bool connected = Connect(iOptions, links, oFigures);
    // Reached also when connecting failed: without this arrival main and the other threads would
    // wait on the latch forever.
    ioStart.Connected.arrive_and_wait();
    ioStart.Go.wait();
    const TClock::time_point end = ioStart.End;
    for (TLink& link : links)
        if (!connected && link.Connection) {
            PQfinish(link.Connection);
            link.Connection = nullptr;
        }
    if (!connected)
        return;
    std::size_t running = links.size();
    // Nulling the pointer takes the link out of the poll loop, and running reaching 0 ends that
    // loop. Each open link must therefore be closed through here exactly once.
    const auto close = [&](TLink& ioLink) {
        PQfinish(ioLink.Connection);
        ioLink.Connection = nullptr;
        --running;
    };
    for (TLink& link : links)
        if (!Begin(iOptions, link, random, oFigures))
            close(link);
    std::vector<pollfd> waits(links.size());
    while (running > 0) {
        // waits[c] always belongs to links[c]. A closed link gets the descriptor -1, which poll
        // ignores, reporting no events. PQflush returns 1 while output is left over, and only then
        // is POLLOUT asked for; the flush itself happens on the next time round.
        for (std::size_t c = 0; c < links.size(); ++c)
            waits[c] = {
                links[c].Connection ? PQsocket(links[c].Connection) : -1,
                short(POLLIN | (links[c].Connection && PQflush(links[c].Connection) == 1 ? POLLOUT : 0)), 0};
        if (::poll(waits.data(), waits.size(), 1000) < 0)
            break;
        for (std::size_t c = 0; c < links.size(); ++c) {
            TLink& link = links[c];
            if (!link.Connection || !(waits[c].revents & (POLLIN | POLLERR | POLLHUP)))
                continue;
            // Zero means trouble with the connection itself, so the request in flight counts as
            // failed and the link is given up.
            if (!PQconsumeInput(link.Connection)) {
                oFigures.Error = PQerrorMessage(link.Connection);
                ++oFigures.Failures;
                close(link);
                continue;
            }
            bool done = false;
            // PQgetResult would block while PQisBusy is true, so a half-received answer waits for
            // the next poll. Results must be read until the null one, since libpq takes no new
            // command on the connection before that.
            while (!PQisBusy(link.Connection)) {
                PGresult* result = PQgetResult(link.Connection);
                if (!result) {
                    done = true;
                    break;
                }
                if (PQresultStatus(result) != PGRES_TUPLES_OK && PQresultStatus(result) != PGRES_COMMAND_OK) {
                    link.Failed = true;
                    oFigures.Error = PQresultErrorMessage(result);
                }
                PQclear(result);
            }
            if (!done)
                continue;
            // A failed request skips its remaining statements. With two statements, Statement goes
            // from 0 to 1 after the first answer and the second is sent; after that it becomes 2,
            // which is no longer below the size, and the request is complete.
            if (!link.Failed && ++link.Statement < iOptions.Requests[link.Request].size()) {
                if (!Send(iOptions, link))
                    link.Failed = true;
                else
                    continue;
            }
            const auto now = TClock::now();
            if (link.Failed)
                ++oFigures.Failures;
            else
                oFigures.Latencies.push_back(
                    std::chrono::duration<double, std::milli>(now - link.Start).count());
            link.Request = (link.Request + 1) % iOptions.Requests.size();
            // The end is checked only between requests, so one in flight is finished and counted.
            // Begin is not called once the time is up, and it counts its own failure.
            if (now >= end || !Begin(iOptions, link, random, oFigures))
                close(link);
        }
    }
    // Finds open connections only when poll failed and broke the loop; otherwise each was closed
    // already.
    for (TLink& link : links)
        if (link.Connection)
            PQfinish(link.Connection);
}

// Splits at ";\n" and drops empty pieces. "A;\nB" gives "A" from 0 to 1, goes on at 3 and takes
// "B" to the end. A semicolon without a newline after it stays in its statement.
std::vector<std::string> Statements(const std::string& iText) {
    std::vector<std::string> result;
    std::size_t from = 0;
    while (from < iText.size()) {
        std::size_t at = iText.find(";\n", from);
        if (at == std::string::npos)
            at = iText.size();
        if (at > from)
            result.push_back(iText.substr(from, at - from));
        from = at + 2;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    std::string host = "127.0.0.1", port, database, user;
    // Options come as name and value pairs. --request may be repeated, and each one adds a request
    // to the rotation.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--port")
            port = value;
        else if (name == "--database")
            database = value;
        else if (name == "--user")
            user = value;
        else if (name == "--connections")
            options.Connections = std::atoi(value.c_str());
        else if (name == "--threads")
            options.Threads = std::atoi(value.c_str());
        else if (name == "--seconds")
            options.Seconds = std::atoi(value.c_str());
        else if (name == "--first")
            options.First = std::atol(value.c_str());
        else if (name == "--last")
            options.Last = std::atol(value.c_str());
        else if (name == "--request")
            options.Requests.push_back(Statements(value));
        else {
            std::fprintf(stderr, "unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (port.empty() || database.empty() || user.empty() || options.Requests.empty() ||
        options.Connections < 1 || options.Threads < 1 || options.Seconds < 1 ||
        options.Last < options.First) {
        std::fprintf(stderr,
                     "usage: %s --port P --database D --user U --request SQL... [--connections N] "
                     "[--threads N] [--seconds N] [--first ID --last ID]\n",
                     argv[0]);
        return 2;
    }
    options.Connection = "host=" + host + " port=" + port + " dbname=" + database + " user=" + user;
    // No more threads than connections, so each thread has at least one.
    options.Threads = std::min(options.Threads, options.Connections);
    // Sized before the first thread starts and never resized, as the threads hold references to
    // its elements.
    std::vector<TThreadFigures> figures(static_cast<std::size_t>(options.Threads));
    std::vector<std::thread> threads;
    TStart begin(options.Threads);
    for (int t = 0; t < options.Threads; ++t) {
        // The remainder goes to the first threads, one each: 10 connections on 4 threads are
        // shared as 3, 3, 2 and 2.
        const int share =
            options.Connections / options.Threads + (t < options.Connections % options.Threads ? 1 : 0);
        threads.emplace_back(RunThread, std::cref(options), share, unsigned(t + 1), std::ref(begin),
                             std::ref(figures[std::size_t(t)]));
    }
    // Returns when each thread has finished connecting, with or without success. The end must be
    // set before Go is released.
    begin.Connected.arrive_and_wait();
    const auto start = TClock::now();
    begin.End = start + std::chrono::seconds(options.Seconds);
    begin.Go.count_down();
    for (std::thread& thread : threads)
        thread.join();
    // Measured after the join, so it includes the requests still in flight when the time was up
    // and is a little longer than --seconds.
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    std::vector<double> latencies;
    long failures = 0;
    for (const TThreadFigures& own : figures) {
        latencies.insert(latencies.end(), own.Latencies.begin(), own.Latencies.end());
        failures += own.Failures;
        if (!own.Error.empty())
            std::fprintf(stderr, "%s\n", own.Error.c_str());
    }
    // Both the percentiles and the maximum, taken as the last element, rely on this order.
    std::sort(latencies.begin(), latencies.end());
    // Takes the element at the rounded-down rank without interpolating: of 1000 latencies, p50 is
    // index 499 (0.5 * 999 = 499.5) and p99 is index 989.
    const auto percentile = [&](double iShare) {
        return latencies.empty() ? 0.0 : latencies[std::size_t(iShare * double(latencies.size() - 1))];
    };
    std::printf("requests %zu failures %ld seconds %.3f p50_ms %.3f p99_ms %.3f max_ms %.3f\n",
                latencies.size(), failures, seconds, percentile(0.5), percentile(0.99),
                latencies.empty() ? 0.0 : latencies.back());
    // Status 0 needs at least one successful request; failures beside it show only in the printed
    // line. Wrong options give 2.
    return latencies.empty() ? 1 : 0;
}
