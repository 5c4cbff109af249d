/*
 * Builds wizard parameter records for pin and ball grid packages, the pad kinds a result is
 * checked against, the pad matrix (from a text picture or a list of cells) and the expected pad
 * list for given columns. The records and the matrix helpers work on the same TWizardParams, with
 * the matrix filled after the record is made.
 */
#include "GridTestSupport.h"

#include <cstring>
#include <sstream>

TWizardParams PgaRecord(const std::string& Name, int32_t Pad, int32_t Hole, int32_t Pitch, int32_t Width,
                        uint8_t Naming, int32_t Count)
{
    TWizardParams p = NewRecord(Name);
    p.PadTemplate = {74, Pad, Pad, Pad, Pad, Pad, Pad, Hole, eRounded, eRounded, eRounded};
    // Pin 1 differs from the other pads only in its rectangular shapes.
    p.Pin1Template = {74, Pad, Pad, Pad, Pad, Pad, Pad, Hole, eRectangular, eRectangular, eRectangular};
    p.RowCount = p.ColCount = Count;
    p.PitchX = p.PitchY = Pitch;
    p.NamingStyle = Naming;
    p.Pin1Col = p.Pin1Row = 1;
    p.OutlineOffset = Pitch;
    p.OutlineWidth = Width;
    p.OutlineStyle = 1;
    return p;
}

TWizardParams BgaRecord(const std::string& Name, int32_t Pad, int32_t Pitch, int32_t Width, uint8_t Naming,
                        int32_t Count)
{
    // Builds the pin grid record with no hole, then gives pin 1 the same template as every other
    // land.
    TWizardParams p = PgaRecord(Name, Pad, 0, Pitch, Width, Naming, Count);
    p.PadTemplate = {1, Pad, Pad, Pad, Pad, Pad, Pad, 0, eRounded, eRounded, eRounded};
    p.Pin1Template = p.PadTemplate;
    return p;
}

std::vector<PadKind> PgaKinds(int64_t Pad, int64_t Hole)
{
    return {{74, Pad, Pad, Pad, Pad, Pad, Pad, Hole, eRounded, eRounded, eRounded, 0},
            {74, Pad, Pad, Pad, Pad, Pad, Pad, Hole, eRectangular, eRectangular, eRectangular, 0}};
}

std::vector<PadKind> BgaKinds(int64_t Pad)
{
    const PadKind land{1, Pad, Pad, Pad, Pad, Pad, Pad, 0, eRounded, eRounded, eRounded, 0};
    // Two entries, matching the order of the pin grid kinds (other pads, then pin 1).
    return {land, land};
}

void DrawMatrix(TWizardParams& P, std::initializer_list<const char*> Rows)
{
    // Cleared first, so any cell the picture leaves out stays empty.
    std::memset(P.PadMatrix, 0, sizeof P.PadMatrix);
    int row = 0;
    for (const char* line : Rows) {
        for (int col = 0; line[col]; ++col)
            P.PadMatrix[col * PadMatrixSize + row] = line[col] == '#' ? 1 : 0;
        ++row;
    }
}

void SetCells(TWizardParams& P, std::initializer_list<std::pair<int, int>> Cells)
{
    for (const auto& c : Cells)
        P.PadMatrix[(c.first - 1) * PadMatrixSize + (c.second - 1)] = 1;
}

std::vector<PadAt> GridPads(const std::vector<GridColumn>& Columns, const std::vector<int64_t>& Xs,
                            const std::vector<int64_t>& Ys)
{
    std::vector<PadAt> pads;
    for (const GridColumn& c : Columns) {
        std::istringstream names(c.names);
        for (int row : c.rows) {
            std::string name;
            names >> name;
            // Xs and Ys are indexed by 1-based column and row; at() throws past their ends.
            pads.push_back({name, Xs.at(c.col - 1), Ys.at(row - 1), 0, 0});
        }
        std::string extra;
        EXPECT_FALSE(names >> extra) << "more names than rows in column " << c.col;
    }
    return pads;
}
