/*
 * Prints the program's name and version, then ends with success.
 */
#include <cstdio>

int main()
{
    std::printf("Pedivar %s\n", PEDIVAR_VERSION);
    return 0;
}
