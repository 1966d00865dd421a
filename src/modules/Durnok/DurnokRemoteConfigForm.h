/*
 * Declares the configuration dialog that the .cpp file builds; the getters hand out the port box
 * and the two grids, which stay owned by their Qt parents.
 */
#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/Durnok/DurnokRemote.h"

// Forward declarations are enough, as only pointers to these classes are used here.
class QComboBox;
class TCommandGridView;

// The Durnok console's dialog: its serial port and the commands of its 16 channels and its two
// on-air signals.
class TDurnokRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TDurnokRemoteConfigForm, TBaseConfigForm)
public:
    TDurnokRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                            IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);
    QComboBox* GetPortBox() const { return cbPort; }
    TCommandGridView* GetChannelGrid() const { return vstChannelCommands; }
    TCommandGridView* GetOnAirGrid() const { return vstOnAirCommands; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    // The base class's fObject seen through the remote's interface; not null once the constructor
    // has finished.
    IDurnokRemotePtr fRemote;
    QComboBox* cbPort;
    TCommandGridView* vstChannelCommands;
    TCommandGridView* vstOnAirCommands;
};
