// A program of the prefix that another run is still using: it writes its marker file and stays
// until the file is deleted (a minute at most). It says so first, for a reader of its output.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    HANDLE f = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(f);
    std::puts("sleeping until the marker is deleted");
    std::fflush(stdout);
    for (int i = 0; i < 600 && GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(100);
    return 0;
}
