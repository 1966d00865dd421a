#include "Classes/Storage/PersistentJSON.h"

#include "Classes/Routines/TextRoutines.h"

#include <QByteArrayView>
#include <QIODevice>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// General format, 15 significant digits, "." as separator; iOut holds at least 32 chars.
// Returns the length written.
int FormatGeneral(double iValue, char* iOut) {
    if (iValue == 0) {
        iOut[0] = '0';
        return 1;
    }
    if (std::fabs(iValue) < 1e15 && iValue == std::trunc(iValue))
        return int(std::to_chars(iOut, iOut + 32, static_cast<std::int64_t>(iValue)).ptr - iOut);

    // The shortest form that reads back as the same double is exact; when it needs no more
    // than 15 digits it is also the 15-digit rounding. Otherwise round to 15 digits.
    char scientific[40];
    char* end =
        std::to_chars(scientific, scientific + sizeof scientific, iValue, std::chars_format::scientific).ptr;
    if (std::find(scientific, end, 'e') - scientific > 16 + (scientific[0] == '-'))
        end = std::to_chars(scientific, scientific + sizeof scientific, iValue, std::chars_format::scientific,
                            14)
                  .ptr;
    // scientific: [-]d[.ddd]e[+-]xx
    const char* p = scientific;
    char* out = iOut;
    if (*p == '-')
        *out++ = *p++;
    char digits[17];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                *out++ = i < count ? digits[i] : '0';
            if (count > exponent + 1) {
                *out++ = '.';
                for (int i = exponent + 1; i < count; ++i)
                    *out++ = digits[i];
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = -1; i > exponent; --i)
                *out++ = '0';
            for (int i = 0; i < count; ++i)
                *out++ = digits[i];
        }
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int i = 1; i < count; ++i)
                *out++ = digits[i];
        }
        *out++ = 'E';
        out = std::to_chars(out, iOut + 32, exponent).ptr;
    }
    return int(out - iOut);
}

const char HexDigits[] = "0123456789abcdef";

EPersistentError NotValidJSON() {
    return EPersistentError(QStringLiteral("Not a valid JSON object"));
}

EPersistentError TooDeep() {
    return EPersistentError(QStringLiteral("JSON nesting deeper than %1 levels").arg(PersistentMaxDepth));
}

// Builds the tree straight from the parser's events: no intermediate JSON value, and the
// nesting depth is bounded before anything deep is built.
class TTreeBuilder {
public:
    using json = nlohmann::json;

    bool null() { return Value(std::make_shared<TPersistentNull>()); }
    bool boolean(bool iValue) { return Value(std::make_shared<TPersistentBoolean>(iValue)); }
    bool number_integer(json::number_integer_t iValue) { return Number(double(iValue)); }
    bool number_unsigned(json::number_unsigned_t iValue) { return Number(double(iValue)); }
    bool number_float(json::number_float_t iValue, const json::string_t&) { return Number(iValue); }
    bool string(json::string_t& iValue) {
        return Value(std::make_shared<TPersistentString>(
            Utf8ValueToString(QByteArrayView(iValue.data(), qsizetype(iValue.size())))));
    }
    bool binary(json::binary_t&) { return false; }

    bool start_object(std::size_t) {
        if (!Enter())
            return false;
        auto object = std::make_shared<TPersistentObject>();
        Value(object);
        fStack.push_back({object.get(), nullptr, {}});
        return true;
    }
    bool key(json::string_t& iValue) {
        fStack.back().Key = Name(iValue);
        return true;
    }
    bool end_object() {
        fStack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (!Enter())
            return false;
        auto array = std::make_shared<TPersistentArray>();
        Value(array);
        fStack.push_back({nullptr, array.get(), {}});
        return true;
    }
    bool end_array() {
        fStack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool TooDeep() const { return fTooDeep; }
    IPersistentStoragePtr Result() const { return fResult; }

private:
    struct TFrame {
        TPersistentObject* Object;
        TPersistentArray* Array;
        QString Key;
    };

    bool Enter() {
        if (fStack.size() >= size_t(PersistentMaxDepth)) {
            fTooDeep = true;
            return false;
        }
        return true;
    }

    bool Number(double iValue) { return Value(std::make_shared<TPersistentNumber>(iValue)); }

    // Documents repeat the same member names over and over: one shared text per name.
    QString Name(const json::string_t& iName) {
        if (iName.size() > 64)
            return Utf8ValueToString(QByteArrayView(iName.data(), qsizetype(iName.size())));
        auto found = fNames.find(iName);
        if (found != fNames.end())
            return found->second;
        QString name = Utf8ValueToString(QByteArrayView(iName.data(), qsizetype(iName.size())));
        if (fNames.size() < 4096)
            fNames.emplace(iName, name);
        return name;
    }

    bool Value(const IPersistentStoragePtr& iNode) {
        if (fStack.empty())
            fResult = iNode;
        else if (TFrame& top = fStack.back(); top.Array)
            top.Array->Add(iNode);
        else
            top.Object->Add(top.Key, iNode);
        return true;
    }

    std::vector<TFrame> fStack;
    std::unordered_map<std::string, QString> fNames;
    IPersistentStoragePtr fResult;
    bool fTooDeep = false;
};

IPersistentStoragePtr ParseUtf8(const char* iText, qsizetype iSize) {
    TTreeBuilder builder;
    bool parsed =
        nlohmann::json::sax_parse(iText, iText + iSize, &builder, nlohmann::json::input_format_t::json,
                                  /*strict*/ false);
    if (builder.TooDeep())
        throw TooDeep();
    if (!parsed || !builder.Result())
        throw NotValidJSON();
    return builder.Result();
}

IPersistentStoragePtr ParseUtf8(const QByteArray& iText) {
    return ParseUtf8(iText.constData(), iText.size());
}

} // namespace

