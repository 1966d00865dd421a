/*
 * Typed access to the generic list: an indexed item comes back as IRemote.
 */
#include "Classes/Lists/RemoteList.h"

IRemotePtr TRemoteList::GetItem(int iIndex) {
    return ItemAs<IRemote>(iIndex);
}
