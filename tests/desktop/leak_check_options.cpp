// The GL driver's threads keep thread-local blocks of a library the driver has already
// unloaded; the leak check would walk them at exit and crash. Thread-local storage is left
// out of its roots in this program only; the game's own leaks are still found.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}
