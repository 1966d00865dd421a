/*
 * Turns each part's bounds, stacking order and detached flag into six keys of one section and
 * back, through a store that is either the configuration category or an INI file. The placement
 * functions see just the store interface, so both targets share one format. The cascade wraps the
 * reading and derives the defaults from a running count, which makes the order of its calls
 * matter. LayoutSectionOrder lists the sections of a given window in such an order.
 */
#include "GUI/Layout/LayoutFile.h"

#include "Classes/Config/AutoSaveMemIniFile.h"
#include "Classes/Routines/NumberTexts.h"

namespace {

// These names are the file format: after renaming one, layouts already saved or exported fall back
// to the default for that key.
const QString cLeft = QStringLiteral("Left");
const QString cTop = QStringLiteral("Top");
const QString cWidth = QStringLiteral("Width");
const QString cHeight = QStringLiteral("Height");
const QString cZOrder = QStringLiteral("ZOrder");
const QString cDetached = QStringLiteral("Detached");

constexpr int cCascadeStep = 20;
constexpr int cDefaultWidth = 200;
constexpr int cDefaultHeight = 100;

} // namespace

QString LayoutScreenObjectSection(int iIndex) {
    return QStringLiteral("ScreenObject%1").arg(iIndex);
}

QString LayoutPlaylistSection(int iPlaylist) {
    return QStringLiteral("Playlist%1").arg(iPlaylist);
}

QString LayoutPlayerSection(int iPlaylist, int iPlayer) {
    return QStringLiteral("Player%1_%2").arg(iPlaylist).arg(iPlayer);
}

int TConfigLayoutStore::ReadInteger(const QString& iSection, const QString& iKey, int iDefault) {
    return fConfig->ReadInteger(cLayoutCategory, iSection, iKey, iDefault);
}

bool TConfigLayoutStore::ReadOnOff(const QString& iSection, const QString& iKey, bool iDefault) {
    return fConfig->ReadOnOff(cLayoutCategory, iSection, iKey, iDefault);
}

void TConfigLayoutStore::WriteInteger(const QString& iSection, const QString& iKey, int iValue) {
    fConfig->WriteInteger(cLayoutCategory, iSection, iKey, iValue);
}

void TConfigLayoutStore::WriteOnOff(const QString& iSection, const QString& iKey, bool iValue) {
    fConfig->WriteOnOff(cLayoutCategory, iSection, iKey, iValue);
}

TFileLayoutStore::TFileLayoutStore(const QString& iFilename)
    : fFile(std::make_unique<TAutoSaveMemIniFile>(iFilename)) {}

// Defined here because the header merely declares TAutoSaveMemIniFile, and the unique_ptr needs
// the complete type to delete it.
TFileLayoutStore::~TFileLayoutStore() = default;

int TFileLayoutStore::ReadInteger(const QString& iSection, const QString& iKey, int iDefault) {
    // The default serves twice: for a key that is missing, and handed on to the conversion for a
    // text it cannot use. Blanks around the value are cut off first.
    const std::optional<QString> value = fFile->ReadValue(iSection, iKey);
    return value ? StrToIntDefault(value->trimmed(), iDefault) : iDefault;
}

bool TFileLayoutStore::ReadOnOff(const QString& iSection, const QString& iKey, bool iDefault) {
    const std::optional<QString> value = fFile->ReadValue(iSection, iKey);
    return value ? OnOffToBool(value->trimmed(), iDefault) : iDefault;
}

void TFileLayoutStore::WriteInteger(const QString& iSection, const QString& iKey, int iValue) {
    fFile->WriteValue(iSection, iKey, QString::number(iValue));
}

void TFileLayoutStore::WriteOnOff(const QString& iSection, const QString& iKey, bool iValue) {
    fFile->WriteValue(iSection, iKey, BoolToOnOff(iValue));
}

void TFileLayoutStore::Flush() {
    fFile->Flush();
}

TLayoutPlacement ReadLayoutPlacement(ILayoutStore& iStore, const QString& iSection,
                                     const TLayoutPlacement& iDefaults, bool iReadDetached) {
    TLayoutPlacement placement;
    // Without iReadDetached the key is not even read and the part counts as attached, whatever the
    // file or iDefaults say.
    placement.Detached = iReadDetached && iStore.ReadOnOff(iSection, cDetached, iDefaults.Detached);
    placement.Bounds = QRect(iStore.ReadInteger(iSection, cLeft, iDefaults.Bounds.left()),
                             iStore.ReadInteger(iSection, cTop, iDefaults.Bounds.top()),
                             iStore.ReadInteger(iSection, cWidth, iDefaults.Bounds.width()),
                             iStore.ReadInteger(iSection, cHeight, iDefaults.Bounds.height()));
    placement.ZOrder = iStore.ReadInteger(iSection, cZOrder, iDefaults.ZOrder);
    return placement;
}

void WriteLayoutPlacement(ILayoutStore& iStore, const QString& iSection, const TLayoutPlacement& iPlacement) {
    // Stores width and height rather than the right and bottom edges, because QRect puts those one
    // pixel inside: left 20 and width 200 give a right() of 219.
    iStore.WriteInteger(iSection, cLeft, iPlacement.Bounds.left());
    iStore.WriteInteger(iSection, cTop, iPlacement.Bounds.top());
    iStore.WriteInteger(iSection, cWidth, iPlacement.Bounds.width());
    iStore.WriteInteger(iSection, cHeight, iPlacement.Bounds.height());
    iStore.WriteInteger(iSection, cZOrder, iPlacement.ZOrder);
    iStore.WriteOnOff(iSection, cDetached, iPlacement.Detached);
}

// The count is both the offset and the default z-order. On the third call fCount is 2, so a part
// without keys gets left 40, top 40, 200 x 100 and z-order 2.
TLayoutPlacement TLayoutCascade::Next(const QString& iSection, bool iReadDetached) {
    TLayoutPlacement defaults;
    defaults.Bounds = QRect(cCascadeStep * fCount, cCascadeStep * fCount, cDefaultWidth, cDefaultHeight);
    defaults.ZOrder = fCount;
    const TLayoutPlacement placement = ReadLayoutPlacement(fStore, iSection, defaults, iReadDetached);
    // Counts parts with saved keys too, so a part's defaults depend on its place in the call order
    // and not on how many parts before it lacked keys.
    ++fCount;
    return placement;
}

QStringList LayoutSectionOrder(const TLayoutParts& iParts) {
    QStringList sections;
    if (iParts.ProgressBar)
        sections << cLayoutProgressBarSection;
    if (!iParts.BrowserInSeparateWindow)
        sections << cLayoutBrowserSection;
    sections << cLayoutToolbarSection;
    // A disabled object is left out but keeps its number: the flags true, false, true give
    // ScreenObject0 and ScreenObject2.
    for (std::size_t n = 0; n < iParts.ScreenObjects.size(); ++n)
        if (iParts.ScreenObjects[n])
            sections << LayoutScreenObjectSection(int(n));
    // A playlist without players still gets its own section: counts of 2 and 0 give Playlist0,
    // Player0_0, Player0_1, Playlist1.
    for (std::size_t i = 0; i < iParts.Players.size(); ++i) {
        sections << LayoutPlaylistSection(int(i));
        for (int j = 0; j < iParts.Players[i]; ++j)
            sections << LayoutPlayerSection(int(i), j);
    }
    if (iParts.Cartwall)
        sections << cLayoutCartwallSection;
    return sections;
}
