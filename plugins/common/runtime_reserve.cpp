// A Linux plug-in library with the C++ runtime linked in carries the
// runtime's reserve for exceptions thrown when memory runs out. A host that
// unloads the library (a scanner, a rescan) would lose that block on every
// unload; it is handed back when the library goes.
namespace __gnu_cxx {
void __freeres();
}

__attribute__((destructor)) static void releaseRuntimeReserve() { __gnu_cxx::__freeres(); }
