// The form code the staggered pin-grid and ball-grid forms share: the same pages and controls but
// for the hole edit, two pad matrices built from one set of layout values, one preview of both
// grids, and a parameter record per grid (the outer one on the first FillParameters, the inner
// one on every later call). Each form class supplies its proposed-name prefix and its lands.
#pragma once

#include "GridFormBase.h"

class TLabel;

class TStaggeredGridForm : public TGridFormBase {
    PW_DECLARE_CLASS(TStaggeredGridForm, TGridFormBase)

    // Form-source controls the square grid forms do not have.
    TLabel* CutoutLabel = nullptr;
    TLabel* RowsLabel = nullptr;

    // FillParameters calls so far: the first fills the outer grid's record.
    int32_t FillCount = 0;
    uint8_t OuterMatrix[grid::Cells] = {};
    uint8_t InnerMatrix[grid::Cells] = {};

    void FillParameters(TWizardParams* Params) override;

    void GoToPage(int Target) override;
    void WizardNotebookPageChanged(TObject* Sender) override;
    void NamingStyleCbBChange(TObject* Sender);
    void NumberOfRowsSpinEditChange(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void SpinEdit3Change(TObject* Sender);

    void BuildOuterMatrix();
    void BuildInnerMatrix();
    // Both grids into Image8, the one that carries corner and centre pads first.
    void RedrawPreviews();

    // What FillParameters reads, the spacing pair made one value first.
    grid::TGridFormValues ReadValues();

protected:
    // "SPGA" or "SBGA" (the class registry makes this base too, so these have bodies).
    virtual const char* NamePrefix() const { return "SPGA"; }
    // Lands of a ball grid: top layer, round, no hole; the pin grid reads its hole edit.
    virtual bool BallGrid() const { return false; }
    virtual int32_t HoleSize() const { return 0; }

    void LoadPictures() override;

private:
    void LayoutChanged(grid::TLayoutSpin Which);
};
