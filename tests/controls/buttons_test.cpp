// Buttons in real windows: the shared skins, press and release by mouse and keyboard, Default and
// Cancel, the bitmap button's kinds and glyphs, and painting in the three looks.
#include <gtest/gtest.h>

#include "Buttons.h"
#include "Surface.h"
#include "WinXPButtons.h"
#include "XPGraphics.h"
#include "art_colours.h"

namespace {

// ---- Shared skins --------------------------------------------------------------------------

TEST(ButtonSkins, TheThreeSkinsAreLoadedOnceAndAgainAfterShutDown)
{
    struct Case {
        TAlphaImage* (*Get)();
        int Width, Height;
    } cases[] = {
        {GetXPPushButtonImage, 20, 115},
        {GetXPCheckBoxImage, 13, 156},
        {GetXPRadioButtonImage, 13, 104},
    };
    for (const Case& c : cases) {
        TAlphaImage* image = c.Get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), c.Width);
        EXPECT_EQ(image->Height(), c.Height);
        EXPECT_EQ(c.Get(), image);
    }
    // The module's shut-down frees them; a later use loads them again.
    WinXPButtonsFinalization();
    for (const Case& c : cases) {
        TAlphaImage* image = c.Get();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->Handle(), nullptr);
        EXPECT_EQ(image->Height(), c.Height);
    }
    // Frame k of the push button is rows 23 k to 23 k + 23.
    const TRect hot = SkinFrameRect(GetXPPushButtonImage(), 1, XPPushButtonFrameHeight);
    EXPECT_EQ(hot.top, 23);
    EXPECT_EQ(hot.bottom, 46);
    EXPECT_EQ(hot.right, 20);
}

} // namespace
