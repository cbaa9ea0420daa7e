// Decoding a file's bytes and encoding the text again gives back the same bytes.
#include "fuzzinput.h"
#include "text/textcodec.h"

using namespace pagewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decodeDocument(bytes);
    const std::optional<QByteArray> again = encodeDocument(decoded.text, decoded.format);
    if (!again)
        fuzz::fail("a decoded text cannot be encoded in its own encoding");
    if (*again != bytes)
        fuzz::fail("decode then encode changed the bytes");
    return 0;
}
