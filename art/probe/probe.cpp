// Carries the artwork and one resource of its own; the art test reads its resource table.
extern "C" int __stdcall ArtProbe()
{
    return 1;
}
