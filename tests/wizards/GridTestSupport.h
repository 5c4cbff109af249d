// What the grid-array tests share: records as the grid forms write them, the pad matrix drawn as
// a picture, and expected pads listed column by column.
#pragma once

#include "WizardTestSupport.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A record as the PGA form writes it (the staggered form likewise, per grid): through-hole pads of
// diameter Pad with hole Hole, the first pad rectangular; square pitch; the outline one pitch out,
// chamfered.
TWizardParams PgaRecord(const std::string& Name, int32_t Pad, int32_t Hole, int32_t Pitch, int32_t Width,
                        uint8_t Naming, int32_t Count);
// The same grid with the BGA form's lands: top layer, all round, no hole.
TWizardParams BgaRecord(const std::string& Name, int32_t Pad, int32_t Pitch, int32_t Width, uint8_t Naming,
                        int32_t Count);

// Kinds 0 (every pad) and 1 (the pin-1 pad) of the two forms.
std::vector<PadKind> PgaKinds(int64_t Pad, int64_t Hole);
std::vector<PadKind> BgaKinds(int64_t Pad);

// The matrix drawn row by row: character Col - 1 of line Row - 1 is '#' for a pad.
void DrawMatrix(TWizardParams& P, std::initializer_list<const char*> Rows);
// Single cells (Col, Row) set.
void SetCells(TWizardParams& P, std::initializer_list<std::pair<int, int>> Cells);

// The pads of one column, from the top: the rows that hold pads and their names.
struct GridColumn {
    int col;
    std::vector<int> rows;
    const char* names;  // separated by spaces
};
// The pads column by column at Xs[col - 1], Ys[row - 1]; all of kind 0.
std::vector<PadAt> GridPads(const std::vector<GridColumn>& Columns, const std::vector<int64_t>& Xs,
                            const std::vector<int64_t>& Ys);
