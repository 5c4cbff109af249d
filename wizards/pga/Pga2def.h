// The pin-grid-array generator: one through-hole pad for every set cell of the record's 50 x 50
// pad matrix, named by number or by row letters and column, and a rectangular outline round the
// whole grid with the pin-1 corner chamfered. The ball-grid-array generator is this algorithm
// under another name, and the staggered generators shift and renumber it (slots
// ComputeFirstPadOffset and PadName).
//
// Grid convention: cell (Col, Row), both from 1; columns along X to the right, rows along Y
// downwards (Y falls as Row grows); pads are made column by column, each column from the top.
#pragma once

#include "CompDef.h"

#include <string>

class TPGAWizard : public TComponentWizard {
public:
    IWizardForm* Form = nullptr;

    void ReadParameters() override;
    void CreatePads() override;
    void CreateOutline() override;
    void MeasureFootprint(TFootprintExtent& Extent) override;

    // Where the grid's cell (1, 1) lies relative to the board origin: (0, 0) here.
    virtual void ComputeFirstPadOffset();
    // The name of grid cell (Col, Row), at most 20 characters.
    virtual std::string PadName(int32_t Col, int32_t Row) const;

    bool IsFirstPad(int32_t Col, int32_t Row) const;
    // Whether cell (Col, Row) holds a pad: within the counts and within the 50 x 50 matrix.
    bool HasPad(int32_t Col, int32_t Row) const;
    // The last column and row that are looked at: the counts, but never past the matrix.
    int32_t LastCol() const;
    int32_t LastRow() const;
    // The centre of cell (Col, Row) relative to the board origin, the stored offsets included.
    TPoint64 PadPosition(int32_t Col, int32_t Row) const;

    // Letter d (0 ... 19) of the row alphabet ABCDEFGHJKLMNPRTUVWY.
    static char RowLetter(int64_t Digit);
    // The bijective base-20 row numeral: 1 A ... 20 Y, 21 AA ... 40 AY, 41 BA ...; at most 20
    // characters, empty for rows below 1.
    static std::string RowLetters(int64_t Row);

    // The outline steps on points computed in 64 bits, (X0, Y0) the board origin.
    void AddOutlineRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
    void ChamferFirstCorner(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;

    // What CreatePads and CreateOutline will write, relative to the board origin. MeasurePads
    // computes the first-pad offset first, as CreatePads does.
    void MeasurePads(TFootprintExtent& Extent);
    void MeasureOutline(TFootprintExtent& Extent) const;

private:
    void BuildOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const;
};
