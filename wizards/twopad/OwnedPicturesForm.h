// What the capacitor and diode forms share: the pad, spacing, outline and name controls both
// form sources have, the bitmaps the form owns (loaded once, recoloured in five passes, swapped
// between the images), the close and cancel handlers, and the pad pair they write.
#pragma once

#include "CompForm.h"
#include "OwnedPictures.h"

#include <cstddef>
#include <vector>

class TEditCoord;
class TImage;
class TXPEdit;

class TOwnedPicturesForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TOwnedPicturesForm, TComponentWizardForm)

public:
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_CancelClick(TObject* Sender);

    const TOwnedPictures& Pictures() const noexcept { return FPictures; }

    TImage* ImageBoardTech = nullptr;
    TEditCoord* EditCoordHoleSize = nullptr;
    TEditCoord* EditCoordExternalSize1 = nullptr;
    TEditCoord* EditCoordInternalSize = nullptr;
    TEditCoord* EditCoordExternalSize2 = nullptr;
    TImage* ImagePadPlacement = nullptr;
    TEditCoord* EditCoordPlacement = nullptr;
    TImage* ImageOutline = nullptr;
    TEditCoord* EditCoordWidth = nullptr;
    TEditCoord* EditCoordClearance = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

protected:
    void Destroy() override;

    // Every image that may show one of the owned bitmaps.
    virtual std::vector<TImage*> Images() const = 0;

    void LoadOwnedPictures(const char* const* Names, size_t Count);
    // The spacing, board and outline pictures of the technology; ThroughHoleOutline names the
    // family's through-hole outline.
    void ShowTechnologyPictures(bool SurfaceMount, const char* ThroughHoleOutline);
    // The through-hole pad sizes, hole, spacing, clearance and outline width in Units.
    void SetPadDefaults();
    void WriteThroughHole(TWizardParams& Params);
    void WriteSpacingAndName(TWizardParams& Params);

    TOwnedPictures FPictures;
};
