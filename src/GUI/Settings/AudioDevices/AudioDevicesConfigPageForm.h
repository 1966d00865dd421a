#pragma once

#include "Classes/Audio/AudioDeviceConfig.h"
#include "GUI/Settings/Window/BaseConfigPageForm.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// One slot of the device configuration as the page shows it, with the device it uses on
// the page's assignment.
struct TDeviceNode {
    TAudioDeviceType DeviceType = TAudioDeviceType::adtPlayback;
    QString ID;
    QString DefaultID;
    QString ReadablePath;
    const TInterfaceID* FilterGUID = nullptr;
    bool CacheValid = false;
    QString CacheDeviceID;
    QString CacheDeviceName;
    // From the slot's default rule rather than an assignment of its own.
    bool CacheDeviceInherited = false;
    // The on-air device the slot would have inherited, when it plays on the fallback.
    QString CacheOnAirName;
};

// "Audio Devices": which device each slot of the device configuration uses. The page
// works on copies of the assignments; Save hands them to the running configuration,
// SavePermanently writes them to "devices". Load and Save of the toolbar read and write
// an assignment file of their own (INI sections "Playback" and "Recording").
class TAudioDevicesConfigPageForm : public TBaseConfigPageForm {
    ONDALIS_CONFIG_PAGE(TAudioDevicesConfigPageForm, TBaseConfigPageForm,
                        ClassIDAttribute("TAudioDevicesConfigPageForm"))
public:
    TAudioDevicesConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);
    ~TAudioDevicesConfigPageForm() override;

    void Save() override;
    void SavePermanently() override;

    QString GetAssignment(TAudioDeviceType iDeviceType, const QString& iID) const;
    // Sets the page's value ("" drops back to the slot's default rule) and shows the result.
    void SetAssignment(TAudioDeviceType iDeviceType, const QString& iID, const QString& iValue);
    IAudioDeviceListPtr GetDeviceList(TAudioDeviceType iDeviceType) const;
    int GetDeviceNodeCount() const { return static_cast<int>(fDeviceNodes.size()); }
    TDeviceNode GetDeviceNode(int iIndex) const;

    // The assignment file: Load replaces both of the page's assignments by the file's
    // sections (a missing section empties its assignment); Save writes both sections and
    // keeps the file's others.
    void LoadFromFile(const QString& iFilename);
    void SaveToFile(const QString& iFilename) const;

    QTreeWidget* GetTree() const { return vstConfig; }
    QAction* GetLoadAction() const { return tbLoad; }
    QAction* GetSaveAction() const { return tbSave; }
    QAction* GetTestSoundAction() const { return tbTestSound; }
    // The device choice of the slot being edited; none while no slot is.
    QComboBox* GetEditor() const { return fComboBox; }
    // The row of a slot, by its type and ID.
    QTreeWidgetItem* FindRow(TAudioDeviceType iDeviceType, const QString& iID) const;
    // Why the last test sound or file command failed; empty while none did.
    QString GetErrorText() const;
    // The test sound while it plays.
    IAudioSourcePtr GetTestSource() const { return fTestSource; }
    // Plays the test sound on the focused slot's device; false, with the reason shown,
    // when it cannot.
    bool PlayTestSound();

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    void BuildTree();
    void Refresh();
    void Resolve(int iIndex);
    // As the configuration does: pre-listen slots that would inherit an on-air device show
    // the device they play on instead.
    void ApplyPreListenFallback();
    int NodeIndexOf(const QTreeWidgetItem* iItem) const;
    void CurrentChanged(QTreeWidgetItem* iItem, int iColumn);
    void StartEdit(QTreeWidgetItem* iItem);
    void EndEdit();
    // Runs a command of the toolbar; what it raises is shown on the page.
    template <class F>
    void ShowingFailure(F&& iCommand);
    void LoadClicked();
    void SaveClicked();
    void ReleaseTestSource();

    std::vector<TDeviceNode> fDeviceNodes;
    IStringsPtr fAssignment[2];
    IAudioDeviceListPtr fDeviceList[2];
    IAudioDeviceConfigPtr fDeviceConfig;
    IAudioSourcePtr fTestSource;

    QToolBar* tbMain;
    QAction* tbLoad;
    QAction* tbSave;
    QAction* tbTestSound;
    QTreeWidget* vstConfig;
    QLabel* lblError;
    QFileDialog* odLoad;
    QFileDialog* sdSave;
    // The edit link: the combo box over the edited row's device cell, and the device IDs
    // of its entries.
    QTreeWidgetItem* fEditItem = nullptr;
    QComboBox* fComboBox = nullptr;
    QStringList fCurrentDevices;
};
