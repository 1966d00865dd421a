/*
 * Works out one figure for the first of the engine's active players and formats it. ComputeText
 * picks the figure by the countdown type and returns an empty text when there is none; GetTimeText
 * turns that into the window's visibility and passes the text on to the base's tick. Nothing is
 * kept between ticks but the settings, which GetConfig and SetConfig store by the key names of the
 * enumerations.
 */
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Audio/AudioSourceInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "GUI/ToolWindows/Time/PlayerCountdownToolWindowConfigForm.h"
#include "Playlist/Cues/RampCountdown.h"

#include <algorithm>
#include <cmath>

namespace {

const QString cCountdownTypeKey = QStringLiteral("CountdownType");

// The finest unit of time the pattern shows, in seconds.
double Resolution(const QString& iFormat) {
    // The finest unit is tested first, so a pattern with several of these letters gets the
    // smallest step.
    if (iFormat.contains(u'z', Qt::CaseInsensitive))
        return 0.001;
    if (iFormat.contains(u'v', Qt::CaseInsensitive))
        return 0.01;
    if (iFormat.contains(u'u', Qt::CaseInsensitive))
        return 0.1;
    return 1.0;
}

// Formats without rounding up, for figures that are not a time left. The formatter takes a day
// fraction, hence the conversion.
QString FormatFigure(const QString& iFormat, double iSeconds) {
    return FormatDateTimeExt(iFormat, SecondsToDays(iSeconds));
}

} // namespace

TPlayerCountdownToolWindowForm::TPlayerCountdownToolWindowForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance)
    : TBaseTimeToolWindowForm(iOwner, iInstance) {
    fTimeFormat = QStringLiteral("nn:ss");
    // Read once, so a changed separator reaches only windows made afterwards.
    fRampSeparator = fInstance->GetConfig()->ReadString(QStringLiteral("gui"), QStringLiteral("General"),
                                                        QStringLiteral("RampSeparator"), QStringLiteral("/"));
}

QString TPlayerCountdownToolWindowForm::GetCaption() const {
    return QStringLiteral("%1 (%2)").arg(TBaseTimeToolWindowForm::GetCaption(),
                                         TEnum<TPlayerCountdownType>::ToCaption(fCountdownType));
}

IConfigValuesPtr TPlayerCountdownToolWindowForm::GetConfig() {
    IConfigValuesPtr config = TBaseTimeToolWindowForm::GetConfig();
    // Stored by key and not by number, so the stored value does not depend on the order of the
    // enum.
    config->WriteString(cCountdownTypeKey, TEnum<TPlayerCountdownType>::ToKey(fCountdownType));
    for (int i = 0; i < EnumCount<TPlayerCountdownOption>(); ++i) {
        const auto option = static_cast<TPlayerCountdownOption>(i);
        config->WriteOnOff(TEnum<TPlayerCountdownOption>::ToKey(option), fCountdownOptions.Contains(option));
    }
    return config;
}

void TPlayerCountdownToolWindowForm::SetConfig(const IConfigValuesPtr& iConfig) {
    TBaseTimeToolWindowForm::SetConfig(iConfig);
    TPlayerCountdownType type = fCountdownType;
    // An unknown key leaves the type as it was.
    if (TEnum<TPlayerCountdownType>::FromKey(iConfig->ReadString(cCountdownTypeKey, QString()), type))
        fCountdownType = type;
    for (int i = 0; i < EnumCount<TPlayerCountdownOption>(); ++i) {
        const auto option = static_cast<TPlayerCountdownOption>(i);
        // The present state is the default, so an option without an entry keeps it.
        if (iConfig->ReadOnOff(TEnum<TPlayerCountdownOption>::ToKey(option),
                               fCountdownOptions.Contains(option)))
            fCountdownOptions.Include(option);
        else
            fCountdownOptions.Exclude(option);
    }
}

