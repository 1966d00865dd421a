#include "DB/Exchange/AccessFileWriter.h"

#include "Classes/Routines/AnsiCodePage.h"

#include <QFile>

#include <array>
#include <stdexcept>

namespace {

constexpr int cPageSize = 2048;
constexpr std::uint8_t cTypeLong = 0x04, cTypeText = 0x0a, cTypeOLE = 0x0b;
// Where the pages are: the header, the page of the usage maps, then the catalogue's and the
// table's definition, each followed by its one data page.
constexpr int cMapsPage = 1, cCatalogPage = 2, cTablePage = 4;
// The bytes after a row's offset limit it: one jump table entry would be needed beyond this.
constexpr int cMaxRowSize = 256;

using TPage = std::array<std::uint8_t, cPageSize>;

void Put16(TPage& ioPage, int iAt, int iValue) {
    ioPage[iAt] = std::uint8_t(iValue);
    ioPage[iAt + 1] = std::uint8_t(iValue >> 8);
}

void Put32(TPage& ioPage, int iAt, std::uint32_t iValue) {
    for (int i = 0; i < 4; ++i)
        ioPage[iAt + i] = std::uint8_t(iValue >> (8 * i));
}

struct TColumnDef {
    QByteArray Name;
    std::uint8_t Type;
    bool Fixed() const { return Type == cTypeLong; }
};

// The header page. Its bytes from 0x18 on are stored through RC4 with a fixed key; zeros
// there (no database key, no password) are thus the key stream itself.
TPage HeaderPage() {
    TPage page{};
    Put32(page, 0, 0x100);
    const char magic[] = "Standard Jet DB";
    std::copy(magic, magic + sizeof magic, page.begin() + 4);
    Put32(page, 0x14, 0); // the older format
    Put16(page, 0x3a, 0x409);
    Put16(page, 0x3c, 0x4e4);
    const std::uint8_t key[] = {0xc7, 0xda, 0x39, 0x6b};
    std::array<std::uint8_t, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = std::uint8_t(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + state[i] + key[i % 4]) & 0xff;
        std::swap(state[i], state[j]);
    }
    for (int n = 0, i = 0, j = 0; n < 126; ++n) {
        i = (i + 1) & 0xff;
        j = (j + state[i]) & 0xff;
        std::swap(state[i], state[j]);
        page[0x18 + n] ^= state[(state[i] + state[j]) & 0xff];
    }
    return page;
}

// A data page of the rows, the first at the end of the page.
TPage DataPage(int iOwner, const std::vector<QByteArray>& iRows) {
    TPage page{};
    page[0] = 0x01;
    page[1] = 0x01;
    Put32(page, 4, std::uint32_t(iOwner));
    Put16(page, 8, int(iRows.size()));
    int end = cPageSize;
    for (std::size_t i = 0; i < iRows.size(); ++i) {
        end -= int(iRows[i].size());
        if (end < 10 + 2 * int(iRows.size()))
            throw std::length_error("The rows do not fit on one data page.");
        std::copy(iRows[i].begin(), iRows[i].end(), page.begin() + end);
        Put16(page, 10 + 2 * int(i), end);
    }
    Put16(page, 2, end - 10 - 2 * int(iRows.size()));
    return page;
}

// A table definition whose usage maps are rows iMapRow (pages used) and iMapRow + 1
// (pages with free space) of the maps page.
TPage DefinitionPage(bool iSystem, const std::vector<TColumnDef>& iColumns, int iRows, int iMapRow) {
    TPage page{};
    page[0] = 0x02;
    page[1] = 0x01;
    page[2] = 'V';
    page[3] = 'C';
    int varCount = 0;
    for (const TColumnDef& column : iColumns)
        varCount += column.Fixed() ? 0 : 1;
    Put32(page, 12, std::uint32_t(iRows));
    page[20] = iSystem ? 0x53 : 0x4e;
    Put16(page, 21, int(iColumns.size()));
    Put16(page, 23, varCount);
    Put16(page, 25, int(iColumns.size()));
    Put32(page, 35, std::uint32_t(cMapsPage << 8 | iMapRow));
    Put32(page, 39, std::uint32_t(cMapsPage << 8 | (iMapRow + 1)));
    int at = 43, fixedOffset = 0, varIndex = 0;
    for (std::size_t i = 0; i < iColumns.size(); ++i, at += 18) {
        const TColumnDef& column = iColumns[i];
        page[at] = column.Type;
        Put16(page, at + 1, int(i));
        Put16(page, at + 3, column.Fixed() ? 0 : varIndex++);
        Put16(page, at + 5, int(i));
        if (column.Type == cTypeText) {
            Put16(page, at + 7, 0x409);
            Put16(page, at + 9, 0x4e4);
        }
        page[at + 13] = column.Fixed() ? 0x03 : 0x02;
        Put16(page, at + 14, column.Fixed() ? fixedOffset : 0);
        Put16(page, at + 16, column.Type == cTypeLong ? 4 : column.Type == cTypeText ? 255 : 0);
        fixedOffset += column.Fixed() ? 4 : 0;
    }
    for (const TColumnDef& column : iColumns) {
        if (at + 1 + column.Name.size() + 2 > cPageSize)
            throw std::length_error("The columns do not fit on one definition page.");
        page[at++] = std::uint8_t(column.Name.size());
        std::copy(column.Name.begin(), column.Name.end(), page.begin() + at);
        at += int(column.Name.size());
    }
    // The end of the list of columns with own usage maps: there are none.
    Put16(page, at, 0xffff);
    Put32(page, 8, std::uint32_t(at + 2 - 8));
    return page;
}

