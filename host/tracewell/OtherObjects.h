// The stand-in editor's objects beyond pads, tracks and arcs: vias, texts, fills, from-tos, nets,
// components, polygons and board outlines, regions, bodies, dimensions, coordinates, classes,
// rules, manual from-tos, differential pairs, violations, embedded objects and boards, split
// planes. Each is a record of the shared common fields and its own, stored when written and given
// back when read through the "PcbApi_" queries of its kind (OtherObjects.cpp).
#pragma once

#include "Model.h"

namespace tw {

// The record layout of a kind other than pad, track and arc; nil for a kind the editor does not
// make.
const Schema* OtherObjectSchema(uint8_t kind);
// "via", "text", ... for the kinds above; nil for any other.
const char* OtherKindName(uint8_t kind);

}  // namespace tw
