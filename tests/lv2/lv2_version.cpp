// Prints the LV2 version that the bundle must declare for the project's
// version, "<minor> <micro>", for the tools test to compare with what lv2info
// reads from the built bundle.
#include <cstdio>

#include "product/version.h"

int main() {
    const vantrel::product::Lv2Version v = vantrel::product::lv2Version(vantrel::product::kVersion);
    std::printf("%d %d\n", int(v.minor), int(v.micro));
    return 0;
}