// A row: its column count, the fixed columns, the variable ones, their offsets from the last
// back to the first after the end offset, their count and the mask of the columns that are
// not null.
QByteArray Row(const std::vector<TColumnDef>& iColumns, const std::vector<QVariant>& iValues) {
    if (iValues.size() != iColumns.size())
        throw std::invalid_argument("A row must have a value for every column.");
    QByteArray row(1, char(iColumns.size()));
    for (std::size_t i = 0; i < iColumns.size(); ++i)
        if (iColumns[i].Fixed()) {
            const auto value = std::uint32_t(iValues[i].isNull() ? 0 : iValues[i].toInt());
            for (int b = 0; b < 4; ++b)
                row.append(char(value >> (8 * b)));
        }
    std::vector<int> offsets;
    for (std::size_t i = 0; i < iColumns.size(); ++i)
        if (!iColumns[i].Fixed()) {
            offsets.push_back(int(row.size()));
            if (!iValues[i].isNull())
                row.append(StringToAnsi(iValues[i].toString()));
        }
    offsets.push_back(int(row.size()));
    for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
        row.append(char(*offset));
    row.append(char(offsets.size() - 1));
    QByteArray mask((int(iColumns.size()) + 7) / 8, '\0');
    for (std::size_t i = 0; i < iColumns.size(); ++i)
        if (!iValues[i].isNull())
            mask[int(i / 8)] = char(mask[int(i / 8)] | (1 << (i % 8)));
    row.append(mask);
    if (row.size() > cMaxRowSize)
        throw std::length_error("A row is longer than 256 bytes.");
    return row;
}

// A usage map that lists the one page, or none.
QByteArray UsageMap(int iPage) {
    QByteArray map(6, '\0');
    if (iPage > 0)
        map[5] = char(1 << iPage);
    return map;
}

} // namespace

void WriteAccessFile(const QString& iFilename, const TAccessTable& iTable) {
    const std::vector<TColumnDef> catalog{{"Id", cTypeLong},
                                          {"Name", cTypeText},
                                          {"Type", cTypeLong},
                                          {"Flags", cTypeLong},
                                          {"LvProp", cTypeOLE}};
    std::vector<TColumnDef> columns;
    for (const TAccessTable::TColumn& column : iTable.Columns)
        columns.push_back({StringToAnsi(column.Name),
                           column.Type == TAccessTable::TColumnType::ctLong ? cTypeLong : cTypeText});
    std::vector<QByteArray> rows;
    for (const std::vector<QVariant>& values : iTable.Rows)
        rows.push_back(Row(columns, values));
    // An object of type 1 is a table; its ID is the page of its definition.
    const QByteArray entry = Row(catalog, {cTablePage, iTable.Name, 1, 0, QVariant()});

    const std::vector<TPage> pages{
        HeaderPage(),
        DataPage(0, {UsageMap(cCatalogPage + 1), UsageMap(0), UsageMap(cTablePage + 1), UsageMap(0)}),
        DefinitionPage(true, catalog, 1, 0),
        DataPage(cCatalogPage, {entry}),
        DefinitionPage(false, columns, int(rows.size()), 2),
        DataPage(cTablePage, rows)};
    QFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("Cannot write " + iFilename.toStdString());
    for (const TPage& page : pages)
        file.write(reinterpret_cast<const char*>(page.data()), cPageSize);
}
