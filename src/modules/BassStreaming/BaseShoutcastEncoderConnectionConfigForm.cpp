/*
 * Adds the login, timing, directory and title controls of a streaming server connection to the
 * pages the base dialog has built. The constructor places them in the base's layouts, so it
 * depends on those being ready. Item types are moved by hand in DoLoad and DoSave through
 * IBaseShoutcastEncoderConnection, after the base class has done its part.
 */
#include "modules/BassStreaming/BaseShoutcastEncoderConnectionConfigForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Settings/Window/OptionCheckList.h"
#include "modules/BassStreaming/EncoderSpinBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

TBaseShoutcastEncoderConnectionConfigForm::TBaseShoutcastEncoderConnectionConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseBassEncEncoderConnectionConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The echo mode hides the characters on screen; text() still returns the real password.
    edPassword = new QLineEdit(gbConnection);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    fConnectionLayout->addRow(Translate("Password:"), edPassword);
    edUser = new QLineEdit(gbConnection);
    edUser->setObjectName(QStringLiteral("edUser"));
    fConnectionLayout->addRow(Translate("User (optional):"), edUser);

    // The new controls get the parent of the base's settings layout, so they live and die with
    // that page.
    QWidget* settings = fSettingsLayout->parentWidget();
    // Right under the listener box, whose interval it is.
    udFetchListenersInterval = NewSpinBox(settings, "udFetchListenersInterval", 5, 600, 5);
    fSettingsLayout->addRow(Translate("Retrieve every (seconds):"), udFetchListenersInterval);
    // One value serves two purposes in the connect thread: the pause between failed attempts and
    // the interval at which a running encoder is checked.
    udConnectDelay = NewSpinBox(settings, "udConnectDelay", 1, 60, 1);
    fSettingsLayout->addRow(Translate("Seconds between connect attempts and checks:"), udConnectDelay);
    // Zero can be entered here, but the thread's ClampedSeconds turns it into a wait of 1 second.
    udReconnectDelay = NewSpinBox(settings, "udReconnectDelay", 0, 240, 1);
    fSettingsLayout->addRow(Translate("Seconds before trying to re-establish a lost connection:"),
                            udReconnectDelay);
    cbNoStreaming = new QCheckBox(Translate("Do not stream, only count listeners"), settings);
    cbNoStreaming->setObjectName(QStringLiteral("cbNoStreaming"));
    fSettingsLayout->addRow(cbNoStreaming);

    cbIsPublic = new QCheckBox(Translate("Stream is public (list in directories)"));
    cbIsPublic->setObjectName(QStringLiteral("cbIsPublic"));
    // Inserts before the layout's last entry, which stays last. With 3 entries the check box goes
    // to index 2; the count is then 4, so the title group below goes to index 3, right after the
    // check box.
    fMetadataLayout->insertWidget(fMetadataLayout->count() - 1, cbIsPublic);
    auto* gbTitle = new QGroupBox(Translate("Title Update"));
    auto* title = new QFormLayout(gbTitle);
    edLogFormat = new QLineEdit(gbTitle);
    edLogFormat->setObjectName(QStringLiteral("edLogFormat"));
    title->addRow(Translate("Log Format:"), edLogFormat);
    title->addRow(QString(), new QLabel(Translate("(leave empty to disable title update)"), gbTitle));
    udTitleUpdateDelay = NewSpinBox(gbTitle, "udTitleUpdateDelay", 0, 3600, 1);
    title->addRow(Translate("Delay (seconds):"), udTitleUpdateDelay);
    clbIncludeItemTypes = OptionList<TPlaylistItemType>(gbTitle, QStringLiteral("clbIncludeItemTypes"));
    title->addRow(Translate("Item Type Filter:"), clbIncludeItemTypes);
    fMetadataLayout->insertWidget(fMetadataLayout->count() - 1, gbTitle);
}

// Only the item type list is filled here, since it has no entry in the form links. An object
// without the Shoutcast interface raises EIntfCastError.
void TBaseShoutcastEncoderConnectionConfigForm::DoLoad() {
    TBaseBassEncEncoderConnectionConfigForm::DoLoad();
    const auto connection = std::dynamic_pointer_cast<IBaseShoutcastEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    ShowOptions(clbIncludeItemTypes, connection->GetIncludeItemTypes());
}

void TBaseShoutcastEncoderConnectionConfigForm::DoSave() {
    // Text typed into a spin box may not have become its value yet. This has to precede the base's
    // DoSave, or a delay typed just before saving could be stored with its old value.
    for (QSpinBox* spin : {udConnectDelay, udReconnectDelay, udFetchListenersInterval, udTitleUpdateDelay})
        spin->interpretText();
    TBaseBassEncEncoderConnectionConfigForm::DoSave();
    const auto connection = std::dynamic_pointer_cast<IBaseShoutcastEncoderConnection>(fObject);
    if (!connection)
        throw EIntfCastError();
    // Replaces the whole set with the checked types; with none checked, DoItemStarted lets no item
    // change the title.
    connection->SetIncludeItemTypes(CheckedSet<TPlaylistItemType>(clbIncludeItemTypes));
}
