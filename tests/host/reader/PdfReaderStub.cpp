// A stand-in for an old PDF reader: the help tests only read its version resource (5.1); they
// record the command lines that would start it and never run it.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return 0;
}
