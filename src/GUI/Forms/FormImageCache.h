#pragma once

#include "GUI/Forms/PngImageList.h"

#include <map>
#include <memory>
#include <unordered_map>

class TInstanceFormClass;
class TPNGStore;

// The image lists of one declared size of a window class; the disabled list only when the
// class asks for disabled images.
struct TImageListPair {
    std::unique_ptr<TPngImageList> EnabledImages;
    std::unique_ptr<TPngImageList> DisabledImages;
};

// The image lists of a window class, shared by all its live windows.
struct TPNGCacheData {
    int UseCount = 0;
    std::map<int, TImageListPair> Images;
    // The size of a request for size -1; -1 while no list exists.
    int DefaultSize = -1;
};

// The image lists of the window classes that have live windows, by exact class: a class
// builds its lists from its own declarations and its ancestors' (the root-most class's
// names first), when its first window is made, and frees them with its last.
class TFormImageCache {
public:
    TPNGCacheData& Acquire(const TInstanceFormClass& iClass, TPNGStore& iStore);
    void Release(const TInstanceFormClass& iClass);
    // None while the class has no live window.
    const TPNGCacheData* Find(const TInstanceFormClass& iClass) const;

private:
    std::unordered_map<const TInstanceFormClass*, std::unique_ptr<TPNGCacheData>> fData;
};
