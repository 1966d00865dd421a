#include "modules/BassStreaming/EncoderConnectionListTreeView.h"

#include "Classes/Interfaces/Modules/EncoderConnectionInterface.h"
#include "Classes/Routines/Translation.h"

#include <QHeaderView>

TEncoderConnectionListTreeView::TEncoderConnectionListTreeView(QWidget* iOwner, bool iRuntime,
                                                               IInstanceDataPtr iInstance)
    : TConfigObjectListTreeView(iOwner, iRuntime, std::move(iInstance)) {
    if (fRuntime)
        GetTreeModel().SetColumns({Translate("Server"), Translate("Status"), Translate("Listeners")});
    else
        GetTreeModel().SetColumns({Translate("Server")});
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setColumnWidth(0, 120);
    if (fRuntime) {
        setColumnWidth(1, 100);
        setColumnWidth(2, 80);
    }
}

QString TEncoderConnectionListTreeView::GetNodeText(const TListTreeNode& iNode, int iColumn) {
    const auto connection = std::dynamic_pointer_cast<IEncoderConnection>(iNode.Item);
    if (!connection)
        return QString();
    switch (iColumn) {
    case 1:
        switch (connection->GetState()) {
        case TEncoderConnectionState::ecsConnected:
            return Translate("Connected");
        case TEncoderConnectionState::ecsConnecting:
            return Translate("Connecting...");
        case TEncoderConnectionState::ecsDisconnected:
            return Translate("Disconnected");
        case TEncoderConnectionState::ecsError:
            return Translate("Error");
        }
        return QString();
    case 2:
        return connection->GetState() == TEncoderConnectionState::ecsConnected
                   ? QString::number(connection->GetListeners())
                   : QString();
    default:
        return connection->GetCaption();
    }
}
