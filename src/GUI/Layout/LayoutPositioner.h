#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "GUI/Controls/DrawingTools.h"
#include "GUI/Layout/LayoutFile.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class TDetachedScreenObjectContainerForm;
class TLayoutDesignerForm;

// Places the parts of the free layout on the main window from the layout file, one after
// the other in the order the window positions them, and stacks them at the end.
class TLayoutPositioner {
public:
    // iDesigner: in the designer mode, the designer that receives every part; else none.
    TLayoutPositioner(QWidget* iMainWindow, const IInstanceDataPtr& iInstance,
                      TLayoutDesignerForm* iDesigner);
    ~TLayoutPositioner();
    TLayoutPositioner(const TLayoutPositioner&) = delete;
    TLayoutPositioner& operator=(const TLayoutPositioner&) = delete;

    // Places one part under its section. A part on the main window may be detached into a
    // window of its own, which then is what is placed and returned. iShowInDesigner: the
    // designer lists it.
    QWidget* PositionScreenObject(const QString& iSection, QWidget* iControl, bool iShowInDesigner = true);
    // Stacks the parts by their z-orders (through the designer, which stacks its handles too).
    void ApplyStacking();

    int GetControlCount() const { return fCascade.GetCount(); }
    const TControlAndIntegerArray& GetZOrders() const { return fZOrders; }

private:
    QWidget* fMainWindow;
    IInstanceDataPtr fInstance;
    QPointer<TLayoutDesignerForm> fDesigner;
    TConfigLayoutStore fStore;
    TLayoutCascade fCascade;
    TControlAndIntegerArray fZOrders;
    // Top-level windows, freed with the main window.
    std::vector<std::unique_ptr<TDetachedScreenObjectContainerForm>> fContainers;
};
