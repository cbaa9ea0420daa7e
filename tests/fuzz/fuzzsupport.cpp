/*
 * Reports a broken fuzz property on stderr, then aborts the process.
 */
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>

namespace pagewick::fuzz {

void fail(const char* what)
{
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace pagewick::fuzz
