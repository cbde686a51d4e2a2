// Feeds arbitrary bytes to the RTF reader: it must neither crash nor misbehave, whatever it reads.

#include "document/RtfReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TRtfReader::Read(QByteArrayView(data, qsizetype(size)));
    return 0;
}
