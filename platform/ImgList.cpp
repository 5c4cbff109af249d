/*
 * Wraps a comctl32 image list in a component whose native list is created lazily by Handle from
 * the width, height, mask switch, background colour and growth step, and is thrown away with its
 * images whenever the size or mask switch changes. The methods here that alter images or settings
 * end in Change, which tells each registered TChangeLink and then fires OnChange. While an update
 * bracket is open or the component is loading, Change only sets a pending flag that EndUpdate or
 * Loaded later flushes. Links and the list hold pointers to each other, and each side clears the
 * other's when it is destroyed. Bitmaps stored with a form come back through ReadBitmaps,
 * registered in DefineProperties.
 */
#include "ImgList.h"

#include "SysText.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

PW_BEGIN_CLASS(TChangeLink, TObject)
PW_END_CLASS()

void TChangeLink::Destroy()
{
    // If the list was destroyed first it has already set FSender to null, so no call reaches a
    // freed list.
    if (FSender)
        FSender->UnRegisterChanges(this);
    inherited::Destroy();
}

void TChangeLink::Change()
{
    // Reports the list the link is registered with as the sender.
    OnChange(FSender);
}

PW_BEGIN_CLASS(TCustomImageList, TComponent)
    PW_PROPERTY(AllocBy, AllocBy, SetAllocBy)
    PW_IDENT_PROPERTY(BkColor, BkColor, SetBkColor, ColorIdents())
    PW_PROPERTY(Height, Height, SetHeight)
    PW_PROPERTY(Masked, Masked, SetMasked)
    PW_PROPERTY(Width, Width, SetWidth)
    PW_EVENT(OnChange)
PW_END_CLASS()

PW_BEGIN_CLASS(TImageList, TCustomImageList)
PW_END_CLASS()

TCustomImageList* TCustomImageList::CreateSize(int AWidth, int AHeight)
{
    // The size goes straight into the fields after Init, so unlike SetWidth and SetHeight no
    // handle is freed and no Change fires.
    return ConstructWith<TCustomImageList>([&](TCustomImageList* list) {
        list->Init(nullptr);
        list->FWidth = AWidth;
        list->FHeight = AHeight;
    });
}

void TCustomImageList::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
}

void TCustomImageList::Loaded()
{
    inherited::Loaded();
    // Changes made while the form was read are told once, now.
    if (FChanged)
        Change();
}

void TCustomImageList::Destroy()
{
    // Nulling each link's sender keeps a link destroyed later from calling UnRegisterChanges on
    // this freed list.
    for (TChangeLink* link : FLinks)
        link->SetSender(nullptr);
    FLinks.clear();
    FreeHandle();
    inherited::Destroy();
}

