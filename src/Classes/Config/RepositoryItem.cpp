/*
 * Looks up a role's file, using the role's enum key as configuration key.
 */
#include "Classes/Config/RepositoryItem.h"

QString GetRepositoryFileName(IConfiguration& iConfig, TRepositoryItem iItem) {
    return iConfig.ReadString(cMainCategory, cRepositorySection, TEnum<TRepositoryItem>::ToKey(iItem),
                              QString());
}
