#include "Pga2def.h"

#include "Pcbclass.h"

// Everything is computed in 64 bits: count x pitch and the names of wide grids do not fit 32 bits,
// and the generation sequence has checked that every coordinate fits before anything is made.
// Halving truncates toward zero (C++ integer division), also for negative offsets.

void TPGAWizard::ReadParameters()
{
    if (Form)
        Form->FillParameters(&Params);
}

void TPGAWizard::ComputeFirstPadOffset()
{
    Params.OffsetX = 0;
    Params.OffsetY = 0;
}

bool TPGAWizard::IsFirstPad(int32_t Col, int32_t Row) const
{
    return Col == Params.Pin1Col && Row == Params.Pin1Row;
}

namespace {

int32_t CellsLookedAt(int32_t Count)
{
    // The matrix has 50 columns of 50 rows; a larger count must not read past it into the rest
    // of the record.
    if (Count < 0)
        return 0;
    return Count < PadMatrixSize ? Count : PadMatrixSize;
}

}  // namespace

int32_t TPGAWizard::LastCol() const
{
    return CellsLookedAt(Params.ColCount);
}

int32_t TPGAWizard::LastRow() const
{
    return CellsLookedAt(Params.RowCount);
}

bool TPGAWizard::HasPad(int32_t Col, int32_t Row) const
{
    if (Col < 1 || Row < 1 || Col > LastCol() || Row > LastRow())
        return false;
    return Params.PadMatrix[(Col - 1) * PadMatrixSize + (Row - 1)] != 0;
}

TPoint64 TPGAWizard::PadPosition(int32_t Col, int32_t Row) const
{
    return {Params.OffsetX + (Col - 1) * static_cast<int64_t>(Params.PitchX),
            Params.OffsetY - (Row - 1) * static_cast<int64_t>(Params.PitchY)};
}

char TPGAWizard::RowLetter(int64_t Digit)
{
    // Each test sees the value already raised by the earlier ones: I, O, Q, S and X are skipped.
    int64_t c = 'A' + Digit;
    for (char skipped : {'I', 'O', 'Q', 'S', 'X'})
        if (c >= skipped)
            ++c;
    return static_cast<char>(c);
}

std::string TPGAWizard::RowLetters(int64_t Row)
{
    std::string letters;
    for (int64_t n = Row; n > 0; n = (n - 1) / 20)
        letters.insert(letters.begin(), RowLetter((n - 1) % 20));
    return letters.substr(0, 20);
}

std::string TPGAWizard::PadName(int32_t Col, int32_t Row) const
{
    std::string name;
    if (Params.NamingStyle == 1)
        name = RowLetters(Row) + std::to_string(Col);
    else
        name = std::to_string((Row - 1) * static_cast<int64_t>(Params.ColCount) + Col);
    return name.substr(0, 20);
}

void TPGAWizard::CreatePads()
{
    TPcbPad pad(0);
    ComputeFirstPadOffset();
    const int32_t lastCol = LastCol(), lastRow = LastRow();
    for (int32_t col = 1; col <= lastCol; ++col) {
        for (int32_t row = 1; row <= lastRow; ++row) {
            if (!HasPad(col, row))
                continue;
            const TPoint64 at = PadPosition(col, row);
            const TPadTemplate& tpl = IsFirstPad(col, row) ? Params.Pin1Template : Params.PadTemplate;
            // The rotation is not set: the host's value stays.
            PlacePad(pad, tpl, at.X, at.Y, nullptr, PadName(col, row));
        }
    }
}

void TPGAWizard::AddOutlineRectangle(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    // Round the full ColCount x RowCount grid, whether or not its outer cells hold pads; the
    // first-pad offset does not move the outline.
    const int64_t d = Params.OutlineOffset;
    const int64_t W = (static_cast<int64_t>(Params.ColCount) - 1) * Params.PitchX;
    const int64_t H = (static_cast<int64_t>(Params.RowCount) - 1) * Params.PitchY;
    Points.clear();
    Points.push_back({X0 - d, Y0 + d, 1});
    Points.push_back({X0 + d + W, Y0 + d, 1});
    Points.push_back({X0 + d + W, Y0 - H - d, 1});
    Points.push_back({X0 - d, Y0 - H - d, 1});
}

void TPGAWizard::ChamferFirstCorner(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    const int64_t d = Params.OutlineOffset;
    const int64_t h = d / 2;
    Points.erase(Points.begin());
    Points.insert(Points.begin(), {{X0 - d, Y0 + h, 1}, {X0 - h, Y0 + d, 1}});
}

void TPGAWizard::BuildOutline(TOutlinePoint64List& Points, int64_t X0, int64_t Y0) const
{
    AddOutlineRectangle(Points, X0, Y0);
    if (Params.OutlineStyle == 1)
        ChamferFirstCorner(Points, X0, Y0);
}

void TPGAWizard::CreateOutline()
{
    TOutlinePoint64List points;
    BuildOutline(points, OriginX(), OriginY());
    CreateOutlineTracks(ToOutlinePoints(points));
}

void TPGAWizard::MeasurePads(TFootprintExtent& Extent)
{
    ComputeFirstPadOffset();
    for (int32_t col = 1; col <= LastCol(); ++col)
        for (int32_t row = 1; row <= LastRow(); ++row)
            if (HasPad(col, row))
                Extent.Include(PadPosition(col, row));
}

void TPGAWizard::MeasureOutline(TFootprintExtent& Extent) const
{
    TOutlinePoint64List points;
    BuildOutline(points, 0, 0);
    for (const TOutlinePoint64& p : points)
        Extent.Include(p.X, p.Y);
}

void TPGAWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    MeasurePads(Extent);
    if (Params.OutlineWidth != 0)
        MeasureOutline(Extent);
}