void TCustomImageList::FreeHandle()
{
    // Destroying the native list drops all its images; nulling FHandle makes the next Handle call
    // build a new, empty one.
    if (FHandle)
        ImageList_Destroy(FHandle);
    FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle()
{
    // A zero or negative size throws before any native call. The initial capacity and the growth
    // step are both FAllocBy, so the default 4 gives room for 4 images, then 8, 12 and so on.
    if (!FHandle) {
        if (FWidth <= 0 || FHeight <= 0)
            throw EInvalidOperation("Invalid image size");
        UINT flags = ILC_COLOR24 | (FMasked ? ILC_MASK : 0);
        FHandle = ImageList_Create(FWidth, FHeight, flags, FAllocBy, FAllocBy);
        if (!FHandle)
            throw EInvalidOperation("Failed to create the image list");
        // clNone maps to CLR_NONE, so images are drawn without a background fill; other colours
        // pass through ColorToRGB first.
        ImageList_SetBkColor(FHandle, FBkColor == clNone ? CLR_NONE : static_cast<COLORREF>(ColorToRGB(FBkColor)));
    }
    return FHandle;
}

int TCustomImageList::Count()
{
    // Does not create the handle, so a list never used reports 0.
    return FHandle ? ImageList_GetImageCount(FHandle) : 0;
}

void TCustomImageList::SetWidth(int Value)
{
    // An unchanged value is a no-op; any other value discards the handle and every image in it,
    // then fires Change.
    if (Value == FWidth)
        return;
    FWidth = Value;
    FreeHandle();
    Change();
}

void TCustomImageList::SetHeight(int Value)
{
    if (Value == FHeight)
        return;
    FHeight = Value;
    FreeHandle();
    Change();
}

void TCustomImageList::SetMasked(bool Value)
{
    if (Value == FMasked)
        return;
    FMasked = Value;
    FreeHandle();
    Change();
}

void TCustomImageList::SetBkColor(TColor Value)
{
    // The images are kept: an existing native list is recoloured in place, and a list not yet made
    // gets the colour from Handle. Change fires even when the colour is the same.
    FBkColor = Value;
    if (FHandle)
        ImageList_SetBkColor(FHandle, Value == clNone ? CLR_NONE : static_cast<COLORREF>(ColorToRGB(Value)));
    Change();
}

void TCustomImageList::CheckIndex(int Index)
{
    // Because Count is 0 without a handle, every index fails here then, which lets Replace and
    // Delete use FHandle directly afterwards.
    if (Index < 0 || Index >= Count())
        throw EInvalidOperation("Invalid ImageList Index");
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask)
{
    // A null or empty bitmap answers -1 without creating the handle or firing Change.
    if (!Image || Image->Empty())
        return -1;
    // Getting the handle first means a bad size throws before any copy is allocated.
    HIMAGELIST h = Handle();
    // The image list may change the bitmaps it is given: it gets copies.
    TBitmap* image = TBitmap::Create();
    TBitmap* mask = nullptr;
    int index;
    try {
        image->Assign(Image);
        // An empty mask counts as none; a given mask is copied and reduced to 1 bit per pixel.
        if (Mask && !Mask->Empty()) {
            mask = TBitmap::Create();
            mask->Assign(Mask);
            mask->SetPixelFormat(pf1bit);
        }
        // ImageList_Add answers -1 on failure and the index of the first image otherwise.
        index = ImageList_Add(h, image->Handle(), mask ? mask->Handle() : nullptr);
    } catch (...) {
        image->Free();
        if (mask)
            mask->Free();
        throw;
    }
    // The copies are freed before the failure check, so the throw below leaks nothing.
    image->Free();
    if (mask)
        mask->Free();
    if (index < 0)
        throw EInvalidOperation("Failed to add the image");
    Change();
    return index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    if (!Image || Image->Empty())
        return -1;
    HIMAGELIST h = Handle();
    TBitmap* image = TBitmap::Create();
    int index;
    try {
        image->Assign(Image);
        // clDefault takes the source bitmap's own transparent colour as the key.
        COLORREF key = static_cast<COLORREF>(ColorToRGB(MaskColor == clDefault ? Image->TransparentColor() : MaskColor));
        // A list without a mask plane cannot use a colour key, so the image is added plainly and
        // the key is unused.
        index = FMasked ? ImageList_AddMasked(h, image->Handle(), key) : ImageList_Add(h, image->Handle(), nullptr);
    } catch (...) {
        image->Free();
        throw;
    }
    image->Free();
    if (index < 0)
        throw EInvalidOperation("Failed to add the image");
    Change();
    return index;
}

int TCustomImageList::AddIcon(TIcon* Image)
{
    if (!Image || Image->Empty())
        return -1;
    // Index -1 makes ImageList_ReplaceIcon append the icon instead of replacing one.
    int index = ImageList_ReplaceIcon(Handle(), -1, Image->Handle());
    if (index < 0)
        throw EInvalidOperation("Failed to add the image");
    Change();
    return index;
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask)
{
    // Checked before any copy is made, so a bad index allocates nothing.
    CheckIndex(Index);
    TBitmap* image = TBitmap::Create();
    TBitmap* mask = nullptr;
    try {
        image->Assign(Image);
        if (Mask && !Mask->Empty()) {
            mask = TBitmap::Create();
            mask->Assign(Mask);
            mask->SetPixelFormat(pf1bit);
        }
        ImageList_Replace(FHandle, Index, image->Handle(), mask ? mask->Handle() : nullptr);
    } catch (...) {
        image->Free();
        if (mask)
            mask->Free();
        throw;
    }
    image->Free();
    if (mask)
        mask->Free();
    Change();
}

void TCustomImageList::Delete(int Index)
{
    CheckIndex(Index);
    // Later images shift down by one: deleting index 1 of 3 moves the old index 2 to 1.
    ImageList_Remove(FHandle, Index);
    Change();
}

void TCustomImageList::Clear()
{
    // Index -1 removes every image but keeps the handle and its settings; Change fires even
    // without a handle.
    if (FHandle)
        ImageList_Remove(FHandle, -1);
    Change();
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image)
{
    // Without a handle Image is left untouched, not resized.
    if (!Image || !FHandle)
        return;
    // With an index out of range Image still takes the new size but Draw paints nothing into it.
    Image->SetHeight(FHeight);
    Image->SetWidth(FWidth);
    Draw(Image->Canvas(), 0, 0, Index);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled)
{
    // Unlike CheckIndex, a bad index here is silently ignored.
    if (!FHandle || Index < 0 || Index >= Count())
        return;
    UINT style = ILD_NORMAL;
    // Disabled images are drawn at 50% blend; passing CLR_NONE as the foreground blends with the
    // destination's colours, and widths of 0 draw the whole image.
    if (!Enabled)
        style |= ILD_BLEND50;
    ImageList_DrawEx(FHandle, Index, Canvas->Handle(), X, Y, 0, 0, CLR_DEFAULT, Enabled ? CLR_DEFAULT : CLR_NONE,
                     style);
}

void TCustomImageList::RegisterChanges(TChangeLink* Value)
{
    // Null and repeated registrations are ignored, so each link is told once per change.
    if (!Value || std::find(FLinks.begin(), FLinks.end(), Value) != FLinks.end())
        return;
    Value->SetSender(this);
    FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value)
{
    // An unregistered link is ignored and its sender is left as it was.
    auto it = std::find(FLinks.begin(), FLinks.end(), Value);
    if (it == FLinks.end())
        return;
    (*it)->SetSender(nullptr);
    FLinks.erase(it);
}

void TCustomImageList::EndUpdate()
{
    // Extra EndUpdate calls are ignored. Begin, Begin, Add, End, End fires one Change, at the
    // second End.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged)
        Change();
}

void TCustomImageList::Change()
{
    if (FUpdateCount > 0 || ComponentState().Contains(csLoading)) {
        FChanged = true;
        return;
    }
    FChanged = false;
    // Iterates a copy because a link's handler may unregister links; the check against the live
    // FLinks skips any removed meanwhile.
    std::vector<TChangeLink*> links = FLinks;
    for (TChangeLink* link : links)
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end())
            link->Change();
    OnChange(this);
}

