// A shared library that exports no plug-in entry.
extern "C" __attribute__((visibility("default"))) int vantrelLoaderFixture() { return 1; }
