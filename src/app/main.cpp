#include "core/debug.h"

int main(int argc, char** argv)
{
    Debug::Log("Skyvault");
    return 0;
}