void TCustomImageList::Assign(TPersistent* Source)
{
    // A null source drops the images but keeps size, mask switch and colour.
    if (!Source) {
        FreeHandle();
        Change();
        return;
    }
    if (TCustomImageList* list = dynamic_cast<TCustomImageList*>(Source)) {
        // Assigning a list to itself would otherwise free its own handle before copying it.
        if (list == this)
            return;
        FreeHandle();
        FWidth = list->FWidth;
        FHeight = list->FHeight;
        FMasked = list->FMasked;
        FBkColor = list->FBkColor;
        FAllocBy = list->FAllocBy;
        // ImageList_Duplicate copies the images; a source with no handle leaves this one without,
        // to be made lazily.
        if (list->FHandle)
            FHandle = ImageList_Duplicate(list->FHandle);
        Change();
        return;
    }
    inherited::Assign(Source);
}

void TCustomImageList::ReadBitmaps(TStream& Stream)
try {
    // [UInt32 count], then per bitmap [UInt32 size][BMP file], each as wide as one or more images.
    // The size divides the bitmaps' widths below: a list stored with none is refused first.
    if (FWidth <= 0 || FHeight <= 0)
        throw EReadError("Failed to read ImageList data from stream: invalid image size " + IntToStr(FWidth) + " x " +
                         IntToStr(FHeight));
    // More than 4096 bitmaps is refused before any bitmap is read.
    uint32_t count = Stream.ReadValue<uint32_t>();
    if (count > 4096)
        throw EReadError("Failed to read ImageList data from stream");
    // The bracket collapses Clear and every Add into one Change at EndUpdate, or into the pending
    // flag while loading.
    BeginUpdate();
    try {
        Clear();
        for (uint32_t i = 0; i < count; ++i) {
            TBitmap* bitmap = TBitmap::Create();
            try {
                bitmap->ReadData(Stream);
                // A 16 x 16 list takes a 48 x 16 bitmap as three images but refuses 40 x 16 or 48
                // x 20.
                if (bitmap->Height() != FHeight || bitmap->Width() % FWidth != 0)
                    throw EReadError("Failed to read ImageList data from stream: image " + IntToStr(i) +
                                     " is not a row of " + IntToStr(FWidth) + " x " + IntToStr(FHeight) + " images");
                Add(bitmap, nullptr);
            } catch (...) {
                bitmap->Free();
                throw;
            }
            bitmap->Free();
        }
    } catch (...) {
        // Closes the bracket on failure too; images added before the failing one stay in the list.
        EndUpdate();
        throw;
    }
    EndUpdate();
} catch (const std::bad_alloc&) {
    // Allocation failures from either standard exception are turned into the library's
    // out-of-memory error.
    OutOfMemoryError();
} catch (const std::length_error&) {
    OutOfMemoryError();
}

void TCustomImageList::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // Streamed data under the name "Bitmap" is handed to ReadBitmaps.
    Filer.DefineBinaryProperty("Bitmap", [this](TStream& Stream) { ReadBitmaps(Stream); });
}
