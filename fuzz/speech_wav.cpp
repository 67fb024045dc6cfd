// Any bytes given to the spoken-word WAV reader decode within the bytes they hold or are refused; a 44-byte
// canonical header is laid over part of each input so that the sample loops are reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/QuietLogs.h"
#include "platform/speech/AudioConverter.h"
#include "platform/speech/Linear16AudioTool.h"

namespace {

void Check(const std::vector<uint8_t>& bytes) {
    try {
        auto clip = game::Linear16AudioTool::ToAudioClip(bytes);
        if (!clip) return;
        // Never more samples than the bytes could hold.
        if (static_cast<size_t>(clip->Samples()) * static_cast<size_t>(clip->Channels()) > bytes.size())
            __builtin_trap();
        for (float s : clip->Data())
            if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();
    } catch (const game::UnsupportedBitDepth&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    std::vector<uint8_t> raw(data, data + size);
    Check(raw);
    // The canonical header (format chunk 16, PCM), then the input as the depth, channels and samples.
    static const uint8_t header[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm', 't',
                                       ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x80, 0x3E, 0,   0,   0,   0,
                                       0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
    std::vector<uint8_t> laid(header, header + 44);
    laid.insert(laid.end(), data, data + size);
    if (size > 0) laid[34] = static_cast<uint8_t>(8 * (1 + data[0] % 4));
    if (size > 1) laid[22] = static_cast<uint8_t>(1 + data[1] % 3);
    const uint32_t samples = static_cast<uint32_t>(size > 2 ? size - 2 : 0);
    std::memcpy(laid.data() + 40, &samples, 4);
    Check(laid);
    (void)game::AudioConverter::DecodeBase64(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
