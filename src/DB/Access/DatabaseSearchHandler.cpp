/*
 * Fills a result playlist from a database search on a worker thread. AddItems runs the search and
 * turns its IDs into items in a private batch, Flush moves each batch over, and Answered releases
 * a caller blocked in WaitUntilAnswered. Two mutexes divide the state: fAppending guards fStopped
 * and the appending, fAnswerLock the outcome of the first piece.
 */
#include "DB/Access/DatabaseSearchHandler.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLInterface.h"
#include "Playlist/Model/Playlist.h"

TDatabaseSearchHandler::TDatabaseSearchHandler(IInstanceDataPtr iInstance, TSearch iSearch,
                                               IDatabasePtr iDatabase, IPlaylistPtr iResultPlaylist,
                                               TDBRequestInterruptPtr iInterrupt)
    : TUpdateObject(std::move(iInstance)), fResultPlaylist(std::move(iResultPlaylist)),
      fDatabase(std::move(iDatabase)), fSearch(std::move(iSearch)), fInterrupt(std::move(iInterrupt)) {}

bool TDatabaseSearchHandler::IsActive() {
    return GetLocked(fActive);
}

void TDatabaseSearchHandler::Stop() {
    {
        std::lock_guard lock(fAppending);
        fStopped = true;
    }
    if (fAddThread)
        fAddThread->Terminate();
}

bool TDatabaseSearchHandler::Stopped() const {
    std::lock_guard lock(fAppending);
    return fStopped;
}

void TDatabaseSearchHandler::Answered(std::exception_ptr iError) {
    {
        std::lock_guard lock(fAnswerLock);
        // The first outcome wins: AddItems calls this again at its end, which then changes
        // nothing.
        if (fAnswered)
            return;
        fAnswered = true;
        fAnswerError = std::move(iError);
    }
    fAnswer.notify_all();
}

bool TDatabaseSearchHandler::IsAnswered() {
    std::lock_guard lock(fAnswerLock);
    return fAnswered;
}

void TDatabaseSearchHandler::WaitUntilAnswered() {
    std::unique_lock lock(fAnswerLock);
    // The predicate covers an answer given before the wait began, when no notification would
    // follow.
    fAnswer.wait(lock, [this] { return fAnswered; });
    if (fAnswerError)
        std::rethrow_exception(fAnswerError);
}

void TDatabaseSearchHandler::Flush(const IPlaylistPtr& iBatch) {
    {
        // The check and the append share one lock, or Stop could slip in between and a batch would
        // still arrive after it returned.
        std::lock_guard lock(fAppending);
        if (!fStopped)
            fResultPlaylist->Append(iBatch, true);
    }
    // AddItems fills the same batch again, so items left in it would be appended twice.
    iBatch->Clear();
}

void TDatabaseSearchHandler::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    fAddThread = std::make_unique<TSimpleThread>(
        true, [this] { AddItems(); }, QStringLiteral("DatabaseSearch"), TThreadPriority::tpLower);
    // Started only once fAddThread is assigned, because AddItems itself uses it at its end.
    fAddThread->Start();
}

void TDatabaseSearchHandler::BeforeDestruction() {
    if (fAddThread) {
        Stop();
        // A search that matched most of the library spends long in one statement (the sort of
        // its whole result) and holds the database meanwhile; the thread that lets it go may
        // wait, where Stop's caller (the GUI thread) must not wait for a server's answer.
        if (fInterrupt)
            fInterrupt->Interrupt();
        // The thread works on this object's members, so it must have ended before they are
        // destroyed.
        fAddThread->TerminateAndWait();
        fAddThread.reset();
    }
    TUpdateObject::BeforeDestruction();
}

void TDatabaseSearchHandler::AddItems() {
    const IPlaylistPtr batch = CreateObject<TPlaylist>(fInstance, false);
    const auto add = [&](const QString& iID) {
        batch->Add(fDatabase->CreatePlaylistItem(iID));
        // With 23 IDs this flushes after the 10th and the 20th; the last 3 go with the Flush after
        // the loop.
        if (batch->GetCount() >= cBatchSize)
            Flush(batch);
    };
    try {
        const IStringsPtr later = std::make_shared<TStringsAdapter>();
        bool first = true;
        fSearch([&](const IStringsPtr& iIDs) {
            if (Stopped())
                return false;
            if (!first) {
                later->AddStrings(iIDs);
                return true;
            }
            first = false;
            // Releases the waiting caller before the first item is loaded; from here on a failure
            // is logged instead of handed over.
            Answered(nullptr);
            for (int i = 0; i < iIDs->GetCount() && !Stopped(); ++i)
                add(iIDs->GetItem(i));
            Flush(batch);
            return !Stopped();
        });
        for (int i = 0; i < later->GetCount() && !Stopped(); ++i)
            add(later->GetItem(i));
        Flush(batch);
    } catch (const ESQLInterrupted&) {
        // Only letting the handler go interrupts: the search was replaced or closed.
    } catch (const std::exception& e) {
        if (!IsAnswered())
            Answered(std::current_exception());
        else
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                              Translate("Error searching database %1: %2")
                                                  .arg(fDatabase->GetUniqueID(), ExceptionMessage(e)));
    }
    // Releases the caller when the search ended or was interrupted without handing over a piece.
    Answered(nullptr);
    {
        // Cleared before the message goes out, so that a receiver asking IsActive gets false.
        TUpdateLocker lock(*this);
        fActive = false;
    }
    SendMessage(QStringLiteral("SEARCH_DONE"));
    fAddThread->Terminate();
}
