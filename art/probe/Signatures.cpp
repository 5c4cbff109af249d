// The artwork probe's export as it is declared (nothing else calls it).
#include "ExportSignature.h"

PW_EXPORT_SIGNATURE(ArtProbe, int (__stdcall*)())
