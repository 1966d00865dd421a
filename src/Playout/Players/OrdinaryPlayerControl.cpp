/*
 * Gives a playlist's player its identity, its device slots and its stored settings, while the
 * loading and playing stay in TPlayerControl. The constructor hands the playlist's mutex to the
 * base and reads the settings section, which has the same name as the on-air device slot.
 * RegisterDevices runs later, called by the base's AfterConstruction.
 */
#include "Playout/Players/OrdinaryPlayerControl.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"

namespace {

const QString cCategory = QStringLiteral("Ondalis");

// The default colours of the players, by player index modulo 4: red, sky blue, yellow, lime.
constexpr TColor cDefaultColors[] = {0xFF, 0xF0CAA6, 0xFFFF, 0xFF00};

// A letter for the first 26 players, then the number.
QString DefaultName(int iIndex) {
    // Index 0 gives "A", 25 gives "Z" and 26 gives "26".
    if (iIndex >= 0 && iIndex < 26)
        return QString(QChar(u'A' + iIndex));
    return QString::number(iIndex);
}

} // namespace

TOrdinaryPlayerControl::TOrdinaryPlayerControl(IInstanceDataPtr iInstance, int iPlaybackControlIndex,
                                               int iIndex, IMutexPtr iMutex)
    : TPlayerControl(std::move(iInstance), iIndex, std::move(iMutex)),
      fPlaybackControlIndex(iPlaybackControlIndex) {
    fPlayerType = TPlayerType::ptOrdinaryPlayer;
    fParentIndex = iPlaybackControlIndex;
    // Playlist 0 with player 2 answers to "PLAYER 1-3".
    fCommandID = QStringLiteral("PLAYER %1-%2").arg(iPlaybackControlIndex + 1).arg(iIndex + 1);
    // Lets text commands switch every option; the base ignores options outside this set.
    fRuntimeOptions = TPlayerControlOptions::All();
    ReadConfig();
}

QString TOrdinaryPlayerControl::DoGetDeviceConfigID() {
    return PlayerDeviceSlot(fPlaybackControlIndex, fIndex);
}

void TOrdinaryPlayerControl::RegisterDevices() {
    AddPlayerDeviceNodes(*fInstance->GetDeviceConfig(), fPlaybackControlIndex, fIndex);
}

void TOrdinaryPlayerControl::ReadConfig() {
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = DoGetDeviceConfigID();
    fEOFWarning = config->ReadInteger(cCategory, section, QStringLiteral("EOFWarning"), 0);
    fCaption = config->ReadString(cCategory, section, QStringLiteral("Name"), DefaultName(fIndex));
    fColor = TColor(config->ReadInteger(cCategory, section, QStringLiteral("Color"),
                                        int(cDefaultColors[std::size_t(std::abs(fIndex) % 4)])));
    // fOptions still holds the defaults from the base constructor here.
    fOptions = TPlayerControlOptions::FromBits(RttiSetFromConfig(
        EnumType<TPlayerControlOption>(), config->ReadSectionValues(cCategory, section), fOptions.Bits()));
    // Stored in thousandths: 1500 becomes 1.5. EOFWarning above is taken undivided.
    fFadeDuration = config->ReadInteger(cCategory, section, QStringLiteral("FadeDuration"), 0) / 1000.0;
    fAutoLoadItemTypes = TEnum<TPlaylistItemType>::SetFromText(
        config->ReadString(cCategory, section, QStringLiteral("AutoLoadItemTypes"), QString()),
        TPlaylistItemTypes::All());
}
