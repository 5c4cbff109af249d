#include "Sodef.h"

#include <cstring>

namespace {

TDIPWizard& InnerOf(TDIPWizard* Inner)
{
    if (!Inner)
        throw Exception("The small-outline generator has no inner generator");
    return *Inner;
}

}  // namespace

void TSOWizard::ReadParameters()
{
    if (Form)
        Form->FillParameters(&Params);
}

void TSOWizard::CreatePads()
{
    // The whole record, 2,873 bytes.
    TDIPWizard& inner = InnerOf(Inner);
    std::memcpy(&inner.Params, &Params, sizeof Params);
    inner.CreatePads();
}

void TSOWizard::CreateOutline()
{
    InnerOf(Inner).CreateOutline();
}

void TSOWizard::MeasureFootprint(TFootprintExtent& Extent)
{
    // The inner generator measures what it will make from this record; CreatePads copies the
    // record again before it makes anything.
    TDIPWizard& inner = InnerOf(Inner);
    std::memcpy(&inner.Params, &Params, sizeof Params);
    inner.MeasureFootprint(Extent);
}
