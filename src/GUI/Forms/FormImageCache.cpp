/*
 * Builds the image lists of a window class once and counts the windows that use them. Acquire
 * walks the class and its ancestors, groups the declared image names by size, and turns each group
 * into an enabled list and, where asked for, a disabled one. Release must be paired with Acquire:
 * the last one destroys the lists, and pointers or references to the entry end with it.
 */
#include "GUI/Forms/FormImageCache.h"

#include "Classes/Lists/StringsAdapter.h"
#include "GUI/Forms/InstanceFormClass.h"

namespace {

constexpr int cDefaultImageSize = 16;

} // namespace

TPNGCacheData& TFormImageCache::Acquire(const TInstanceFormClass& iClass, TPNGStore& iStore) {
    if (const auto found = fData.find(&iClass); found != fData.end()) {
        ++found->second->UseCount;
        return *found->second;
    }
    auto data = std::make_unique<TPNGCacheData>();
    data->UseCount = 1;

    std::map<int, QStringList> total;
    bool useDisabled = false;
    for (const TInstanceFormClass* c = &iClass; c; c = c->FormParent()) {
        // The size starts over at 16 for each class, so an ancestor's size attribute has no effect
        // on the names of this one. Within a class a size attribute governs the image attributes
        // after it, so their order matters.
        int size = cDefaultImageSize;
        std::map<int, QStringList> own;
        for (const TClassAttribute& attribute : c->DeclaredAttributes()) {
            switch (attribute.Kind) {
            case TClassAttributeKind::cakPNGImageSize:
                size = int(attribute.Number);
                break;
            case TClassAttributeKind::cakPNGImage:
                own[size].append(attribute.Text);
                break;
            case TClassAttributeKind::cakPNGUseDisabledImages:
                useDisabled = true;
                break;
            default:
                break;
            }
        }
        // The ancestors' names go behind this class's, so the root-most class's come first.
        for (auto& [ownSize, names] : own) {
            // With "b" declared at size 22 here and "a" at 22 in the parent, the first pass stores
            // [b] and the second [a, b].
            if (const auto known = total.find(ownSize); known != total.end())
                names.append(known->second);
            total[ownSize] = names;
        }
    }

    for (const auto& [size, names] : total) {
        // The map iterates in ascending order, so the smallest size becomes the default.
        if (data->DefaultSize == -1)
            data->DefaultSize = size;
        auto keys = std::make_shared<TStringsAdapter>();
        for (const QString& name : names)
            keys->Add(name);
        TImageListPair pair;
        pair.EnabledImages.reset(
            CreatePngImageListFromKeys(nullptr, size, QString(), false, false, keys, iStore));
        if (useDisabled)
            pair.DisabledImages.reset(
                CreatePngImageListFromKeys(nullptr, size, QString(), true, true, keys, iStore));
        data->Images.emplace(size, std::move(pair));
    }
    // The entry is stored only when complete: an exception while the lists are built leaves no
    // entry behind.
    return *fData.emplace(&iClass, std::move(data)).first->second;
}

void TFormImageCache::Release(const TInstanceFormClass& iClass) {
    const auto found = fData.find(&iClass);
    if (found != fData.end() && --found->second->UseCount <= 0)
        fData.erase(found);
}

const TPNGCacheData* TFormImageCache::Find(const TInstanceFormClass& iClass) const {
    const auto found = fData.find(&iClass);
    return found == fData.end() ? nullptr : found->second.get();
}
