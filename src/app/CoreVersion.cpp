// The game core's build identity, for the host and the crash log.
extern "C" __attribute__((visibility("default"))) const char* cafe_core_version()
{
    return "0.1";
}
