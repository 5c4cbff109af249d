// What the four grid forms (pin grid, ball grid and their staggered kinds) have in common: the
// pages, the controls every one of their form sources has, the spacing pair, the naming picture,
// the layout values and the preview's canvas. Each kind adds its matrices, its layout rules and
// its parameter record.
#pragma once

#include "CompForm.h"
#include "GridForm.h"
#include "GridRules.h"

#include <vector>

class TEditCoord;
class TImage;
class TLabel;
class TXPComboBox;
class TXPEdit;
class TXPSpinEdit;

class TGridFormBase : public TComponentWizardForm {
    PW_DECLARE_CLASS(TGridFormBase, TComponentWizardForm)

    // The pages, in order: pads, spacing, outline, naming, layout, name.
    static constexpr int NamingPage = 4;
    static constexpr int LayoutPage = 5;
    static constexpr int NamePage = 6;

    TEditCoord* ExternalSizeEditCoord1 = nullptr;
    TImage* PadStackImage = nullptr;
    TEditCoord* PadSpacingEditCoord1 = nullptr;
    TEditCoord* PadSpacingEditCoord2 = nullptr;
    TImage* PadSpacingImage = nullptr;
    TEditCoord* WidthEditCoord = nullptr;
    TImage* OutlineImage = nullptr;
    TXPComboBox* NamingStyleCbB = nullptr;
    TImage* NamingImage = nullptr;
    TXPSpinEdit* SpinEdit1 = nullptr;  // cut-out
    TXPSpinEdit* SpinEdit2 = nullptr;  // corner
    TXPSpinEdit* SpinEdit3 = nullptr;  // centre
    TXPSpinEdit* NumberOfRowsSpinEdit = nullptr;
    TLabel* CornerLabel = nullptr;
    TLabel* CenterLabel = nullptr;
    TImage* Image8 = nullptr;          // the live preview
    TXPEdit* ComponentNameEdit = nullptr;

    // C, S and E of the matrix built last.
    int32_t CutoutSize = 0;
    int32_t CutoutStart = 0;
    int32_t CutoutEnd = 0;

    // The two spacing edits stand for one value: leaving one copies it into the other.
    void PadSpacingEditCoord1Exit(TObject* Sender);
    void PadSpacingEditCoord2Exit(TObject* Sender);

    // The layout spin edits as they stand.
    grid::TLayout Layout() const;

protected:
    // The four pictures of the pad, spacing, naming and outline pages, white recoloured Passes times.
    void LoadGridPictures(int Passes);
    // The naming page's picture for the chosen style (numeric or alphanumeric).
    void ShowNamingPicture();
    void StoreCutout(const grid::TCutout& Cutout);
    // Replays Strokes onto the preview image.
    void ShowPreview(const std::vector<grid::TStroke>& Strokes);
    // What FillParameters writes, read from the controls (the spacing pair made one value first);
    // the hole and the lands are the kind's own.
    grid::TGridFormValues ReadGridValues(int32_t HoleSize, bool Ball);

    // Every layout control is there and the form source is read: the spin edits raise change
    // events while it is read, before the other controls exist.
    bool LayoutReady() const;
    // The kind's rule for a change of one layout spin edit, run on the values shown and written
    // back, enabled state included; false (nothing done) before the form is ready and for the
    // change events the write-back itself raises, which the rule has already answered.
    bool ApplyLayoutChange(grid::TGridKind Kind, grid::TLayoutSpin Which);
    // The same for entering the layout page.
    bool ApplyLayoutPageEntered(grid::TGridKind Kind);

private:
    grid::TLayoutSpins ReadSpins() const;
    void WriteSpins(const grid::TLayoutSpins& Spins);

    bool FApplying = false;
};
