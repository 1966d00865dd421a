#pragma once

#include "Classes/Object/FactoryClass.h"

#include <QString>

class QWidget;
class TBaseBrowserForm;
class ISXMLNode;
using ISXMLNodePtr = std::shared_ptr<ISXMLNode>;

// The registration key of the browser kinds: every kind registers its class record here,
// in the order of the host's Add menu.
class IBrowser : public virtual IInterface {};
// The key under which the recycle bin registers, and what its browser implements.
class IRecycleBinBrowser : public virtual IInterface {};
// Keys of the folder browsers that hot folder entries open.
class IDirectoryListBrowser : public virtual IInterface {};
class IDirectoryTreeBrowser : public virtual IInterface {};

// The class record of a browser kind. Each maker returns a new browser that the caller
// owns, or none (a cancelled choice).
class IBrowserClass : public virtual IFactoryClass {
public:
    virtual TBaseBrowserForm* CreateInstanceDefault(const IInstanceDataPtr& iInstance) = 0;
    // Asks the user first where the kind needs a choice (a folder, a file).
    virtual TBaseBrowserForm* CreateInstanceInteractive(const IInstanceDataPtr& iInstance) = 0;
    virtual TBaseBrowserForm* CreateInstanceXML(const IInstanceDataPtr& iInstance,
                                                const ISXMLNodePtr& iXML) = 0;
};
using IBrowserClassPtr = std::shared_ptr<IBrowserClass>;

class IDirectoryBrowserClass : public virtual IBrowserClass {
public:
    virtual TBaseBrowserForm* CreateInstanceDirectory(const IInstanceDataPtr& iInstance,
                                                      const QString& iDirectory) = 0;
};
using IDirectoryBrowserClassPtr = std::shared_ptr<IDirectoryBrowserClass>;
