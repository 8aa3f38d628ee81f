// A caller-ID modem's lines, in chunks cut anywhere: the first byte says where the chunks end.
#include "CallerIdLines.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t step = 1 + data[0] % 16;
    comms::CallerIdLines lines;
    for (size_t at = 1; at < size; at += step)
        lines.feed(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(std::min(step, size - at))));
    return 0;
}
