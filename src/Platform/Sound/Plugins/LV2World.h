#pragma once

#include <QStringList>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

struct LilvWorldImpl;
struct LilvPluginImpl;

// A control input of an LV2 plug-in, in the order of its ports.
struct TLV2Control {
    QString Symbol;
    QString Name;
    float Minimum = 0;
    float Maximum = 1;
    float Default = 0;
};

// What a plug-in is, read from its description alone (its code is not loaded).
struct TLV2Description {
    QString URI;
    QString Name;
    std::vector<TLV2Control> Controls;
};

// What each port of a plug-in is to this host, and why it cannot run the plug-in (empty when
// it can): it gives no host features, feeds audio and control ports only, and runs effects,
// with as many audio outputs as inputs.
enum class TLV2PortUse { puAudioIn, puAudioOut, puControlIn, puControlOut, puUnused };
struct TLV2PortLayout {
    std::vector<TLV2PortUse> Uses;
    int AudioInputs = 0;
    int OutputControls = 0;
    QString Refusal;
};

class TLV2World;
using TLV2WorldPtr = std::shared_ptr<TLV2World>;

// The LV2 plug-ins installed in the system's plug-in folders. Plug-ins are found by URI only:
// a plug-in's code is loaded from the bundle its description names, never from a path given
// by a setting, and the user's LV2_PATH is not searched. One lock guards the catalogue, whose
// queries are not safe from several threads.
class TLV2World {
public:
    // iFolders: the folders to search; empty: the system's (/usr/local/lib/lv2,
    // /usr/lib/<multiarch>/lv2, /usr/lib/lv2).
    static TLV2WorldPtr Create(const QStringList& iFolders = {});
    ~TLV2World();
    TLV2World(const TLV2World&) = delete;
    TLV2World& operator=(const TLV2World&) = delete;

    static QStringList SystemFolders();

    // Throws ESoundError (seNotAvailable) when no plug-in has that URI.
    TLV2Description Describe(const QString& iURI);
    // The plug-ins this host can run, by name: their URIs and names.
    std::vector<std::pair<QString, QString>> Effects();

private:
    friend class TLV2Effect;
    TLV2World() = default;
    // Called with fMutex held.
    const LilvPluginImpl* Find(const QString& iURI) const;
    TLV2PortLayout Layout(const LilvPluginImpl* iPlugin) const;

    std::mutex fMutex;
    LilvWorldImpl* fWorld = nullptr;
};
