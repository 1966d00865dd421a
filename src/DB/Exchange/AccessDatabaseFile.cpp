/*
 * Reads one table of an Access file at a time through mdbtools. OpenTable binds a text buffer to
 * each column, Next lets the library fill them with a row, and GetText picks its buffer by way of
 * FieldIndex; GetNumber converts what GetText returns. The values of a row last only until the
 * next call of Next or OpenTable.
 */
#include "DB/Exchange/AccessDatabaseFile.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QFile>

#include <mdbtools.h>

// Owns the handle. The constructor of the outer class may throw after a failed mdb_open; the
// handle is then null and nothing is closed.
struct TAccessDatabaseFile::TFile {
    MdbHandle* Handle = nullptr;
    ~TFile() {
        if (Handle)
            mdb_close(Handle);
    }
};

struct TAccessDatabaseFile::TTable {
    QString Name;
    MdbTableDef* Definition = nullptr;
    // The library copies each field of a fetched row as text into its bound buffer and sets
    // its length; a null gives length 0.
    std::vector<std::vector<char>> Values;
    std::vector<int> Lengths;
    QHash<QString, std::size_t> Fields;
    bool OnRow = false;
    ~TTable() {
        if (Definition)
            mdb_free_tabledef(Definition);
    }
};

TAccessDatabaseFile::TAccessDatabaseFile(const QString& iFilename)
    : fFilename(iFilename), fFile(std::make_unique<TFile>()) {
    fFile->Handle = mdb_open(QFile::encodeName(iFilename).constData(), MDB_NOFLAGS);
    if (!fFile->Handle)
        throw EMessage(Translate("Cannot open \"%1\" as an Access database.").arg(iFilename));
}

TAccessDatabaseFile::~TAccessDatabaseFile() {
    // The table belongs to the file's handle.
    fTable.reset();
}

void TAccessDatabaseFile::OpenTable(const QString& iName) {
    // Dropped before the new table is looked up: if opening fails, no table is open, GetRowCount
    // gives 0 and Next gives false.
    fTable.reset();
    QByteArray name = iName.toUtf8();
    MdbTableDef* definition = mdb_read_table_by_name(fFile->Handle, name.data(), MDB_TABLE);
    if (!definition)
        throw EMessage(Translate("The Access database \"%1\" has no table \"%2\".").arg(fFilename, iName));
    auto table = std::make_unique<TTable>();
    table->Name = iName;
    // From here the definition is freed with the table, also when the columns cannot be read.
    table->Definition = definition;
    if (!mdb_read_columns(definition))
        throw EMessage(Translate("The columns of the table \"%1\" cannot be read.").arg(iName));
    const std::size_t count = definition->num_cols;
    // The library keeps the addresses of these buffers and lengths, so neither vector may be
    // resized once the columns are bound. Moving the unique_ptr later leaves them in place.
    table->Values.assign(count, std::vector<char>(MDB_BIND_SIZE));
    table->Lengths.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, guint(i)));
        table->Fields.insert(QString::fromUtf8(column->name).toLower(), i);
        // The library counts columns from 1, the vectors and Fields from 0.
        mdb_bind_column(definition, int(i + 1), table->Values[i].data(), &table->Lengths[i]);
    }
    mdb_rewind_table(definition);
    fTable = std::move(table);
}

int TAccessDatabaseFile::GetRowCount() const {
    return fTable ? int(fTable->Definition->num_rows) : 0;
}

bool TAccessDatabaseFile::Next() {
    if (!fTable)
        return false;
    // Past the last row OnRow turns false, so FieldIndex refuses to hand out leftovers of the row
    // before.
    fTable->OnRow = mdb_fetch_row(fTable->Definition) != 0;
    return fTable->OnRow;
}

std::size_t TAccessDatabaseFile::FieldIndex(const QString& iField) const {
    if (!fTable || !fTable->OnRow)
        throw EAssertionFailed(QStringLiteral("No row of an Access table is current."));
    const auto found = fTable->Fields.constFind(iField.toLower());
    if (found == fTable->Fields.constEnd())
        throw EMessage(Translate("The table \"%1\" has no field \"%2\".").arg(fTable->Name, iField));
    return *found;
}

bool TAccessDatabaseFile::IsNull(const QString& iField) const {
    return fTable->Lengths[FieldIndex(iField)] == 0;
}

QString TAccessDatabaseFile::GetText(const QString& iField) const {
    // Looked up first, because FieldIndex checks that a table is open and a row is current before
    // the buffers are touched.
    const std::size_t index = FieldIndex(iField);
    return QString::fromUtf8(fTable->Values[index].data(), fTable->Lengths[index]);
}

double TAccessDatabaseFile::GetNumber(const QString& iField) const {
    const QString text = GetText(iField);
    if (text.isEmpty())
        return 0;
    bool valid = false;
    const double result = text.toDouble(&valid);
    if (!valid)
        throw EMessage(Translate("The field \"%1\" of the table \"%2\" holds \"%3\", not a number.")
                           .arg(iField, fTable->Name, text));
    return result;
}