QString TPlayerCountdownToolWindowForm::FormatTimeLeft(const QString& iFormat, double iSeconds) {
    // Counts in units of the pattern, so the tolerance below is a millionth of a unit. With
    // "nn:ss", 61.2 seconds become 62 and show "01:02", while 60.0000004 stay 60 and show "01:00".
    const double unit = Resolution(iFormat);
    // A hair above a whole unit, from the sums of positions, is not one unit more.
    const double units = std::ceil(iSeconds / unit - 1e-6);
    // A time already past counts as zero.
    return FormatFigure(iFormat, std::max(units, 0.0) * unit);
}

QString TPlayerCountdownToolWindowForm::ComputeText() {
    const IEnginePtr engine = fInstance->GetEngine();
    if (!engine)
        return {};
    const std::vector<IPlayerControlPtr> players = engine->GetActivePlayers();
    if (players.empty())
        return {};
    // A reference into the local vector, which must therefore live as long as it is used.
    const IPlayerControlPtr& player = players.front();
    const IAudioSourcePtr source = player->GetSource();
    if (!source || !source->IsCueable())
        return {};
    // The figures come from the source's item; the player's item only decides whether there is
    // anything to show.
    const IPlaylistItemPtr item = source->GetItem();
    const IPlaylistItemPtr playerItem = player->GetItem();
    if (!item || !playerItem || !playerItem->IsPlayable() || !playerItem->IsCueable())
        return {};
    const double position = source->GetPosition();
    const TPlayerState state = player->GetState();
    // A fading player still counts as playing. Only the ramp and the EOF warning ask for this; the
    // other figures also show in other states.
    const bool playing = state == TPlayerState::psPlaying || state == TPlayerState::psFading;
    switch (fCountdownType) {
    case TPlayerCountdownType::pctRemain:
        // Past the display end the figure stays at zero.
        return FormatTimeLeft(fTimeFormat, std::max(item->GetEffectiveDisplayEnd() - position, 0.0));
    case TPlayerCountdownType::pctElapsed:
        // Counted from the Cue In position: position 12.5 with Cue In at 2 gives 10.5 seconds.
        return FormatFigure(fTimeFormat, position - item->GetCuePosition(TCuePositionType::ptCueIn));
    case TPlayerCountdownType::pctDuration:
        return FormatFigure(fTimeFormat, item->GetEffectiveDisplayDuration());
    case TPlayerCountdownType::pctRamp:
        if (!playing)
            return {};
        return FormatRampTimes(item, fCountdownOptions.Contains(TPlayerCountdownOption::pcoNearestRamp),
                               fTimeFormat, fRampSeparator, position);
    case TPlayerCountdownType::pctEOF: {
        const double warning = player->GetEOFWarning();
        const double end = item->GetEffectiveDisplayEnd();
        // With the end at 180 and a warning of 10 seconds the text is empty up to 170. At 172.5
        // the 7.5 seconds left show as "00:08" in "nn:ss", and at 180 as "00:00". After that the
        // option decides between "EOF" and an empty text.
        if (!playing || warning <= 0 || position <= end - warning)
            return {};
        if (end >= position)
            return FormatTimeLeft(fTimeFormat, end - position);
        return fCountdownOptions.Contains(TPlayerCountdownOption::pcoEOFWarningAfterEffectiveEnd)
                   ? QStringLiteral("EOF")
                   : QString();
    }
    case TPlayerCountdownType::pctOutro: {
        const double outro = item->GetCuePosition(TCuePositionType::ptOutro);
        // An outro position of zero or less gives no figure, and neither does one already reached.
        if (outro > 0 && outro > position)
            return FormatTimeLeft(fTimeFormat, outro - position);
        return {};
    }
    }
    // Reached only with a type value outside the cases above, since each of them returns.
    return {};
}

QString TPlayerCountdownToolWindowForm::GetTimeText() {
    QString text;
    try {
        text = ComputeText();
    } catch (...) {
        // UpdateTick puts the message of the fault on the panel, so the window must be visible for
        // it even with auto-hide.
        setVisible(GetActive());
        throw;
    }
    setVisible(GetActive() && (!text.isEmpty() || !GetAutoHide()));
    return text;
}

TBaseToolWindowConfigForm* TPlayerCountdownToolWindowForm::GetConfigForm(QWidget* iOwner) {
    return CreateInstanceForm<TPlayerCountdownToolWindowConfigForm>(iOwner, fInstance, this);
}
