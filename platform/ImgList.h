// Image lists of the class-library stand-in: a component over a comctl32 image list whose
// users follow its changes through change links.
#pragma once

#include "Graphics.h"

#include <commctrl.h>

#include <vector>

class TCustomImageList;

// Registered with an image list by its user (a page control for its tab images); told of every
// change; unregisters itself when freed, and forgets a list that is freed first.
class TChangeLink : public TObject {
    PW_DECLARE_CLASS(TChangeLink, TObject)

    static TChangeLink* Create() { return Construct<TChangeLink>(); }
    void Destroy() override;
    virtual void Change();

    TCustomImageList* Sender() const noexcept { return FSender; }
    void SetSender(TCustomImageList* Value) noexcept { FSender = Value; }
    TNotifyEvent OnChange;

private:
    TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
    PW_DECLARE_CLASS(TCustomImageList, TComponent)

    static TCustomImageList* Create(TComponent* AOwner) { return Construct<TCustomImageList>(AOwner); }
    static TCustomImageList* CreateSize(int AWidth, int AHeight);
    void Init(TComponent* AOwner);
    void Destroy() override;
    void Assign(TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void Loaded() override;

    // Made on first use; changing the size or the mask switch empties the list.
    HIMAGELIST Handle();
    bool HandleAllocated() const noexcept { return FHandle != nullptr; }
    int Count();
    int Width() const noexcept { return FWidth; }
    void SetWidth(int Value);
    int Height() const noexcept { return FHeight; }
    void SetHeight(int Value);
    bool Masked() const noexcept { return FMasked; }
    void SetMasked(bool Value);
    TColor BkColor() const noexcept { return FBkColor; }
    void SetBkColor(TColor Value);
    int AllocBy() const noexcept { return FAllocBy; }
    void SetAllocBy(int Value) noexcept { FAllocBy = Value; }

    // A bitmap as wide as several images adds them all; answers the index of the first.
    int Add(TBitmap* Image, TBitmap* Mask);
    // Pixels of MaskColor become transparent (the bitmap itself is not changed).
    int AddMasked(TBitmap* Image, TColor MaskColor);
    int AddIcon(TIcon* Image);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void Delete(int Index);
    void Clear();
    // Image becomes Width x Height with the image drawn at (0, 0).
    void GetBitmap(int Index, TBitmap* Image);
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);

    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);
    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    void CheckIndex(int Index);
    void FreeHandle();
    void ReadBitmaps(TStream& Stream);

    HIMAGELIST FHandle = nullptr;
    int FWidth = 16;
    int FHeight = 16;
    bool FMasked = true;
    TColor FBkColor = clNone;
    int FAllocBy = 4;
    int FUpdateCount = 0;
    bool FChanged = false;
    std::vector<TChangeLink*> FLinks;
};

class TImageList : public TCustomImageList {
    PW_DECLARE_CLASS(TImageList, TCustomImageList)
    static TImageList* Create(TComponent* AOwner) { return Construct<TImageList>(AOwner); }
};