IPersistentStoragePtr ParsePersistentJSON(const QString& iText) {
    return ParseUtf8(iText.toUtf8());
}

IPersistentStoragePtr ParsePersistentJSONStream(QIODevice& iStream) {
    iStream.seek(0);
    QByteArray bytes = iStream.readAll();
    if (bytes.startsWith("\xff\xfe")) {
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
        return ParsePersistentJSON(text);
    }
    if (QByteArrayView(bytes).isValidUtf8())
        return ParseUtf8(bytes);
    return ParsePersistentJSON(QString::fromLatin1(bytes));
}

IPersistentArrayPtr ParseJSONArray(const QString& iText) {
    try {
        IPersistentStoragePtr result = ParsePersistentJSON(iText);
        if (result->GetType() == TPersistentType::ptArray)
            return result->AsArray();
    } catch (const std::exception&) {
        // an unreadable text is an empty list
    }
    return std::make_shared<TPersistentArray>();
}

QString PersistentNumberText(double iValue, const QString& iDecimalSeparator) {
    char buffer[32];
    QString result = QString::fromLatin1(buffer, FormatGeneral(iValue, buffer));
    if (iDecimalSeparator != QLatin1String("."))
        result.replace(QLatin1Char('.'), iDecimalSeparator);
    return result;
}

TPersistentJSONWriter::TPersistentJSONWriter(bool iIndent, bool iEscape)
    : fIndent(iIndent), fEscape(iEscape) {
    fText.resize(256);
}

void TPersistentJSONWriter::Grow(qsizetype iCount) { fText.resize(std::max(fText.size() * 2, fLength + iCount)); }

void TPersistentJSONWriter::NewLine(int iLevel) {
    char16_t* out = Reserve(2 + iLevel);
    *out++ = u'\r';
    *out++ = u'\n';
    for (int i = 0; i < iLevel; ++i)
        *out++ = u' ';
    Commit(out);
}

void TPersistentJSONWriter::WriteNull() {
    PutAscii("null", 4);
}

void TPersistentJSONWriter::WriteBoolean(bool iValue) {
    if (iValue)
        PutAscii("true", 4);
    else
        PutAscii("false", 5);
}

void TPersistentJSONWriter::WriteNumber(double iValue) {
    // JSON has no infinity and no NaN; null keeps the text readable.
    if (!std::isfinite(iValue)) {
        WriteNull();
        return;
    }
    char buffer[32];
    PutAscii(buffer, FormatGeneral(iValue, buffer));
}

void TPersistentJSONWriter::WriteString(const QString& iValue) {
    // Not utf16(): a string that does not own its characters (a literal) would copy them
    // to end them with a zero, which the size here makes needless.
    const char16_t* in = reinterpret_cast<const char16_t*>(iValue.constData());
    const char16_t* end = in + iValue.size();
    char16_t* out = Reserve(iValue.size() * 6 + 2);
    *out++ = u'"';
    for (; in < end; ++in) {
        char16_t c = *in;
        bool escaped = fEscape ? (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\' || c == u'/')
                               : (c == 0 || c == u'"' || c == u'\\');
        if (!escaped) {
            *out++ = c;
            continue;
        }
        *out++ = u'\\';
        switch (c) {
        case u'"':
        case u'\\':
        case u'/':
            *out++ = c;
            continue;
        case u'\b':
            *out++ = u'b';
            continue;
        case u'\t':
            *out++ = u't';
            continue;
        case u'\n':
            *out++ = u'n';
            continue;
        case u'\f':
            *out++ = u'f';
            continue;
        case u'\r':
            *out++ = u'r';
            continue;
        default:
            *out++ = u'u';
            *out++ = char16_t(HexDigits[(c >> 12) & 15]);
            *out++ = char16_t(HexDigits[(c >> 8) & 15]);
            *out++ = char16_t(HexDigits[(c >> 4) & 15]);
            *out++ = char16_t(HexDigits[c & 15]);
        }
    }
    *out++ = u'"';
    Commit(out);
}

void TPersistentJSONWriter::CheckDepth(int iDepth) {
    if (iDepth >= PersistentMaxDepth)
        throw TooDeep();
}

void TPersistentJSONWriter::BeginObject() {
    PutAscii("{", 1);
}

void TPersistentJSONWriter::WriteName(int iIndex, const QString& iName, int iDepth) {
    if (iIndex > 0)
        PutAscii(",", 1);
    if (fIndent)
        NewLine(iDepth + 1);
    WriteString(iName);
    if (fIndent)
        PutAscii(": ", 2);
    else
        PutAscii(":", 1);
}

void TPersistentJSONWriter::EndObject(int iCount, int iDepth) {
    if (fIndent && iCount > 0)
        NewLine(iDepth);
    PutAscii("}", 1);
}

void TPersistentJSONWriter::BeginArray(int iCount, int iDepth) {
    PutAscii("[", 1);
    if (fIndent && iCount > 0)
        NewLine(iDepth + 1);
}

void TPersistentJSONWriter::NextElement() {
    PutAscii(",", 1);
}

void TPersistentJSONWriter::EndArray() {
    PutAscii("]", 1);
}

QString TPersistentJSONWriter::Text() {
    fText.resize(fLength);
    return fText;
}
