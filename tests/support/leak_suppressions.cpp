// Leaks that the leak checker of the sanitize build reports in libraries of the system, not in ours. The desktop bus
// library, which the window system's library opens when a test shows a real window, keeps buffers of its own until
// the process ends. The checker asks the program for this list by name; other builds never call it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
