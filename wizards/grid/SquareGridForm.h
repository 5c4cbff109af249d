// The form code the PGA and BGA forms share: the same pages and controls (the BGA form has no
// hole edit), the 50 x 50 pad matrix with its cut-out fields, the layout page's handlers and
// preview, the spacing pair, the naming picture and the parameter record. Each form class adds
// its name prefix, whether it hands over lands, and how its pictures are loaded.
#pragma once

#include "GridFormBase.h"

class TEditCoord;

class TSquareGridForm : public TGridFormBase {
    PW_DECLARE_CLASS(TSquareGridForm, TGridFormBase)

    // Cell (Col, Row) is byte (Col - 1) x 50 + (Row - 1), as in the parameter record.
    uint8_t PadMatrix[grid::Cells] = {};

    void FillParameters(TWizardParams* Params) override;
    // What FillParameters writes, read from the controls (the spacing pair made one value first).
    grid::TGridFormValues ReadValues();

    void BuildPadMatrix();
    void DrawLayoutPreview();

    void NumberOfRowsSpinEditChange(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void SpinEdit3Change(TObject* Sender);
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
    void LayoutChanged(grid::TLayoutSpin Which);
};
