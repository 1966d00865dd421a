/*
 * Keeps lines with their data numbers in a plain TStringList and lets threads share it through one
 * mutex. Reading methods take the mutex, while changing methods take a TWriteLocker, which also
 * opens the list's update bracket. Public methods call each other while holding the lock, so the
 * mutex must let its holder lock it again, and nested brackets count as one update. Additions go
 * through AddLine, which decides between appending and sorted insertion, apart from Insert on an
 * unsorted list. The file, comma text, storage and XML methods convert to and from these lines
 * with the helpers at the top.
 */
#include "Classes/Lists/StringsAdapter.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/NaturalCompare.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// A write operation: the mutex, then the list's update bracket, which closes before the
// mutex is released.
class TWriteLocker {
public:
    // A failing begin hook leaves the constructor by exception, and the already built fLock then
    // still releases the mutex.
    TWriteLocker(IMutex& iMutex, TStringList& iList) : fLock(iMutex), fUpdate(iList) {}

private:
    // Declared before fUpdate because members are destroyed in reverse order. Swapping the two
    // would run the list's end hook after other threads could already get in.
    TMutexLocker fLock;
    TStringListUpdate fUpdate;
};

// The order that sorting and the binary search in AddLine share; both must use the same
// comparison, or lines would be looked for in the wrong place.
bool LessText(const QString& iA, const QString& iB) {
    return QString::compare(iA, iB, Qt::CaseInsensitive) < 0;
}

// Splits at the first '=': "a=b=c" has the name "a". A line without '=' has an empty name, just
// like "=x".
QString NameOf(const QString& iLine) {
    qsizetype separator = iLine.indexOf(QLatin1Char('='));
    return separator < 0 ? QString() : iLine.left(separator);
}

// Everything after the first '=', so "a=b=c" gives "b=c" and later signs stay part of the value.
QString ValueOf(const QString& iLine) {
    qsizetype separator = iLine.indexOf(QLatin1Char('='));
    return separator < 0 ? QString() : iLine.mid(separator + 1);
}

