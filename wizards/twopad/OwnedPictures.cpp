/*
 * Loads named bitmap resources as bare handles this object owns, recolours them and lends them to
 * images without handing them over. Load fills FNames and FHandles in step, so entry i of one
 * belongs with entry i of the other; Handle, Owns, Detach and Release all rely on that pairing.
 * Release is the only place a handle is deleted, and it takes each handle off the given images
 * before deleting it.
 */
#include "OwnedPictures.h"

#include "CompForm.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "SysUtils.h"

void TOwnedPictures::Load(HINSTANCE Module, const std::vector<std::string>& Names)
{
    const TColor face = ColorToRGB(clBtnFace);
    const TColor shadow = ColorToRGB(clBtnShadow);
    const TColor highlight = ColorToRGB(clBtnHighlight);
    for (const std::string& name : Names) {
        // Read as the class library reads any bitmap resource, then taken over as a bare handle.
        TBitmap* bitmap = TBitmap::Create();
        HBITMAP h = nullptr;
        try {
            bitmap->LoadFromResourceName(Module, name);
            // Stored with a colour table to keep the library small; widened so that each colour
            // below becomes exactly the system colour, not the table's nearest entry.
            bitmap->SetPixelFormat(pf24bit);
            // ReleaseHandle leaves the TBitmap without a handle, so the Free below does not delete
            // the bitmap just kept.
            h = bitmap->ReleaseHandle();
        } catch (...) {
            bitmap->Free();
            // On a failed load nothing is pushed for this name; bitmaps already loaded for earlier
            // names stay listed and owned.
            throw;
        }
        bitmap->Free();
        FNames.push_back(name);
        FHandles.push_back(h);
        // The passes run in order on the same handle, so if a system colour equals the source
        // colour of a later pass, that later pass replaces it again.
        ReplaceBitmapColor(h, static_cast<TColor>(0xFF00FF), face);
        ReplaceBitmapColor(h, static_cast<TColor>(0xBFBFBF), face);
        ReplaceBitmapColor(h, static_cast<TColor>(0xC0C0C0), face);
        ReplaceBitmapColor(h, static_cast<TColor>(0x808080), shadow);
        ReplaceBitmapColor(h, static_cast<TColor>(0xFFFFFF), highlight);
    }
}

HBITMAP TOwnedPictures::Handle(const std::string& Name) const
{
    for (size_t i = 0; i < FNames.size(); ++i)
        if (FNames[i] == Name)
            return FHandles[i];
    // If Load was given a name twice, its first handle is returned; an unknown name gives nullptr.
    return nullptr;
}

bool TOwnedPictures::Owns(HBITMAP Handle) const
{
    for (HBITMAP h : FHandles)
        if (h == Handle)
            return true;
    return false;
}

void TOwnedPictures::Detach(TImage* Image) const
{
    if (!Image || !Image->Picture()->Graphic())
        return;
    TBitmap* bitmap = Image->Picture()->Bitmap();
    // Only a handle from this list is taken back from the image; any other bitmap stays the
    // image's own.
    if (bitmap->HandleAllocated() && Owns(bitmap->Handle()))
        bitmap->ReleaseHandle();
}

void TOwnedPictures::Show(TImage* Image, const std::string& Name)
{
    HBITMAP h = Handle(Name);
    if (!h || !Image)
        return;
    Detach(Image);
    Image->Picture()->Bitmap()->SetHandle(h);
    Image->Invalidate();
}

void TOwnedPictures::Release(const std::vector<TImage*>& Images)
{
    for (TImage* image : Images)
        Detach(image);
    for (HBITMAP h : FHandles)
        DeleteObject(h);
    // Cleared so that Handle returns nullptr and Loaded is false afterwards; a second Release
    // deletes nothing.
    FHandles.clear();
    FNames.clear();
}
