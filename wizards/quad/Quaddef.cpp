#include "Quaddef.h"

#include <cstring>

void TQuadWizard::ReadParameters()
{
    if (Form)
        Form->FillParameters(&Params);
}

namespace {

TLCCWizard& InnerOf(TLCCWizard* Inner)
{
    if (!Inner)
        throw Exception("The quad generator has no inner generator");
    return *Inner;
}

}  // namespace

void TQuadWizard::CreatePads()
{
    // The whole record, 2,873 bytes: the inner generator computes its offsets in its copy.
    TLCCWizard& inner = InnerOf(Inner);
    std::memcpy(&inner.Params, &Params, sizeof Params);
    inner.CreatePads();
}

void TQuadWizard::CreateOutline()
{
    InnerOf(Inner).CreateOutline();
}

void TQuadWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    // The inner generator measures what it will make from this record; CreatePads copies the
    // record again before it makes anything.
    TLCCWizard& inner = InnerOf(Inner);
    std::memcpy(&inner.Params, &Params, sizeof Params);
    inner.MeasureFootprint(Extent);
}
