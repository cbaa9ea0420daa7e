// The fast counter of the validator counts exactly what a plain position-by-position count
// finds, for every form the checks use, and no check crashes.
#include "fuzzinput.h"
#include "reference/countforms.h"
#include "validator/checks.h"
#include "validator/countforms.h"

using namespace pagewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const QString text = in.rest();
    static const QStringList forms = allCheckForms();
    NullProgress progress;
    if (countForms(text, forms, progress) != referenceCount(text, forms))
        fuzz::fail("the fast count differs from the plain count");
    runAllChecks(text, progress);
    return 0;
}
