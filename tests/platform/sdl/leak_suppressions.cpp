// Under LeakSanitizer: SDL opens a D-Bus connection when its video starts, and libdbus keeps
// a read buffer to the end of the process (SDL leaves dbus_shutdown to the application, and
// the program ends without it). That one is libdbus's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
