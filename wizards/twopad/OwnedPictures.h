// Bitmaps a form owns and its images only show: the capacitor and diode forms load each picture
// once, recolour it in five passes and swap the images between them. An image never owns one of
// these handles; before a handle is deleted it is taken off every image that shows it, so nothing
// draws a deleted bitmap and no image deletes it a second time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TImage;

class TOwnedPictures {
public:
    // Loads the library's named bitmaps as DIB sections, each recoloured in the five passes:
    // magenta, 0xBFBFBF and 0xC0C0C0 to the button face, 0x808080 to the button shadow, white to
    // the button highlight (the system colours of this moment).
    void Load(HINSTANCE Module, const std::vector<std::string>& Names);
    // The handle of a loaded bitmap; nil before Load or after Release.
    HBITMAP Handle(const std::string& Name) const;
    bool Loaded() const noexcept { return !FHandles.empty(); }

    // Image shows the named bitmap: the one it showed is detached (kept), never freed. Nothing
    // happens before the bitmaps are loaded.
    void Show(TImage* Image, const std::string& Name);
    // Takes every owned bitmap off Images, then deletes each bitmap once.
    void Release(const std::vector<TImage*>& Images);

private:
    bool Owns(HBITMAP Handle) const;
    void Detach(TImage* Image) const;

    std::vector<std::string> FNames;
    std::vector<HBITMAP> FHandles;
};
