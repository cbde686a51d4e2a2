// Feeds arbitrary bytes to the RTF reader: it must neither crash nor misbehave, whatever it reads.

#include "document/rtf/RtfReader.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Broken pictures make the image decoders complain on every run; the complaints are expected.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TRtfReader::Read(QByteArrayView(data, qsizetype(size)));
    return 0;
}
