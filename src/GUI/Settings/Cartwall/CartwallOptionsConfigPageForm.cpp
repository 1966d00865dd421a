/*
 * Shows three sets of cartwall options as check lists on tabs and writes each set back separately
 * in SavePermanently. The general options are listed in full, while the progress bar and waveform
 * lists show only the members that may be edited here. Because those two skip members, a row
 * number is not an ordinal there, and each row carries its member's ordinal as item data from
 * filling to saving.
 */
#include "GUI/Settings/Cartwall/CartwallOptionsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartwallDisplayOptions.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "Playout/Cartwall/CartwallConfig.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The list belongs to its tab and the tab to iTabs, so the pointer returned stays valid as long as
// the tab widget does and must not be deleted by the caller.
QListWidget* AddListTab(QTabWidget* iTabs, const char* iName, const QString& iCaption) {
    auto* tab = new QWidget(iTabs);
    auto* layout = new QVBoxLayout(tab);
    auto* list = new QListWidget(tab);
    list->setObjectName(QLatin1String(iName));
    layout->addWidget(list);
    iTabs->addTab(tab, iCaption);
    return list;
}

// A check list of only the members of iShown, in member order.
template <KeyedEnum T>
void FillFilteredCheckList(QListWidget* iList, const QStringList& iCaptions, TEnumSet<T> iShown,
                           TEnumSet<T> iChecked) {
    // iCaptions is indexed by ordinal, not by row, so it needs a text for the members left out as
    // well. A caption missing in the middle would shift the texts behind it onto the wrong
    // options.
    for (int i = 0; i < EnumCount<T>(); ++i) {
        if (!iShown.Contains(T(i)))
            continue;
        auto* item = new QListWidgetItem(iCaptions[i], iList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(iChecked.Contains(T(i)) ? Qt::Checked : Qt::Unchecked);
        // With members 0, 2 and 3 shown, row 1 stands for member 2; FilteredCheckedSet reads this
        // number back in place of the row.
        item->setData(Qt::UserRole, i);
    }
}

// Builds the set from nothing but the checked rows. A member without a row is therefore absent
// from the result, whatever its stored state was.
template <KeyedEnum T>
TEnumSet<T> FilteredCheckedSet(const QListWidget* iList) {
    TEnumSet<T> result;
    for (int i = 0; i < iList->count(); ++i)
        if (iList->item(i)->checkState() == Qt::Checked)
            result.Include(T(iList->item(i)->data(Qt::UserRole).toInt()));
    return result;
}

QStringList Translated(std::initializer_list<const char*> iTexts) {
    QStringList result;
    for (const char* text : iTexts)
        result << Translate(text);
    return result;
}

} // namespace

QString TCartwallOptionsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Cartwall"), QStringLiteral("Options")});
}

TCartwallOptionsConfigPageForm::TCartwallOptionsConfigPageForm(QWidget* iOwner,
                                                               const IInstanceDataPtr& iInstance,
                                                               bool iRuntime)
    : TBaseConfigPageForm(iOwner, iInstance, iRuntime) {
    IConfiguration& config = *fInstance->GetConfig();
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);
    clbOptions = AddListTab(tabs, "clbOptions", Translate("Options"));
    clbProgressBar = AddListTab(tabs, "clbProgressBar", Translate("Progress Bar"));
    clbWaveform = AddListTab(tabs, "clbWaveform", Translate("Waveform"));

    QStringList options;
    for (int i = 0; i < EnumCount<TCartwallOption>(); ++i)
        options << Translate(TEnum<TCartwallOption>::ToCaption(TCartwallOption(i)));
    FillCheckList(clbOptions, options, ReadCartwallOptions(config));
    // The texts follow the member order of the progress bar options, hidden members included. A
    // new member needs its caption at the same position here; the waveform list below works the
    // same way.
    FillFilteredCheckList(
        clbProgressBar,
        Translated({"Enable progress bar", "Show ramp in progress bar", "Split progress bar during ramp",
                    "Show only nearest ramp", "Auto-hide when inactive"}),
        cEditedCartPlayerProgressBarOptions, ReadCartPlayerProgressBarOptions(config));
    FillFilteredCheckList(
        clbWaveform,
        Translated({"Enable waveform display", "Live update", "Show current position as line",
                    "Show segment before current position using a different color", "Show cue markers",
                    "Show cue marker labels", "Show cue marker position",
                    "Immediately test cue markers after modification", "Show fade envelope",
                    "Show volume envelope", "Show timeline", "Show item titles", "Show scrollbar",
                    "Mouse navigation", "Read only"}),
        EditedCartwallWaveformOptions(), ReadCartwallWaveformOptions(config));
}

void TCartwallOptionsConfigPageForm::SavePermanently() {
    IConfiguration& config = *fInstance->GetConfig();
    // This list has a row for each member, so the plain CheckedSet reads it; the two filtered
    // lists need the ordinals stored in their rows.
    WriteCartwallOptions(config, CheckedSet<TCartwallOption>(clbOptions));
    WriteCartPlayerProgressBarOptions(config, FilteredCheckedSet<TProgressBarOption>(clbProgressBar));
    WriteCartwallWaveformOptions(config, FilteredCheckedSet<TWaveformOption>(clbWaveform));
}
