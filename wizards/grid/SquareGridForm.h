// The form code the PGA and BGA forms share: the same pages and controls (the BGA form has no
// hole edit), the 50 x 50 pad matrix with its cut-out fields, the layout page's handlers and
// preview, the spacing pair, the naming picture and the parameter record. Each form class adds
// its name prefix, whether it hands over lands, and how its pictures are loaded.
#pragma once

#include "CompForm.h"
#include "GridRules.h"

class TEditCoord;
class TImage;
class TLabel;
class TXPComboBox;
class TXPEdit;
class TXPSpinEdit;

class TSquareGridForm : public TComponentWizardForm {
    PW_DECLARE_CLASS(TSquareGridForm, TComponentWizardForm)

    static constexpr int LayoutPage = 5;
    static constexpr int NamePage = 6;
    static constexpr int NamingPage = 4;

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
    TImage* Image8 = nullptr;
    TXPEdit* ComponentNameEdit = nullptr;

    // Cell (Col, Row) is byte (Col - 1) x 50 + (Row - 1), as in the parameter record.
    uint8_t PadMatrix[grid::Cells] = {};
    int32_t CutoutSize = 0;
    int32_t CutoutStart = 0;
    int32_t CutoutEnd = 0;

    void FillParameters(TWizardParams* Params) override;
    // What FillParameters writes, read from the controls (the spacing pair made one value first).
    grid::TGridFormValues ReadValues();

    grid::TLayout Layout();
    void BuildPadMatrix();
    void DrawLayoutPreview();

    void NumberOfRowsSpinEditChange(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void SpinEdit3Change(TObject* Sender);
    void PadSpacingEditCoord1Exit(TObject* Sender);
    void PadSpacingEditCoord2Exit(TObject* Sender);
    void NamingStyleCbBChange(TObject* Sender);
    void WizardNotebookPageChanged(TObject* Sender) override;

protected:
    // "PGA" or "BGA": the default name and the prefix of the proposed one.
    virtual const char* Prefix() const = 0;
    // Lands on the top layer without holes.
    virtual bool Ball() const = 0;
    // The hole edit; the BGA form has none.
    virtual TEditCoord* HoleEdit() const { return nullptr; }
    // How often white is turned into the button face when the pictures are first loaded.
    virtual int LoadPasses() const = 0;

    void SetDefaults() override;
    void LoadPictures() override;

private:
    grid::TLayoutSpins ReadSpins();
    // Writes maxima and values back; the spin edits' own change events do nothing meanwhile.
    void WriteSpins(const grid::TLayoutSpins& Spins, bool Enabling);
    void LayoutChanged(bool CutoutEdit);

    bool FApplying = false;
};
