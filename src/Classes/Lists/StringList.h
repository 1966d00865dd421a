#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>

// The encoding a text file of lines was read in, and is written back in.
enum class TTextEncoding { teAnsi, teUTF8, teUTF16LE, teUTF16BE };

struct TStringItem {
    QString Text;
    std::uint32_t Data = 0; // a number carried beside the line
};

// A plain list of lines, each with its data number: what a thread-safe string list
// (TStringsAdapter) works on, either owning it or over a list that its caller owns.
// Every change through the adapter runs inside the list's update bracket, which a derived
// list can watch through SetUpdateState.
struct TStringList {
    QList<TStringItem> Items;
    // The encoding of the file the lines were loaded from; teAnsi when not loaded.
    TTextEncoding Encoding = TTextEncoding::teAnsi;

    TStringList() = default;
    // Copies the lines and their encoding, not the state of an update.
    TStringList(const TStringList& iOther) : Items(iOther.Items), Encoding(iOther.Encoding) {}
    TStringList& operator=(const TStringList& iOther) {
        Items = iOther.Items;
        Encoding = iOther.Encoding;
        return *this;
    }
    virtual ~TStringList() = default;

    // Nested: only the outermost pair calls SetUpdateState.
    void BeginUpdate() {
        if (fUpdateCount++ == 0)
            SetUpdateState(true);
    }
    void EndUpdate() {
        if (--fUpdateCount == 0)
            SetUpdateState(false);
    }
    int GetUpdateCount() const { return fUpdateCount; }

protected:
    // Runs when the outermost update begins (true) and when it ends (false).
    virtual void SetUpdateState(bool iUpdating) {}

private:
    int fUpdateCount = 0;
};

// One update bracket of a list for a scope. A failure of the end hook reaches the caller,
// unless the scope is already being left by another exception, which then wins.
class TStringListUpdate {
public:
    explicit TStringListUpdate(TStringList& iList) : fList(iList), fExceptions(std::uncaught_exceptions()) {
        fList.BeginUpdate();
    }
    ~TStringListUpdate() noexcept(false) {
        if (std::uncaught_exceptions() == fExceptions) {
            fList.EndUpdate();
            return;
        }
        try {
            fList.EndUpdate();
        } catch (...) {
        }
    }
    TStringListUpdate(const TStringListUpdate&) = delete;
    TStringListUpdate& operator=(const TStringListUpdate&) = delete;

private:
    TStringList& fList;
    int fExceptions;
};
