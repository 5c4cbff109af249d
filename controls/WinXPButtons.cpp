#include "WinXPButtons.h"

namespace {

TAlphaImage* g_pushButtonSkin = nullptr;
TAlphaImage* g_checkBoxSkin = nullptr;
TAlphaImage* g_radioButtonSkin = nullptr;

void FreeButtonSkins()
{
    FreeAndNil(g_pushButtonSkin);
    FreeAndNil(g_checkBoxSkin);
    FreeAndNil(g_radioButtonSkin);
}

} // namespace

// ---- Shared skins --------------------------------------------------------------------------

void LoadButtonSkins()
{
    if (g_pushButtonSkin && g_checkBoxSkin && g_radioButtonSkin)
        return;
    // All three or none: a missing resource leaves nothing half loaded.
    try {
        if (!g_pushButtonSkin)
            g_pushButtonSkin = TAlphaImage::CreateNamed("XPPUSHBUTTON");
        if (!g_checkBoxSkin)
            g_checkBoxSkin = TAlphaImage::CreateNamed("XPCHECKBOX");
        if (!g_radioButtonSkin)
            g_radioButtonSkin = TAlphaImage::CreateNamed("XPRADIOBUTTON");
    } catch (...) {
        FreeButtonSkins();
        throw;
    }
}

TAlphaImage* GetXPPushButtonImage()
{
    LoadButtonSkins();
    return g_pushButtonSkin;
}

TAlphaImage* GetXPCheckBoxImage()
{
    LoadButtonSkins();
    return g_checkBoxSkin;
}

TAlphaImage* GetXPRadioButtonImage()
{
    LoadButtonSkins();
    return g_radioButtonSkin;
}

TRect SkinFrameRect(const TAlphaImage* Image, int Index, int FrameHeight)
{
    return Rect(0, Index * FrameHeight, Image->Width(), (Index + 1) * FrameHeight);
}

// ---- Start-up ------------------------------------------------------------------------------

void WinXPButtonsInitialization() {}

void WinXPButtonsFinalization()
{
    FreeButtonSkins();
}