// Blanks count as separators when the text is split again, so they need quotes as much as commas
// do. An empty line gets none here; GetCommaText handles the one case where that matters.
bool NeedsQuotes(const QString& iLine) {
    for (QChar c : iLine)
        if (c.unicode() <= 32 || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    return false;
}

// Inner quotes are doubled before the outer pair is added: a"b becomes "a""b", which
// SplitCommaText turns back into a"b.
QString Quoted(const QString& iLine) {
    QString result = iLine;
    result.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + result + QLatin1Char('"');
}

bool IsBlank(QChar iChar) {
    return iChar.unicode() <= 32;
}

// Items are separated by blanks, a comma, or a comma with blanks around it, so a, "b,c" d gives
// the three items a then b,c then d. Each pass reads one item and then at most one comma, so two
// commas in a row yield an empty item between them.
QStringList SplitCommaText(const QString& iText) {
    QStringList result;
    const QChar comma(QLatin1Char(',')), quote(QLatin1Char('"'));
    qsizetype i = 0, n = iText.size();
    auto skipBlanks = [&] {
        while (i < n && IsBlank(iText[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (iText[i] == quote) {
            // Inside quotes blanks and commas are plain text and a doubled quote stands for one.
            // Without a closing quote the item runs to the end of the text.
            for (++i; i < n; ++i) {
                if (iText[i] != quote) {
                    item += iText[i];
                } else if (i + 1 < n && iText[i + 1] == quote) {
                    item += quote;
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            qsizetype start = i;
            // May stop at once on a comma, which gives an empty item; the comma is consumed below,
            // so the outer loop still moves on.
            while (i < n && !IsBlank(iText[i]) && iText[i] != comma)
                ++i;
            item = iText.mid(start, i - start);
        }
        result.append(item);
        skipBlanks();
        if (i < n && iText[i] == comma) {
            if (i + 1 == n)
                result.append(QString()); // a trailing comma ends with an empty item
            ++i;
            skipBlanks();
        }
    }
    return result;
}

// A break ends a line rather than separating two: "a\r\nb\r\n" gives two lines, not three, and
// "a\n\nb" gives three with an empty one in the middle. This makes it the counterpart of GetText.
QStringList SplitLines(const QString& iText) {
    QStringList result;
    qsizetype start = 0, n = iText.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = iText[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result.append(iText.mid(start, i - start));
        // CR LF counts as one break; without this skip the LF would add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && iText[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line too, but nothing is added when the text ends with a
    // break.
    if (start < n)
        result.append(iText.mid(start));
    return result;
}

// Reports the encoding found through oEncoding, so that the caller can keep it for saving. The
// mark is cut off before decoding and so does not become part of the first line.
QString DecodeFile(const QByteArray& iBytes, TTextEncoding& oEncoding) {
    if (iBytes.startsWith("\xef\xbb\xbf")) {
        oEncoding = TTextEncoding::teUTF8;
        return QString::fromUtf8(iBytes.mid(3));
    }
    if (iBytes.startsWith("\xff\xfe") || iBytes.startsWith("\xfe\xff")) {
        bool little = iBytes.startsWith("\xff\xfe");
        oEncoding = little ? TTextEncoding::teUTF16LE : TTextEncoding::teUTF16BE;
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(iBytes.mid(2));
    }
    oEncoding = TTextEncoding::teAnsi;
    return AnsiToString(iBytes);
}

// The reverse of DecodeFile. The marks are put in front by hand, since the Qt conversions used
// here do not write one by default.
QByteArray EncodeFile(const QString& iText, TTextEncoding iEncoding) {
    switch (iEncoding) {
    case TTextEncoding::teUTF8:
        return "\xef\xbb\xbf" + iText.toUtf8();
    case TTextEncoding::teUTF16LE:
    case TTextEncoding::teUTF16BE: {
        bool little = iEncoding == TTextEncoding::teUTF16LE;
        QStringEncoder encoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return QByteArray(little ? "\xff\xfe" : "\xfe\xff", 2) + QByteArray(encoder.encode(iText));
    }
    case TTextEncoding::teAnsi:
        break;
    }
    return StringToAnsi(iText);
}

} // namespace

// fStrings is declared before fStringList and so is initialised first; it can only be pointed at
// the owned list in the body.
TStringsAdapter::TStringsAdapter()
    : fMutex(TMutex::New()), fStrings(nullptr), fStringList(std::make_unique<TStringList>()) {
    fStrings = fStringList.get();
}

// fStringList stays empty here, which is how SetSorted recognises a foreign list and leaves its
// order alone.
TStringsAdapter::TStringsAdapter(TStringList* iStrings, IMutexPtr iMutex)
    : fMutex(iMutex ? std::move(iMutex) : TMutex::New()), fStrings(iStrings) {
    Check(iStrings != nullptr, "A string list adapter needs a list");
}

// The assignment copies lines, data and encoding but no update count, so a copy made during an
// update starts outside any. fSorted belongs to the adapter and is not copied: the result appends
// new lines even when they come from a sorted list.
std::shared_ptr<TStringsAdapter> TStringsAdapter::CreateCloned(const TStringList& iStrings) {
    auto result = std::make_shared<TStringsAdapter>();
    *result->fStringList = iStrings;
    return result;
}

// iLimit is exclusive. The caller must hold the lock across this check and the access that
// follows, or the count could change in between.
void TStringsAdapter::CheckIndex(int iIndex, qsizetype iLimit) {
    if (iIndex < 0 || iIndex >= iLimit)
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
}

// Needs the write lock. In a sorted list a line that differs only in case counts as present, and
// its new data number is dropped with it: with "apple" and "Pear", adding "PEAR" changes nothing,
// while "fig" goes in at index 1.
void TStringsAdapter::AddLine(const QString& iText, std::uint32_t iData) {
    if (!fSorted) {
        Lines().append({iText, iData});
        return;
    }
    auto place = std::lower_bound(
        Lines().begin(), Lines().end(), iText,
        [](const TStringItem& iItem, const QString& iKey) { return LessText(iItem.Text, iKey); });
    if (place != Lines().end() && QString::compare(place->Text, iText, Qt::CaseInsensitive) == 0)
        return;
    Lines().insert(place, {iText, iData});
}

// Returns the first match or -1; the caller holds the lock. Lines without '=' never match, not
// even an empty name, so "plain" is not taken for a pair. The view compares the name without
// copying it.
int TStringsAdapter::FindName(const QString& iName) {
    for (qsizetype i = 0; i < Lines().size(); ++i) {
        const QString& line = Lines()[i].Text;
        qsizetype separator = line.indexOf(QLatin1Char('='));
        if (separator >= 0 && QStringView(line).left(separator).compare(iName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TStringsAdapter::SortLines() {
    std::sort(Lines().begin(), Lines().end(),
              [](const TStringItem& iA, const TStringItem& iB) { return LessText(iA.Text, iB.Text); });
}

int TStringsAdapter::GetCount() {
    TMutexLocker lock(*fMutex);
    return int(Lines().size());
}

QString TStringsAdapter::GetItem(int iIndex) {
    TMutexLocker lock(*fMutex);
    CheckIndex(iIndex, Lines().size());
    return Lines()[iIndex].Text;
}

// In a sorted list the line may end up at another index, so the caller can't count on iIndex
// afterwards. If the new text is already present, the list shrinks by one: "a", "b", "c" with item
// 0 set to "C" becomes "b", "c".
void TStringsAdapter::SetItem(int iIndex, const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    CheckIndex(iIndex, Lines().size());
    if (!fSorted) {
        Lines()[iIndex].Text = iValue;
        return;
    }
    // A sorted list keeps its order: the new line takes its sorted place.
    std::uint32_t data = Lines()[iIndex].Data;
    // Removed before the new line is placed, as the old text would otherwise count as a duplicate
    // when only its case changes. The data number was saved first for the same reason.
    Lines().removeAt(iIndex);
    AddLine(iValue, data);
}

void TStringsAdapter::Delete(int iIndex) {
    TWriteLocker lock(*fMutex, *fStrings);
    CheckIndex(iIndex, Lines().size());
    Lines().removeAt(iIndex);
}

void TStringsAdapter::Clear() {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
}

// The outer bracket joins clearing and adding into one update, and no other thread sees the empty
// list between them. Only lines and data come over; this list keeps its own encoding and sorted
// state.
void TStringsAdapter::Assign(const IStringsPtr& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    // Assigning a list to itself must stop here, as Clear would empty the source before it is
    // read.
    if (iValue.get() == static_cast<IStrings*>(this))
        return;
    Clear();
    AddStrings(iValue);
}

IStringsPtr TStringsAdapter::Add(const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    AddLine(iValue, 0);
    return shared_from_this();
}

// Sets rather than appends: an existing line of that name is replaced, and an empty value removes
// it.
IStringsPtr TStringsAdapter::AddValue(const QString& iName, const QString& iValue) {
    SetValue(iName, iValue);
    return shared_from_this();
}

void TStringsAdapter::AddObject(const QString& iValue, std::uint32_t iData) {
    TWriteLocker lock(*fMutex, *fStrings);
    AddLine(iValue, iData);
}

void TStringsAdapter::AddStrings(const IStringsPtr& iValues) {
    TWriteLocker lock(*fMutex, *fStrings);
    iValues->BeginRead();
    // Releases the source's lock on every way out, also when adding a line throws.
    struct TReadGuard {
        IStrings& Source;
        ~TReadGuard() { Source.EndRead(); }
    } guard{*iValues};
    int count = iValues->GetCount(); // fixed first: a list may add itself
    for (int i = 0; i < count; ++i)
        AddLine(iValues->GetItem(i), iValues->GetData(i));
}

void TStringsAdapter::Insert(int iIndex, const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    // One more than the count, because inserting at the end is allowed: with 3 lines the indexes 0
    // to 3 pass. A sorted list checks the index too, but then picks the place itself.
    CheckIndex(iIndex, Lines().size() + 1);
    if (fSorted)
        AddLine(iValue, 0);
    else
        Lines().insert(iIndex, {iValue, 0});
}

QString TStringsAdapter::GetValue(const QString& iKey) {
    TMutexLocker lock(*fMutex);
    int index = FindName(iKey);
    return index < 0 ? QString() : ValueOf(Lines()[index].Text);
}

void TStringsAdapter::SetValue(const QString& iKey, const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    int index = FindName(iKey);
    if (iValue.isEmpty()) {
        if (index >= 0)
            Lines().removeAt(index);
        return;
    }
    // The key is written as the caller spells it: setting "NAME" over "name=1" also changes the
    // case of the stored name. Replacing goes through SetItem, which keeps the data number and the
    // sorted order, while a new line starts with data 0.
    QString line = iKey + QLatin1Char('=') + iValue;
    if (index < 0)
        AddLine(line, 0);
    else
        SetItem(index, line);
}

// GetItem locks and returns its own string, so the splitting needs no lock.
QString TStringsAdapter::GetValueFromIndex(int iIndex) {
    return ValueOf(GetItem(iIndex));
}

QString TStringsAdapter::GetName(int iIndex) {
    return NameOf(GetItem(iIndex));
}

int TStringsAdapter::IndexOf(const QString& iValue) {
    TMutexLocker lock(*fMutex);
    for (qsizetype i = 0; i < Lines().size(); ++i)
        if (QString::compare(Lines()[i].Text, iValue, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TStringsAdapter::IndexOfName(const QString& iValue) {
    TMutexLocker lock(*fMutex);
    return FindName(iValue);
}

bool TStringsAdapter::GetSorted() {
    TMutexLocker lock(*fMutex);
    return fSorted;
}

// Switching on sorts the present lines once, and AddLine relies on that order from then on.
// Switching off keeps the order as it is. Over a foreign list the call has no effect and GetSorted
// stays false.
void TStringsAdapter::SetSorted(bool iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    if (!fStringList || fSorted == iValue)
        return;
    fSorted = iValue;
    if (fSorted)
        SortLines();
}

IStringsPtr TStringsAdapter::Clone() {
    TMutexLocker lock(*fMutex);
    return CreateCloned(*fStrings);
}

// The last line gets its CR LF as well, so a list with one empty line gives "\r\n" and differs
// from an empty list.
QString TStringsAdapter::GetText() {
    TMutexLocker lock(*fMutex);
    QString result;
    for (const TStringItem& item : Lines())
        result += item.Text + QLatin1String("\r\n");
    return result;
}

void TStringsAdapter::SetText(const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    for (const QString& line : SplitLines(iValue))
        AddLine(line, 0);
}

QString TStringsAdapter::GetCommaText() {
    TMutexLocker lock(*fMutex);
    // A single empty line would otherwise give an empty text, the same as no lines at all. With
    // more lines the commas already show the empty ones: "a" and an empty line give a, with a
    // trailing comma.
    if (Lines().size() == 1 && Lines()[0].Text.isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    for (const TStringItem& item : Lines())
        parts.append(NeedsQuotes(item.Text) ? Quoted(item.Text) : item.Text);
    return parts.join(QLatin1Char(','));
}

void TStringsAdapter::SetCommaText(const QString& iValue) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    for (const QString& item : SplitCommaText(iValue))
        AddLine(item, 0);
}

QString TStringsAdapter::Join(const QString& iDelimiter) {
    TMutexLocker lock(*fMutex);
    QString result;
    for (qsizetype i = 0; i < Lines().size(); ++i) {
        if (i > 0)
            result += iDelimiter;
        result += Lines()[i].Text;
    }
    return result;
}

std::uint32_t TStringsAdapter::GetData(int iIndex) {
    TMutexLocker lock(*fMutex);
    CheckIndex(iIndex, Lines().size());
    return Lines()[iIndex].Data;
}

void TStringsAdapter::LoadFromFile(const QString& iFilename) {
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    // Read before the lock is taken, so a slow disk doesn't hold up other threads and a file that
    // can't be opened leaves the list unchanged.
    QByteArray bytes = file.readAll();
    TWriteLocker lock(*fMutex, *fStrings);
    TTextEncoding encoding = TTextEncoding::teAnsi;
    SetText(DecodeFile(bytes, encoding));
    fStrings->Encoding = encoding;
}

void TStringsAdapter::SaveToFile(const QString& iFilename) {
    QByteArray bytes;
    {
        // The lock covers only the conversion, so text and encoding belong together; the writing
        // below happens without it.
        TMutexLocker lock(*fMutex);
        bytes = EncodeFile(GetText(), fStrings->Encoding);
    }
    QSaveFile file(iFilename);
    // QSaveFile replaces the target only in commit, so a failure at any of the three steps leaves
    // an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}

void TStringsAdapter::Shuffle() {
    TWriteLocker lock(*fMutex, *fStrings);
    QRandomGenerator* random = QRandomGenerator::global();
    // Each pass swaps position i with a random one from 0 to i, itself included; bounded excludes
    // its limit, hence the + 1. With 3 lines, i = 2 draws from 0 to 2 and i = 1 from 0 to 1. Whole
    // items move, so data numbers stay with their lines.
    for (qsizetype i = Lines().size() - 1; i >= 1; --i)
        Lines().swapItemsAt(i, qsizetype(random->bounded(quint64(i) + 1)));
}

void TStringsAdapter::SortNatural() {
    TWriteLocker lock(*fMutex, *fStrings);
    std::sort(Lines().begin(), Lines().end(), [](const TStringItem& iA, const TStringItem& iB) {
        return NaturalCompareText(iA.Text, iB.Text, false) < 0;
    });
}

void TStringsAdapter::Load(const IPersistentStoragePtr& iSource) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    // An empty source, like one that is neither array nor object, leaves an empty list rather than
    // the old lines.
    if (!iSource)
        return;
    if (iSource->GetType() == TPersistentType::ptArray) {
        IPersistentArrayPtr array = iSource->AsArray();
        for (int i = 0; i < array->GetCount(); ++i)
            AddLine(array->GetItem(i)->AsString()->GetValue(), 0);
    } else if (iSource->GetType() == TPersistentType::ptObject) {
        IPersistentObjectPtr object = iSource->AsObject();
        IStringsPtr names = object->GetNames();
        for (int i = 0; i < names->GetCount(); ++i) {
            IPersistentStoragePtr member = object->GetValue(names->GetItem(i));
            // Members of other types are skipped. SetValue also leaves out empty strings and
            // merges names that differ only in case, the later one winning.
            if (member->GetType() == TPersistentType::ptString)
                SetValue(names->GetItem(i), member->AsString()->GetValue());
        }
    }
}

IPersistentStoragePtr TStringsAdapter::Save() {
    TMutexLocker lock(*fMutex);
    auto result = std::make_shared<TPersistentArray>();
    for (const TStringItem& item : Lines())
        result->AddString(item.Text);
    return result;
}

// Unlike Load this makes no type tests: the source must be an object whose members are strings.
void TStringsAdapter::LoadMap(const IPersistentStoragePtr& iSource) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    IPersistentObjectPtr object = iSource->AsObject();
    IStringsPtr names = object->GetNames();
    for (int i = 0; i < names->GetCount(); ++i)
        SetValue(names->GetItem(i), object->GetValue(names->GetItem(i))->AsString()->GetValue());
}

// Works on a sorted copy, so the list itself keeps its order. The copy is known only to this call,
// so its lines can be read without a lock.
IPersistentObjectPtr TStringsAdapter::SaveMap() {
    auto sorted = std::make_shared<TStringsAdapter>();
    sorted->SetSorted(true);
    sorted->AddStrings(shared_from_this());
    // Sorted order decides which of repeated names wins: the line that sorts last.
    auto result = std::make_shared<TPersistentObject>();
    for (const TStringItem& item : sorted->Lines())
        result->SetString(NameOf(item.Text), ValueOf(item.Text));
    return result;
}

void TStringsAdapter::LoadFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    ISXMLNodeListPtr children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        ISXMLNodePtr child = children->GetItem(i);
        // An empty tag takes every child; otherwise the node name must match exactly, case
        // included.
        if (!iItemTag.isEmpty() && child->GetNodeName() != iItemTag)
            continue;
        AddLine(child->GetNodeText(), 0);
    }
}

ISXMLNodePtr TStringsAdapter::SaveToXML(const ISXMLDocumentPtr& iDocument, const QString& iElementName,
                                        const QString& iItemTag) {
    TMutexLocker lock(*fMutex);
    ISXMLNodePtr result = iDocument->CreateElement(iElementName);
    for (const TStringItem& item : Lines())
        result->AddChild(iItemTag, item.Text);
    return result;
}

void TStringsAdapter::LoadMapFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag,
                                     const QString& iNameTag, const QString& iValueTag, bool iUseAttributes) {
    TWriteLocker lock(*fMutex, *fStrings);
    Lines().clear();
    ISXMLNodeListPtr items = iXML->GetChildNodes();
    for (int i = 0; i < items->GetCount(); ++i) {
        ISXMLNodePtr item = items->GetItem(i);
        // Unlike in LoadFromXML, an empty tag matches nothing here, so the list ends up empty.
        if (iItemTag.isEmpty() || item->GetNodeName() != iItemTag)
            continue;
        if (iUseAttributes) {
            QString name = item->GetAttribute(iNameTag);
            if (!name.isEmpty())
                SetValue(name, item->GetAttribute(iValueTag));
            continue;
        }
        ISXMLNodePtr nameNode, valueNode;
        ISXMLNodeListPtr parts = item->GetChildNodes();
        for (int j = 0; j < parts->GetCount(); ++j) {
            ISXMLNodePtr part = parts->GetItem(j);
            // Two separate tests without else, so one element can serve as both when the tags are
            // equal. If a tag is repeated, the last element counts.
            if (part->GetNodeName() == iNameTag)
                nameNode = part;
            if (part->GetNodeName() == iValueTag)
                valueNode = part;
        }
        // An item lacking either element is skipped. An empty value is passed on, and SetValue
        // then removes a line of that name read earlier.
        if (nameNode && valueNode && !nameNode->GetNodeText().isEmpty())
            SetValue(nameNode->GetNodeText(), valueNode->GetNodeText());
    }
}

ISXMLNodePtr TStringsAdapter::SaveMapAsXML(const ISXMLDocumentPtr& iDocument, const QString& iNodeName,
                                           const QString& iItemTag, const QString& iNameTag,
                                           const QString& iValueTag, bool iUseAttributes) {
    // The sorted copy makes the order of the elements depend on the text alone, not on the order
    // of the list. Repeated names are all written: "a=1" and "a=2" give two items, and
    // LoadMapFromXML ends with "a=2".
    auto sorted = std::make_shared<TStringsAdapter>();
    sorted->SetSorted(true);
    sorted->AddStrings(shared_from_this());
    ISXMLNodePtr result = iDocument->CreateElement(iNodeName);
    for (const TStringItem& line : sorted->Lines()) {
        QString name = NameOf(line.Text);
        // Leaves out lines such as "plain" or "=x", which have no name to store; loading skips
        // nameless items likewise.
        if (name.isEmpty())
            continue;
        ISXMLNodePtr item = iDocument->CreateElement(iItemTag);
        if (iUseAttributes) {
            item->SetAttribute(iNameTag, name);
            item->SetAttribute(iValueTag, ValueOf(line.Text));
        } else {
            item->AddChild(iNameTag, name);
            item->AddChild(iValueTag, ValueOf(line.Text));
        }
        result->AppendChild(item);
    }
    return result;
}
